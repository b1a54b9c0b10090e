#pragma once
// Files the explorer and `verhulst orbit` write, through the platform's one
// way of replacing a file: each goes to a temporary file beside its place and
// replaces it only once all of it is written, so a failure leaves an existing
// file as it was and no new one behind; "-" is standard output, a pipe or a
// device is written directly. The result is 0 or an errno value
// (strerror words it in English; the windows word it in German).

#include <string>
#include <vector>

#include "orbit/Melody.h"
#include "platform/file_replace.h"

namespace orbit {

// "n,p" and one row per step from n = 0, p with 17 significant digits.
platform::TFileError WriteOrbitCsv(const std::string& path, const std::vector<double>& orbit,
                                   const platform::TReplaceOptions& options = {});
// The melody of ps as a WAV file; EFBIG when it is longer than a WAV file
// holds (nothing is written then), ENOMEM when a tone got no memory.
platform::TFileError WriteMelodyFile(const std::string& path, const std::vector<double>& ps, const TMelody& melody,
                                     const platform::TReplaceOptions& options = {});

}  // namespace orbit
