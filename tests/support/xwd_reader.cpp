/*
 * Turns an xwd dump into a QImage. Header fields are big-endian 32-bit words, only format 2 with
 * 32-bit pixels is accepted, and short or other input yields a null image.
 */
#include "tests/support/xwd_reader.h"

#include <cstdint>

namespace testsupport {

namespace {
uint32_t Be32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

QImage ReadXwd(const std::string& bytes) {
  if (bytes.size() < 100) return {};
  const uint32_t headerSize = Be32(bytes, 0), format = Be32(bytes, 8), width = Be32(bytes, 16),
                 height = Be32(bytes, 20), byteOrder = Be32(bytes, 28), bitsPerPixel = Be32(bytes, 44),
                 bytesPerLine = Be32(bytes, 48), colours = Be32(bytes, 76);
  if (format != 2 || bitsPerPixel != 32) return {};
  // Pixels follow the header and 12 bytes per colour entry.
  const size_t data = size_t(headerSize) + size_t(colours) * 12;
  if (bytes.size() < data + size_t(bytesPerLine) * height) return {};
  QImage image(int(width), int(height), QImage::Format_RGB32);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = data + size_t(y) * bytesPerLine + size_t(x) * 4;
      const auto b = [&](int i) { return uint32_t(uint8_t(bytes[at + i])); };
      // Byte order 0 puts blue, green and red in bytes 0 to 2; otherwise they sit in bytes 3 down
      // to 1. Alpha is forced opaque.
      const uint32_t pixel = byteOrder == 0 ? (b(0) | b(1) << 8 | b(2) << 16) : (b(3) | b(2) << 8 | b(1) << 16);
      image.setPixel(int(x), int(y), 0xFF000000u | pixel);
    }
  return image;
}

}  // namespace testsupport
