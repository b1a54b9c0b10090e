#pragma once
// Writing a grey picture to a file whose format follows the file's suffix.
// The file appears whole or not at all: it is written beside its place and
// renamed at the end, so a failure leaves any file of that name untouched;
// a pipe or a device is written as it is.

#include <QString>
#include <cstdint>

namespace density {

// The format for path's suffix ("pgm", "png", …), lower case; empty when no
// image format of ours or of the toolkit has that suffix.
QString ImageFormatFor(const QString& path);

// Writes width × height grey bytes, row after row. Returns the reason of a
// failure, empty on success.
QString WriteGreyImage(const QString& path, int width, int height, const std::uint8_t* pixels);

}  // namespace density
