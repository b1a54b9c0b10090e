#pragma once
// Strict reading of a RIFF/WAVE PCM image's header, before anything plays it.

#include <cstddef>
#include <cstdint>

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

// Why an image is not playable.
enum class TWaveFault : uint8_t {
  None,
  NoImage,           // no pointer, or fewer than 12 bytes
  NotRiffWave,       // no "RIFF" ... "WAVE" at the start
  RiffSize,          // the RIFF size is smaller than its own header or larger than what is there
  ChunkPastEnd,      // a chunk reaches past the RIFF extent
  FormatTooShort,    // a "fmt " chunk under 16 bytes
  NotPcm,            // a format other than PCM (1)
  Channels,          // neither mono nor stereo
  Bits,              // neither 8 nor 16 bits per sample
  Rate,              // 0, or above 768000 samples per second
  BlockAlign,        // block alignment that does not match channels and bits
  ByteRate,          // byte rate that does not match rate and block alignment
  DataBeforeFormat,  // the "data" chunk comes before any "fmt " chunk
  NoData,            // no "data" chunk inside the RIFF extent
};

// The fault in a few words, for the player's one line on standard error.
const char* WaveFaultText(TWaveFault fault);

// What the header check found: the image's description, or the first fault.
struct TWaveImageCheck {
  TWaveFault fault = TWaveFault::None;
  TWaveImageInfo info;  // meaningful only without a fault

  explicit operator bool() const { return fault == TWaveFault::None; }
  const TWaveImageInfo* operator->() const { return &info; }
  const TWaveImageInfo& operator*() const { return info; }
};

// Reads the header of the image at image. available is how many bytes are
// known to be readable there; an image handed over as a bare pointer has only
// its own RIFF size to go by (pass SIZE_MAX). Anything that is not a playable
// PCM image whose chunks lie inside the RIFF extent gets its fault.
TWaveImageCheck ReadWaveImage(const void* image, std::size_t available);

}  // namespace platform
