#pragma once
// A player that plays nothing and records every call, for unit tests. It can
// pretend to be a device without separate channel volumes, or one whose
// capability query fails. Its stream's clock is where the test puts it.

#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace platform {

class TRecordingSound final : public TSoundSystem {
 public:
  enum class TCallKind { Play, Stop, GetDevCaps, GetVolume, SetVolume, QueueStream, ClearStream };
  struct TCall {
    TCallKind kind = TCallKind::Play;
    uint32_t deviceId = 0;
    uint32_t flags = 0;                // Play
    const void* image = nullptr;       // Play
    std::vector<uint8_t> imageBytes;   // Play: header and declared data; QueueStream: the samples
    uint32_t volume = 0;               // SetVolume, GetVolume (what was reported)
    uint64_t streamStart = 0;          // QueueStream: the number of the block's first frame
    size_t frames = 0;                 // QueueStream
    TStreamFormat format = TStreamFormat::Unsigned8;  // QueueStream
  };

  TPlayResult PlaySound(const void* image, uint32_t flags) override;
  bool GetDevCaps(uint32_t deviceId, TWaveOutCaps& caps) override;
  bool GetVolume(uint32_t deviceId, uint32_t& volume) override;
  bool SetVolume(uint32_t deviceId, uint32_t volume) override;
  bool IsPlaying() const override { return false; }
  uint64_t QueueStream(const void* samples, size_t frames, TStreamFormat format) override;
  void ClearStream() override;
  uint64_t StreamClock() override {
    ++StreamClockReads;
    return StreamHeard;
  }

  // What the pretend device is like.
  bool SeparateChannelVolumes = true;
  bool CapsQueryFails = false;
  uint32_t DeviceVolume = 0xFFFFFFFFu;
  // The stream: the number of the frame queued next, and the clock.
  uint64_t StreamEnd = 0;
  uint64_t StreamHeard = 0;
  uint64_t StreamClockReads = 0;  // how often the clock was read

  std::vector<TCall> Calls;
  std::vector<TCall> CallsOf(TCallKind kind) const;
  void Clear() { Calls.clear(); }
};

}  // namespace platform
