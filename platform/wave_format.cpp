#include "platform/wave_format.h"

#include <cstring>

namespace platform {

namespace {
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::optional<TWaveImageInfo> ReadWaveImage(const void* image, std::size_t available) {
  if (!image || available < 12) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(image);
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // The image ends where its RIFF chunk ends; never read past what we were given.
  const uint64_t extent = uint64_t(Le32(bytes + 4)) + 8;
  if (extent > available || extent < 12) return std::nullopt;

  TWaveImageInfo info;
  bool haveFormat = false;
  uint64_t offset = 12;
  while (offset + 8 <= extent) {
    const uint8_t* chunk = bytes + offset;
    const uint64_t size = Le32(chunk + 4);
    const uint64_t bodyEnd = offset + 8 + size;
    if (bodyEnd > extent) return std::nullopt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      const uint16_t format = Le16(chunk + 8);
      info.channels = Le16(chunk + 10);
      info.sampleRate = Le32(chunk + 12);
      const uint32_t byteRate = Le32(chunk + 16);
      const uint16_t blockAlign = Le16(chunk + 20);
      info.bitsPerSample = Le16(chunk + 22);
      if (format != 1) return std::nullopt;
      if (info.channels != 1 && info.channels != 2) return std::nullopt;
      if (info.bitsPerSample != 8 && info.bitsPerSample != 16) return std::nullopt;
      if (info.sampleRate == 0 || info.sampleRate > 768000) return std::nullopt;
      if (blockAlign != info.channels * info.bitsPerSample / 8) return std::nullopt;
      if (byteRate != info.sampleRate * blockAlign) return std::nullopt;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      info.data = chunk + 8;
      info.dataLength = static_cast<uint32_t>(size);
      return info;
    }
    offset = bodyEnd + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace platform
