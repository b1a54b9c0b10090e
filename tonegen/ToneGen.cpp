// TToneGen's settings, device volume, playback and life.

#include "tonegen/ToneGen.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/sound.h"

namespace tonegen {

using platform::SystemSound;

namespace {
// Shared by every TToneGen in the process: the count decides which construction saves the device
// volume and which destruction puts it back.
int32_t Instances = 0;
uint32_t SavedVolume = 0;
bool VolumeSaved = false;  // only a volume that was saved is ever restored
}  // namespace

int32_t TToneGen::InstanceCount() { return Instances; }

TToneGen::TToneGen(platform::TComponent* owner) : TComponent(owner) {
  // Only the first instance outside design time reads and keeps the device volume, then applies
  // its own defaults of 100 and 100, setting both channels to full; later instances leave the
  // device alone.
  if (Instances == 0 && !Designing()) {
    SavedVolume = ReadDeviceVolume();
    VolumeSaved = true;
    PresetVolume();
  }
  ++Instances;
}

TToneGen::~TToneGen() {
  // Stopping comes before releasing the image, since a sound still playing reads from it.
  Stop();
  ReleaseWave();
  --Instances;
  // The volume goes back only when this was the last instance and one was saved.
  if (Instances == 0 && !Designing() && VolumeSaved) {
    SystemSound().SetVolume(FDeviceID, SavedVolume);
    VolumeSaved = false;
  }
}

int16_t TToneGen::CheckRange(int16_t min, int16_t max, int16_t value) {
  // Out-of-range values are clamped, not refused, e.g. a frequency of 5 becomes 20 and 30000
  // becomes 20000.
  if (min <= value && value <= max) return value;
  if (Designing())
    platform::ShowErrorBox("Value must be between " + std::to_string(min) + " and " + std::to_string(max),
                           "Error");
  return value < min ? min : max;
}

void TToneGen::SetFrequency(int16_t value) {
  // Wave settings mark the image stale, so the next Play or PlayADSR rebuilds it.
  FWaveDirty = true;
  FFrequency = CheckRange(FrequencyRange.min, FrequencyRange.max, value);
}

void TToneGen::SetDuration(int16_t value) {
  FWaveDirty = true;
  FDuration = CheckRange(DurationRange.min, DurationRange.max, value);
}

void TToneGen::SetWaveform(TTGWave value) {
  FWaveDirty = true;
  FWaveform = value;
}

void TToneGen::SetResolution(TTGResolution value) {
  FWaveDirty = true;
  FResolution = value;
}

void TToneGen::SetQuality(TTGQuality value) {
  FWaveDirty = true;
  FQuality = value;
}

void TToneGen::SetContinuous(bool value) {
  FWaveDirty = true;
  FContinuous = value;
}

void TToneGen::SetAttack(int16_t value) {
  // Envelope settings mark only the envelope stale, a flag that Play ignores.
  FEnvelopeDirty = true;
  FAttack = CheckPercent(value);
}

void TToneGen::SetDecay(int16_t value) {
  FEnvelopeDirty = true;
  FDecay = CheckPercent(value);
}

void TToneGen::SetSustain(int16_t value) {
  FEnvelopeDirty = true;
  FSustain = CheckPercent(value);
}

void TToneGen::SetRelease(int16_t value) {
  FEnvelopeDirty = true;
  FRelease = CheckPercent(value);
}

void TToneGen::SetLeftVolume(int16_t value) {
  FLeftVolume = CheckPercent(value);
  // While a sound plays the device keeps its volume until the next play.
  if (Loading() || FIdle) PresetVolume();
}

void TToneGen::SetRightVolume(int16_t value) {
  FRightVolume = CheckPercent(value);
  if (Loading() || FIdle) PresetVolume();
}

void TToneGen::PresetVolume() {
  // Left goes in the low word and right in the high word, each scaled from percent to 0..65535,
  // e.g. both at 50 give 32767 each, packed as 0x7FFF7FFF.
  const uint32_t left = uint32_t(FLeftVolume * 65535 / 100);
  const uint32_t right = uint32_t(FRightVolume * 65535 / 100);
  SystemSound().SetVolume(FDeviceID, left + (right << 16));
}

uint32_t TToneGen::ReadDeviceVolume() {
  platform::TWaveOutCaps caps{};
  // A failed query tells nothing about the device: take the volume as it is
  // reported rather than copying a possibly real left word over the right.
  const bool capsKnown = SystemSound().GetDevCaps(FDeviceID, caps);
  uint32_t vol = 0;
  SystemSound().GetVolume(FDeviceID, vol);
  // A device without separate channel volumes reports one level in the low word; copying it into
  // the high word lets the saved value restore both channels.
  if (capsKnown && !(caps.dwSupport & platform::WAVECAPS_LRVOLUME)) vol = vol + (vol << 16);
  return vol;
}

void TToneGen::PlayBuffer() {
  Stop();
  // Reapplied on every play, so volume changes made while a sound played take effect here; looping
  // always plays asynchronously.
  PresetVolume();
  uint32_t flags = platform::SND_MEMORY;
  if (FLoop)
    flags |= platform::SND_ASYNC | platform::SND_LOOP;
  else if (FAsync)
    flags |= platform::SND_ASYNC;
  if (FWave) SystemSound().PlaySound(FWave, flags);
}

void TToneGen::Play() {
  // An enveloped image is rebuilt plain even when no wave setting changed.
  if (FWaveDirty || FEnveloped) BuildWave(false);
  PlayBuffer();
  // Only a synchronous play has ended on return, so only it leaves the component idle.
  FIdle = !FAsync && !FLoop;
}

void TToneGen::PlayADSR() {
  if (FWaveDirty || FEnvelopeDirty) BuildWave(true);
  PlayBuffer();
  FIdle = !FAsync && !FLoop;
}

void TToneGen::Stop() {
  SystemSound().PlaySound(nullptr, 0);
  FIdle = true;
}

bool TToneGen::Prepare() {
  PresetVolume();
  return BuildWave(false);
}

bool TToneGen::PrepareADSR() {
  PresetVolume();
  return BuildWave(true);
}

}  // namespace tonegen
