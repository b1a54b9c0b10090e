#pragma once
// Reads an X window dump (xwd, ZPixmap of 32-bit pixels) into an image, for
// comparing what a real X server shows with what the program drew.

#include <QImage>
#include <string>

namespace testsupport {

// A null image when the dump is not of that kind.
QImage ReadXwd(const std::string& bytes);

}  // namespace testsupport
