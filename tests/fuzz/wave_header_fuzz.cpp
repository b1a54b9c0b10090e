// Fuzz target: the player's header check, fed from memory as the player is.
// Whatever it accepts must describe data that lies inside what it was given.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto info = platform::ReadWaveImage(data, size);
  if (!info) return 0;
  const uint8_t* end = data + size;
  if (info->data < data + 12 || info->data > end || info->dataLength > size_t(end - info->data)) std::abort();
  if ((info->channels != 1 && info->channels != 2) || (info->bitsPerSample != 8 && info->bitsPerSample != 16) ||
      info->sampleRate == 0)
    std::abort();
  // Touch every declared byte, so that a sanitizer sees any read past the input.
  volatile uint8_t sum = 0;
  for (uint32_t i = 0; i < info->dataLength; ++i) sum = uint8_t(sum + info->data[i]);
  return 0;
}
