#pragma once
// Strict reading of a RIFF/WAVE PCM image's header, before anything plays it.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

struct TWaveImageInfo {
  uint16_t channels = 0;       // 1 or 2
  uint32_t sampleRate = 0;     // samples per second, > 0
  uint16_t bitsPerSample = 0;  // 8 or 16
  const uint8_t* data = nullptr;
  uint32_t dataLength = 0;     // bytes, as the data chunk declares them
  // Whole frames in the declared data; a trailing partial frame is not played.
  uint32_t Frames() const { return dataLength / (channels * (bitsPerSample / 8u)); }
};

// Reads the header of the image at image. available is how many bytes are
// known to be readable there; an image handed over as a bare pointer has only
// its own RIFF size to go by (pass SIZE_MAX). Returns nothing for anything
// that is not a playable PCM image whose chunks lie inside the RIFF extent.
std::optional<TWaveImageInfo> ReadWaveImage(const void* image, std::size_t available);

}  // namespace platform
