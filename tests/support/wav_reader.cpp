/*
 * Parses a RIFF/WAVE byte image into TWav. ReadWav walks the chunks after the 12-byte RIFF header,
 * copies the format fields from "fmt " and stops at the first "data" chunk. ReadWavFile loads a
 * file and hands its bytes over. TWav::Samples then cuts the data into frames and centres one
 * channel.
 */
#include "tests/support/wav_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

namespace {
// Little-endian. The top byte is widened first so that shifting it by 24 stays unsigned.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::vector<int> TWav::Samples(int channel) const {
  std::vector<int> out;
  // For example, stereo 16-bit gives 4-byte frames; a trailing partial frame is dropped.
  const size_t frame = size_t(channels) * bits / 8;
  for (size_t at = 0; at + frame <= data.size(); at += frame) {
    const uint8_t* s = data.data() + at + channel * (bits / 8);
    out.push_back(bits == 8 ? int(s[0]) - 128 : int(int16_t(U16(s))));
  }
  return out;
}

TWav ReadWav(const uint8_t* bytes, size_t size) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) || std::memcmp(bytes + 8, "WAVE", 4))
    throw std::runtime_error("not RIFF/WAVE");
  TWav wav;
  wav.riffSize = U32(bytes + 4);
  size_t at = 12;
  bool haveData = false;
  while (at + 8 <= size) {
    const uint32_t length = U32(bytes + at + 4);
    const uint8_t* body = bytes + at + 8;
    if (!std::memcmp(bytes + at, "fmt ", 4)) {
      wav.format = U16(body);
      wav.channels = U16(body + 2);
      wav.rate = U32(body + 4);
      wav.byteRate = U32(body + 8);
      wav.blockAlign = U16(body + 12);
      wav.bits = U16(body + 14);
    } else if (!std::memcmp(bytes + at, "data", 4)) {
      // Recorders may leave the length open (0 or 0xFFFFFFFF) while streaming.
      const size_t available = size - (at + 8);
      const size_t take = (length == 0 || length > available) ? available : length;
      wav.data.assign(body, body + take);
      haveData = true;
      break;
    }
    // Chunk bodies are padded to an even length, so a 3-byte chunk moves on by 12.
    at += 8 + length + (length & 1);
  }
  // The loop stops at data, so a fmt chunk placed after it is never read and the parse fails here.
  if (!haveData || !wav.channels || !wav.bits) throw std::runtime_error("no fmt or data chunk");
  return wav;
}

TWav ReadWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ReadWav(bytes.data(), bytes.size());
}

}  // namespace testsupport
