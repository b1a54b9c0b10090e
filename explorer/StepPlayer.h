#pragma once
// The orbit's steps on the sound output's own clock. Each step's sound is
// queued on the player's stream a little ahead, back to back, and
// StepStarted comes when the step's first frame is heard: the rhythm is the
// output's, sample-exact, and the cross and the texts change with the tone.
// Without sound output the stream's clock runs in real time, so the steps
// still come 1/tempo apart. No widgets.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace platform {
class TSoundSystem;
}

class TStepPlayer : public QObject {
  Q_OBJECT

 public:
  // Makes the sound of step index: 8-bit unsigned mono samples at 44100 Hz,
  // frames long (a shorter one is followed by silence, a longer one cut).
  // Called once for every step, in order, shortly before it starts; also
  // while muted, so that the orbit goes on.
  using TMakeStep = std::function<std::vector<uint8_t>(int64_t index, int frames)>;

  // How far ahead of what is heard the steps are queued: the server's
  // latency, with room for a busy event loop.
  static constexpr int LeadMilliseconds = 400;

  // sound: the player to queue on; null means the process's player at each use.
  explicit TStepPlayer(TMakeStep makeStep, platform::TSoundSystem* sound = nullptr,
                       QObject* parent = nullptr);
  ~TStepPlayer() override;  // stops

  // Steps a second (at least 1). Steps already queued keep their length;
  // the first one queued after this has the new one. Step n of a tempo
  // lasts floor((n + 1)·44100/tempo) − floor(n·44100/tempo) frames, like a
  // saved melody.
  void SetTempo(int stepsPerSecond);
  int Tempo() const { return FTempo; }

  // Muted, the steps go on and their queued sound is silence.
  void SetMuted(bool muted) { FMuted = muted; }
  bool Muted() const { return FMuted; }

  // Steps on and on; the first one starts at once (or right after those
  // still queued).
  void Play();
  // Nothing more is queued: what is queued still sounds and its steps
  // still start.
  void Pause();
  bool Playing() const { return FPlaying; }
  // While paused: one step, queued behind what is queued. Ignored while playing.
  void Step();
  // Silence at once: the queue is cleared, and the steps made but not yet
  // started never start. Indices go on from where they were.
  void Stop();

  // The index the next step made will have (steps count from 0).
  int64_t NextIndex() const { return FNextIndex; }

 signals:
  // Step index is being heard from now.
  void StepStarted(qint64 index);

 private:
  struct TQueuedStep {
    int64_t index;
    uint64_t firstFrame;  // on the stream's clock
  };

  platform::TSoundSystem& Sound() const;
  void QueueStep();
  void Service();

  TMakeStep FMakeStep;
  platform::TSoundSystem* FSound;
  QTimer FTimer;
  std::deque<TQueuedStep> FQueued;
  std::vector<uint8_t> FBlock;
  uint64_t FQueuedEnd = 0;  // the frame after the last step queued
  int64_t FNextIndex = 0;
  int FTempo = 2;
  int FFrameRemainder = 0;  // of 44100·n/tempo, for the next step's length
  bool FPlaying = false;
  bool FMuted = false;
};
