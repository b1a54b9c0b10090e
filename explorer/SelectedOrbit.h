#pragma once
// The one owner of the explorer's selected orbit: its k, its start value, the
// step the cross shows, the last steps, the analysis and the sound. It steps
// the orbit at its tempo, sounds each step, and tells the picture, the panel
// and the status bar by signals; they only show it and ask for changes.

#include <QObject>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "explorer/OrbitTrace.h"
#include "explorer/StepPlayer.h"
#include "orbit/Melody.h"
#include "orbit/Orbit.h"
#include "tonegen/ToneGen.h"

class TSelectedOrbit : public QObject {
  Q_OBJECT
 public:
  // The longest trace kept: the panel shows up to this many steps.
  static constexpr int TraceSteps = 1000;

  explicit TSelectedOrbit(QObject* parent = nullptr);
  ~TSelectedOrbit() override;

  bool HasK() const { return std::isfinite(FK); }
  double K() const { return FK; }
  double StartP() const { return FStartP; }
  // The largest start value whose orbit stays bounded at the selected k.
  double LargestStart() const;
  // The p the cross shows: the last step's; before the first step, the start value.
  double ShownP() const { return std::isfinite(FShownP) ? FShownP : FNextP; }
  // The p the next step shows and sounds.
  double NextP() const { return FNextP; }
  const TOrbitTrace& Trace() const { return FTrace; }
  const orbit::TOrbitAnalysis& Analysis() const { return FAnalysis; }
  const orbit::TMelody& Melody() const { return FMelody; }
  // The p range the pitch's band spans: the view's.
  void SetPitchRange(double p0, double p1);

  // Whether a tone may sound (the main window's "Ton aus"); always when unset.
  std::function<bool()> SoundAllowed;
  // The tone generator whose volume the tones follow until SetVolume.
  const tonegen::TToneGen* VolumeSource = nullptr;
  // The explorer's own "Ton" and volume: muted, the steps go on in silence.
  bool Muted() const;
  int Volume() const;  // percent: its own once set, else the one it follows

  // Whether the orbit steps at its tempo; paused, it stands until asked for a step.
  bool Playing() const { return FPlaying; }
  // The steps on the sound output's clock.
  TStepPlayer* Player() const { return FPlayer; }
  // The pitch a step at p sounds with the chosen options.
  int16_t PitchOf(double p) const;

  // Whether a step of k from the keyboard that changes the period or its
  // verdict is marked by the landmark sound before the orbit's tones.
  bool LandmarksOn() const { return FLandmarksOn; }
  void SetLandmarksOn(bool on) { FLandmarksOn = on; }
  // How long the landmark sounds, and what tells two orbits apart for it.
  static constexpr int LandmarkMs = 70;
  static QString LandmarkOf(const orbit::TOrbitAnalysis& analysis);

 public slots:
  // Selects k (kept within 0 … 3) and starts its orbit afresh at the start value.
  void Select(double k);
  void Clear();
  // A new start value (kept where the orbit stays bounded): the orbit starts again.
  void SetStart(double p0);
  void SetMelody(const orbit::TMelody& melody);
  // One step as the main window's cursor takes it: the cross shows the next
  // p, then the orbit moves on. The player calls it when the step's tone is
  // heard; the step's sound was made ahead (MakeStep).
  void Step();
  void SetPlaying(bool playing);
  void SetMuted(bool muted);
  void SetVolume(int percent) { FVolume = std::clamp(percent, 0, 100); }
  // While paused: one step, heard.
  void StepOnce();
  // The orbit of the selected k from the start value again.
  void RestartOrbit();
  // Selects k as a step from the keyboard does: a different period or verdict
  // than the k before is heard first as the landmark sound.
  void StepTo(double k);

 signals:
  void SelectionChanged(bool selected, double k);
  // A new k or start value: the trace is empty again and the analysis new.
  void Restarted();
  void StartChanged(double p0);
  void PlayingChanged(bool playing);
  // The landmark sounded (it did even with the sound off: the signal says it was due).
  void Landmark();
  void Stepped(double k, double p);
  void MelodyChanged();

 private:
  void Restart();
  // The sound of the next step made for the output: the orbit's own steps,
  // made ahead of the ones shown, one after the other from the start value.
  std::vector<uint8_t> MakeStep(int frames);
  // The sound of one step at p: the tone, as the saved melody holds it.
  std::vector<uint8_t> StepSound(double p, int frames);
  // Starts the steps, unless paused or nothing is selected.
  void Resume();
  void SoundLandmark();
  // Whether a tone may sound: neither the main window's "Ton aus" nor this muted.
  bool SoundOn() const;
  // Writes the device volume the stream and the landmark play at.
  void PresetVolume();

  double FK = NAN;
  double FStartP;
  double FShownP = NAN, FNextP;
  TOrbitTrace FTrace;
  orbit::TOrbitAnalysis FAnalysis;
  orbit::TMelody FMelody;
  double FMadeP;  // the p of the next step made
  int64_t FMadeSteps = 0;  // since the restart
  std::unique_ptr<orbit::TMelodySteps> FSteps;  // of the current sound; null when it changed
  TStepPlayer* FPlayer;
  bool FPlaying = true;
  bool FLandmarksOn = true;
  int FVolume = -1;
  bool FHeld = false;  // a landmark may come first: nothing is queued yet
  int FRestarts = 0;  // tells a late resume after the landmark from a newer orbit
  tonegen::TToneGen* FTone;  // writes the device volume the stream plays at
};
