#pragma once
// The one owner of the explorer's selected orbit: its k, its start value, the
// step the cross shows, the last steps, the analysis and the sound. It steps
// the orbit at its tempo, sounds each step, and tells the picture, the panel
// and the status bar by signals; they only show it and ask for changes.

#include <QObject>
#include <QTimer>
#include <cmath>
#include <functional>

#include "explorer/OrbitTrace.h"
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
  // The tone generator whose volume the tones follow.
  const tonegen::TToneGen* VolumeSource = nullptr;

  // Whether the orbit steps at its tempo; paused, it stands until asked for a step.
  bool Playing() const { return FPlaying; }
  // Whether a step of k from the keyboard that changes the period or its
  // verdict is marked by the landmark sound before the orbit's tones.
  bool LandmarksOn() const { return FLandmarksOn; }
  void SetLandmarksOn(bool on) { FLandmarksOn = on; }
  // How long the landmark sounds, and what tells two orbits apart for it.
  static constexpr int LandmarkMs = 70;
  static QString LandmarkOf(const orbit::TOrbitAnalysis& analysis);

  QTimer* Timer() const { return FTimer; }
  const tonegen::TToneGen& Tone() const { return *FTone; }

 public slots:
  // Selects k (kept within 0 … 3) and starts its orbit afresh at the start value.
  void Select(double k);
  void Clear();
  // A new start value (kept where the orbit stays bounded): the orbit starts again.
  void SetStart(double p0);
  void SetMelody(const orbit::TMelody& melody);
  // One step as the main window's cursor takes it: the cross and the tone
  // show the next p, then the orbit moves on.
  void Step();
  void SetPlaying(bool playing);
  // The orbit of the selected k from the start value again.
  void RestartOrbit();
  // Selects k as a step from the keyboard does: a different period or verdict
  // than the k before is heard first as the landmark sound.
  void StepTo(double k);

 signals:
  void PlayingChanged(bool playing);
  // The landmark sounded (it did even with the sound off: the signal says it was due).
  void Landmark();
  void SelectionChanged(bool selected, double k);
  // A new k or start value: the trace is empty again and the analysis new.
  void Restarted();
  void StartChanged(double p0);
  void Stepped(double k, double p);
  void MelodyChanged();

 private:
  void Restart();
  void Sound(double p);
  void SoundLandmark();

  double FK = NAN;
  double FStartP;
  double FShownP = NAN, FNextP;
  TOrbitTrace FTrace;
  orbit::TOrbitAnalysis FAnalysis;
  orbit::TMelody FMelody;
  QTimer* FTimer;
  tonegen::TToneGen* FTone;
  bool FPlaying = true;
  bool FLandmarksOn = true;
};
