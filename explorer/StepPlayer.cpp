#include "explorer/StepPlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/sound.h"

namespace {

constexpr int Rate = int(platform::StreamRate);
constexpr uint64_t LeadFrames = uint64_t(Rate) * TStepPlayer::LeadMilliseconds / 1000;
// The timer wakes at the next start or refill, and at least this often: it
// only has to be near, the sound itself is on the stream already.
constexpr int LongestWaitMs = 50;

int Milliseconds(uint64_t frames) { return int(std::min<uint64_t>(frames * 1000 / Rate, LongestWaitMs)); }

}  // namespace

TStepPlayer::TStepPlayer(TMakeStep makeStep, platform::TSoundSystem* sound, QObject* parent)
    : QObject(parent), FMakeStep(std::move(makeStep)), FSound(sound) {
  FTimer.setSingleShot(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  connect(&FTimer, &QTimer::timeout, this, &TStepPlayer::Service);
}

TStepPlayer::~TStepPlayer() { Stop(); }

platform::TSoundSystem& TStepPlayer::Sound() const { return FSound ? *FSound : platform::SystemSound(); }

void TStepPlayer::SetTempo(int stepsPerSecond) {
  FTempo = std::max(1, stepsPerSecond);
  FFrameRemainder = 0;
}

void TStepPlayer::Play() {
  FPlaying = true;
  Service();
}

void TStepPlayer::Pause() { FPlaying = false; }

void TStepPlayer::Step() {
  if (FPlaying) return;
  QueueStep();
  Service();
}

void TStepPlayer::Stop() {
  FPlaying = false;
  FTimer.stop();
  if (FQueuedEnd != 0) Sound().ClearStream();  // the last step's tone may still sound
  FQueued.clear();
  // Nothing is queued now: the next Play queues at once, not once the cleared
  // steps would have ended.
  FQueuedEnd = 0;
}

void TStepPlayer::QueueStep() {
  FFrameRemainder += Rate;
  const int frames = FFrameRemainder / FTempo;
  FFrameRemainder %= FTempo;
  const int64_t index = FNextIndex++;
  std::vector<uint8_t> made = FMakeStep(index, frames);
  FBlock.assign(size_t(frames), 128);  // 8-bit silence
  if (!FMuted && !made.empty()) std::memcpy(FBlock.data(), made.data(), std::min(made.size(), FBlock.size()));
  const uint64_t first = Sound().QueueStream(FBlock.data(), FBlock.size(), platform::TStreamFormat::Unsigned8);
  FQueued.push_back({index, first});
  FQueuedEnd = first + uint64_t(frames);
}

void TStepPlayer::Service() {
  const uint64_t heard = Sound().StreamClock();
  // A step has started once its first frame is heard.
  while (!FQueued.empty() && heard > FQueued.front().firstFrame) {
    const int64_t index = FQueued.front().index;
    FQueued.pop_front();
    emit StepStarted(index);  // may pause or stop us
  }
  if (FPlaying)
    while (FQueuedEnd < heard + LeadFrames) QueueStep();
  if (FQueued.empty() && !FPlaying) {
    FTimer.stop();
    return;
  }
  int wait = LongestWaitMs;
  if (!FQueued.empty()) wait = Milliseconds(FQueued.front().firstFrame + 1 - heard);
  if (FPlaying) wait = std::min(wait, Milliseconds(FQueuedEnd - (heard + LeadFrames) + 1));
  FTimer.start(std::max(1, wait));
}
