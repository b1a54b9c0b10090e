#pragma once
// A player that plays nothing and records every call, for unit tests. It can
// pretend to be a device without separate channel volumes, or one whose
// capability query fails.

#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace platform {

class TRecordingSound final : public TSoundSystem {
 public:
  enum class TCallKind { Play, Stop, GetDevCaps, GetVolume, SetVolume };
  struct TCall {
    TCallKind kind = TCallKind::Play;
    uint32_t deviceId = 0;
    uint32_t flags = 0;                // Play
    const void* image = nullptr;       // Play
    std::vector<uint8_t> imageBytes;   // Play: header and declared data, copied
    uint32_t volume = 0;               // SetVolume, GetVolume (what was reported)
  };

  TPlayResult PlaySound(const void* image, uint32_t flags) override;
  bool GetDevCaps(uint32_t deviceId, TWaveOutCaps& caps) override;
  bool GetVolume(uint32_t deviceId, uint32_t& volume) override;
  bool SetVolume(uint32_t deviceId, uint32_t volume) override;
  bool IsPlaying() const override { return false; }

  // What the pretend device is like.
  bool SeparateChannelVolumes = true;
  bool CapsQueryFails = false;
  uint32_t DeviceVolume = 0xFFFFFFFFu;

  std::vector<TCall> Calls;
  std::vector<TCall> CallsOf(TCallKind kind) const;
  void Clear() { Calls.clear(); }
};

}  // namespace platform
