#pragma once
// Why a file was not written, in German for the windows (plain UTF-8): the
// errno values a save meets in practice, and a general text with the number
// for the rest. The command-line tools print strerror's English instead.

#include <string>

#include "platform/file_replace.h"

namespace orbit {

// "Kein Platz mehr auf dem Datenträger." for ENOSPC; empty for 0.
std::string FileErrorText(platform::TFileError error);

}  // namespace orbit
