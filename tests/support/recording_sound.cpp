/*
 * Implements TSoundSystem without playing anything: every call appends a TCall to Calls with what
 * a test needs to check, and answers from fields the test sets. Volume reads and writes go through
 * DeviceVolume. Queued stream blocks advance StreamEnd, while StreamClock only returns StreamHeard
 * and counts how often it is read.
 */
#include "tests/support/recording_sound.h"

#include <cstdint>

#include "platform/wave_format.h"

namespace platform {

namespace {
TRecordingSound::TCall MakeCall(TRecordingSound::TCallKind kind, uint32_t deviceId = 0) {
  TRecordingSound::TCall call;
  call.kind = kind;
  call.deviceId = deviceId;
  return call;
}
}  // namespace

TPlayResult TRecordingSound::PlaySound(const void* image, uint32_t flags) {
  // A null image is recorded as a Stop and returns Stopped. An image ReadWaveImage cannot parse is
  // still recorded but returns Refused.
  TCall call = MakeCall(image ? TCallKind::Play : TCallKind::Stop);
  call.flags = flags;
  call.image = image;
  const auto info = ReadWaveImage(image, SIZE_MAX);
  if (info) {
    const auto* bytes = static_cast<const uint8_t*>(image);
    // Copies from the image's start through the end of its declared data, so the header is kept
    // with the samples.
    call.imageBytes.assign(bytes, info->data + info->dataLength);
  }
  Calls.push_back(std::move(call));
  if (!image) return TPlayResult::Stopped;
  return info ? TPlayResult::Played : TPlayResult::Refused;
}

bool TRecordingSound::GetDevCaps(uint32_t deviceId, TWaveOutCaps& caps) {
  Calls.push_back(MakeCall(TCallKind::GetDevCaps, deviceId));
  if (CapsQueryFails) return false;
  caps = TWaveOutCaps{};
  // Volume support is always reported; separate left and right volumes only when
  // SeparateChannelVolumes is set.
  caps.dwSupport = WAVECAPS_VOLUME | (SeparateChannelVolumes ? WAVECAPS_LRVOLUME : 0);
  return true;
}

bool TRecordingSound::GetVolume(uint32_t deviceId, uint32_t& volume) {
  // A mono device reports its one volume in the low word.
  volume = SeparateChannelVolumes ? DeviceVolume : (DeviceVolume & 0xFFFF);
  TCall call = MakeCall(TCallKind::GetVolume, deviceId);
  call.volume = volume;
  Calls.push_back(std::move(call));
  return true;
}

bool TRecordingSound::SetVolume(uint32_t deviceId, uint32_t volume) {
  DeviceVolume = volume;
  TCall call = MakeCall(TCallKind::SetVolume, deviceId);
  call.volume = volume;
  Calls.push_back(std::move(call));
  return true;
}

uint64_t TRecordingSound::QueueStream(const void* samples, size_t frames, TStreamFormat format) {
  TCall call = MakeCall(TCallKind::QueueStream);
  const auto* bytes = static_cast<const uint8_t*>(samples);
  // One byte per frame for Unsigned8, otherwise two, so 100 frames of another format copy 200
  // bytes.
  call.imageBytes.assign(bytes, bytes + frames * (format == TStreamFormat::Unsigned8 ? 1 : 2));
  call.streamStart = StreamEnd;
  call.frames = frames;
  call.format = format;
  Calls.push_back(std::move(call));
  StreamEnd += frames;
  // Returns the block's first frame number. Starting from 0, queueing 100 frames and then 50
  // returns 0 and then 100, and leaves StreamEnd at 150.
  return StreamEnd - frames;
}

// Only records the call; StreamEnd keeps counting from where it was.
void TRecordingSound::ClearStream() { Calls.push_back(MakeCall(TCallKind::ClearStream)); }

std::vector<TRecordingSound::TCall> TRecordingSound::CallsOf(TCallKind kind) const {
  std::vector<TCall> found;
  for (const auto& call : Calls)
    if (call.kind == kind) found.push_back(call);
  return found;
}

}  // namespace platform
