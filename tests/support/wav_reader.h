#pragma once
// A small RIFF/WAVE reader of the tests' own, to check images without the
// code that built them.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct TWav {
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0, byteRate = 0, riffSize = 0;
  std::vector<uint8_t> data;  // the data chunk as declared
  // Centred sample values of one channel (8-bit: byte - 128; 16-bit: signed word).
  std::vector<int> Samples(int channel = 0) const;
};

// Throws std::runtime_error on anything it cannot read.
TWav ReadWav(const uint8_t* bytes, size_t size);
TWav ReadWavFile(const std::string& path);

}  // namespace testsupport
