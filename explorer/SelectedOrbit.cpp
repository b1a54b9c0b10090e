#include "explorer/SelectedOrbit.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "density/Density.h"
#include "diagram/Verhulst.h"
#include "orbit/Pitch.h"
#include "platform/sound.h"
#include "ui/ProgramTone.h"

using namespace orbit;

TSelectedOrbit::TSelectedOrbit(QObject* parent)
    : QObject(parent),
      FStartP(density::StartP),
      FNextP(density::StartP),
      FMadeP(density::StartP),
      FPlayer(new TStepPlayer([this](int64_t, int frames) { return MakeStep(frames); }, nullptr, this)),
      FTone(new tonegen::TToneGen(nullptr)) {
  ReadProgramTone(*FTone);
  FPlayer->SetTempo(FMelody.tempo);
  // The rhythm is the sound output's: the cross moves when its tone is heard.
  connect(FPlayer, &TStepPlayer::StepStarted, this, &TSelectedOrbit::Step);
}

TSelectedOrbit::~TSelectedOrbit() { delete FTone; }

double TSelectedOrbit::LargestStart() const {
  return HasK() ? std::min(density::WholeView.P1, LargestBoundedStart(FK)) : density::WholeView.P1;
}

void TSelectedOrbit::SetPitchRange(double p0, double p1) {
  FMelody.view = TPRange{p0, p1};
  FSteps.reset();
}

int16_t TSelectedOrbit::PitchOf(double p) const { return ToneFrequency(p, FMelody.pitch, FMelody.view); }

void TSelectedOrbit::Select(double k) {
  FK = std::clamp(k, density::KMin, density::KMax);
  FStartP = std::clamp(FStartP, 0.0, LargestStart());
  Restart();
  emit SelectionChanged(true, FK);
}

void TSelectedOrbit::Clear() {
  const bool had = HasK();
  FK = NAN;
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
  FSteps.reset();
  FPlayer->SetTempo(FMelody.tempo);
  emit MelodyChanged();
}

void TSelectedOrbit::Restart() {
  // What was made for the old orbit is never heard.
  FPlayer->Stop();
  FShownP = NAN;
  FNextP = FMadeP = FStartP;
  FMadeSteps = 0;
  FTrace = TOrbitTrace{HasK() ? FK : 0, {}, true};
  FAnalysis = HasK() ? AnalyseOrbit(FK, FStartP) : TOrbitAnalysis{};
  ++FRestarts;
  Resume();
  emit Restarted();
}

void TSelectedOrbit::Resume() {
  if (HasK() && FPlaying && !FHeld)
    FPlayer->Play();
  else
    FPlayer->Pause();
}

void TSelectedOrbit::RestartOrbit() {
  if (HasK()) Restart();
}

void TSelectedOrbit::StepTo(double k) {
  const bool had = HasK();
  const QString before = had ? LandmarkOf(FAnalysis) : QString();
  // Nothing is queued for the new orbit until it is known whether the
  // landmark comes first.
  FHeld = true;
  Select(k);
  FHeld = false;
  if (!had || LandmarkOf(FAnalysis) == before || !FLandmarksOn) return Resume();
  // The landmark first, the orbit's tones once it is over.
  SoundLandmark();
  emit Landmark();
  QTimer::singleShot(LandmarkMs + 30, this, [this, restart = FRestarts] {
    if (restart == FRestarts) Resume();
  });
}

// Period and verdict: a change of either is a landmark.
QString TSelectedOrbit::LandmarkOf(const TOrbitAnalysis& analysis) {
  return QStringLiteral("%1 %2 %3").arg(analysis.period).arg(analysis.escaped).arg(int(analysis.verdict));
}

// A short burst of noise, unlike any pitch of the orbit, mixed into the stream.
void TSelectedOrbit::SoundLandmark() {
  if (!SoundOn()) return;
  PresetVolume();
  FTone->SetDuration(int16_t(LandmarkMs));
  FTone->SetWaveform(tonegen::tgNoise);
  FTone->SetContinuous(false);
  FTone->SetFrequency(1000);
  FTone->PlayADSR();
}

void TSelectedOrbit::SetPlaying(bool playing) {
  if (playing == FPlaying) return;
  FPlaying = playing;
  Resume();
  emit PlayingChanged(FPlaying);
}

void TSelectedOrbit::StepOnce() {
  if (!HasK() || FPlaying) return;
  // Shown at once and heard right after: whatever was still queued gives way.
  FPlayer->Stop();
  Step();
  FMadeP = FNextP;
  const int frames = int(platform::StreamRate) / FMelody.tempo;
  std::vector<uint8_t> bytes = StepSound(FShownP, frames);
  bytes.resize(size_t(frames), 128);  // 8-bit silence after the tone
  platform::SystemSound().QueueStream(bytes.data(), bytes.size(), platform::TStreamFormat::Unsigned8);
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
  FNextP = diagram::Verhulst(FK, FShownP);
  emit Stepped(FK, FShownP);
}

bool TSelectedOrbit::Muted() const { return FPlayer->Muted(); }
void TSelectedOrbit::SetMuted(bool muted) { FPlayer->SetMuted(muted); }

int TSelectedOrbit::Volume() const {
  if (FVolume >= 0) return FVolume;
  return VolumeSource ? VolumeSource->LeftVolume() : FTone->LeftVolume();
}

bool TSelectedOrbit::SoundOn() const { return !Muted() && (!SoundAllowed || SoundAllowed()); }

void TSelectedOrbit::PresetVolume() {
  // The stream plays at the device's volume: the explorer's own once set,
  // else the program's, as the main window's tones do.
  if (FVolume >= 0) {
    FTone->SetLeftVolume(int16_t(FVolume));
    FTone->SetRightVolume(int16_t(FVolume));
  } else if (VolumeSource) {
    FTone->SetLeftVolume(VolumeSource->LeftVolume());
    FTone->SetRightVolume(VolumeSource->RightVolume());
  }
  FTone->PresetVolume();
}

std::vector<uint8_t> TSelectedOrbit::MakeStep(int frames) {
  if (!HasK()) return {};
  const double p = FMadeP;
  FMadeP = diagram::Verhulst(FK, p);
  return StepSound(p, frames);
}

std::vector<uint8_t> TSelectedOrbit::StepSound(double p, int frames) {
  const int64_t n = FMadeSteps++;
  if (!SoundOn()) return {};  // silence; the steps go on
  if (!FSteps) FSteps = std::make_unique<TMelodySteps>(FMelody);
  std::vector<uint8_t> bytes;
  const bool made = FSteps->Step(n, p, bytes);
  // After the tone: building a new one writes its own full volume to the device.
  PresetVolume();
  if (!made) return {};  // no memory for the tone: a silent step
  bytes.resize(std::min(bytes.size(), size_t(frames)));
  return bytes;
}
