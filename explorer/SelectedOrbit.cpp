#include "explorer/SelectedOrbit.h"

#include <algorithm>
#include <cmath>

#include "density/Density.h"
#include "diagram/Verhulst.h"
#include "explorer/ExplorerWords.h"
#include "orbit/Pitch.h"
#include "ui/ProgramTone.h"

using namespace orbit;

TSelectedOrbit::TSelectedOrbit(QObject* parent)
    : QObject(parent),
      FStartP(density::StartP),
      FNextP(density::StartP),
      FTimer(new QTimer(this)),
      FTone(new tonegen::TToneGen(nullptr)) {
  ReadProgramTone(*FTone);
  FTimer->setInterval(1000 / FMelody.tempo);
  // A coarse timer may be off by 5 % of its interval; the rhythm of the tones is heard.
  FTimer->setTimerType(Qt::PreciseTimer);
  connect(FTimer, &QTimer::timeout, this, &TSelectedOrbit::Step);
}

TSelectedOrbit::~TSelectedOrbit() { delete FTone; }

double TSelectedOrbit::LargestStart() const {
  return HasK() ? std::min(density::WholeView.P1, LargestBoundedStart(FK)) : density::WholeView.P1;
}

void TSelectedOrbit::SetPitchRange(double p0, double p1) { FMelody.view = TPRange{p0, p1}; }

void TSelectedOrbit::Select(double k) {
  FK = std::clamp(k, density::KMin, density::KMax);
  FStartP = std::clamp(FStartP, 0.0, LargestStart());
  Restart();
  if (FPlaying) FTimer->start();
  emit SelectionChanged(true, FK);
}

void TSelectedOrbit::StepTo(double k) {
  const bool had = HasK();
  const QString before = had ? LandmarkOf(FAnalysis) : QString();
  Select(k);
  if (!had || LandmarkOf(FAnalysis) == before) return;
  if (FLandmarksOn) {
    SoundLandmark();
    emit Landmark();
  }
}

// Period and verdict: a change of either is a landmark.
QString TSelectedOrbit::LandmarkOf(const TOrbitAnalysis& analysis) {
  return QStringLiteral("%1 %2 %3").arg(analysis.period).arg(analysis.escaped).arg(int(analysis.verdict));
}

void TSelectedOrbit::SetPlaying(bool playing) {
  if (playing == FPlaying) return;
  FPlaying = playing;
  if (FPlaying && HasK())
    FTimer->start();
  else
    FTimer->stop();
  emit PlayingChanged(FPlaying);
}

void TSelectedOrbit::RestartOrbit() {
  if (!HasK()) return;
  Restart();
  if (FPlaying) FTimer->start();
}

void TSelectedOrbit::Clear() {
  const bool had = HasK();
  FK = NAN;
  FTimer->stop();
  Restart();
  if (had) emit SelectionChanged(false, NAN);
}

void TSelectedOrbit::SetStart(double p0) {
  p0 = std::clamp(p0, 0.0, LargestStart());
  if (p0 == FStartP) return;
  FStartP = p0;
  emit StartChanged(p0);
  Restart();
}

void TSelectedOrbit::SetMelody(const TMelody& melody) {
  const TPRange view = FMelody.view;  // the view's, not the options'
  FMelody = melody;
  FMelody.view = view;
  FMelody.tempo = std::clamp(melody.tempo, MinTempo, MaxTempo);
  FTimer->setInterval(1000 / FMelody.tempo);
  emit MelodyChanged();
}

void TSelectedOrbit::Restart() {
  FShownP = NAN;
  FNextP = FStartP;
  FTrace = TOrbitTrace{HasK() ? FK : 0, {}, true};
  FAnalysis = HasK() ? AnalyseOrbit(FK, FStartP) : TOrbitAnalysis{};
  emit Restarted();
}

void TSelectedOrbit::Step() {
  if (!HasK()) return;
  FShownP = FNextP;
  FTrace.shown.push_back(FShownP);
  // One more than shown: the staircase's first step needs where it came from.
  while (FTrace.shown.size() > size_t(TraceSteps) + 1) {
    FTrace.shown.pop_front();
    FTrace.fromStart = false;
  }
  Sound(FShownP);
  FNextP = diagram::Verhulst(FK, FShownP);
  emit Stepped(FK, FShownP);
}

// A short burst of noise, unlike any pitch of the orbit; the next orbit tone
// follows a whole step later, as after any new k.
void TSelectedOrbit::SoundLandmark() {
  if (SoundAllowed && !SoundAllowed()) return;
  if (VolumeSource) {
    FTone->SetLeftVolume(VolumeSource->LeftVolume());
    FTone->SetRightVolume(VolumeSource->RightVolume());
  }
  FTone->SetDuration(int16_t(LandmarkMs));
  FTone->SetWaveform(tonegen::tgNoise);
  FTone->SetContinuous(false);
  FTone->SetFrequency(1000);
  FTone->PlayADSR();
}

void TSelectedOrbit::Sound(double p) {
  if (VolumeSource) {
    FTone->SetLeftVolume(VolumeSource->LeftVolume());
    FTone->SetRightVolume(VolumeSource->RightVolume());
  }
  FTone->SetDuration(int16_t(ToneMilliseconds(FMelody.tempo)));
  FTone->SetWaveform(FMelody.waveform);
  FTone->SetContinuous(FMelody.continuous);
  FTone->SetFrequency(ToneFrequency(p, FMelody.pitch, FMelody.view));
  if (!SoundAllowed || SoundAllowed()) FTone->PlayADSR();
}
