#pragma once
// Writing a grey picture to a file whose format follows the file's suffix:
// PNG, PGM, PPM or BMP. The file appears whole or not at all: it is written
// beside its place and renamed at the end (platform::ReplaceFile), so a
// failure leaves any file of that name untouched; a pipe or a device is
// written as it is.

#include <cstdint>
#include <string>

namespace density {

// The format for path's suffix ("png", "pgm", "ppm", "bmp"), lower case;
// empty when none has that suffix.
std::string ImageFormatFor(const std::string& path);

// Writes width × height grey bytes, row after row. Returns the reason of a
// failure, empty on success.
std::string WriteGreyImage(const std::string& path, int width, int height, const std::uint8_t* pixels);

}  // namespace density
