/*
 * Writes an orbit as CSV and as a WAV melody, each through platform::ReplaceFile with a callback
 * that fills the sink.
 */
#include "orbit/Export.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace orbit {

platform::TFileError WriteOrbitCsv(const std::string& path, const std::vector<double>& orbit,
                                   const platform::TReplaceOptions& options) {
  return platform::ReplaceFile(
      path,
      [&](platform::TFileSink& out) {
        // The whole table is built in memory and handed to the sink in one write.
        std::string text = "n,p\n";
        char number[32];
        for (size_t n = 0; n < orbit.size(); ++n) {
          text += std::to_string(n);
          text += ',';
          // to_chars ignores the locale: always a decimal point.
          text.append(number, std::to_chars(number, number + sizeof number, orbit[n], std::chars_format::general, 17).ptr);
          text += '\n';
        }
        return out.Write(text.data(), text.size());
      },
      options);
}

platform::TFileError WriteMelodyFile(const std::string& path, const std::vector<double>& ps, const TMelody& melody,
                                     const platform::TReplaceOptions& options) {
  // The length is checked before ReplaceFile runs, with the tempo clamped as the melody clamps it,
  // so an overlong melody touches no file.
  if (int64_t(ps.size()) > MaxMelodySteps(std::clamp(melody.tempo, MinTempo, MaxTempo))) return EFBIG;
  // The callback's reason is kept outside it, so it can turn a cancelled replace into ENOMEM or
  // EFBIG.
  TMelodyFailure failure = TMelodyFailure::None;
  const platform::TFileError error = platform::ReplaceFile(
      path,
      [&](platform::TFileSink& out) {
        failure = WriteMelody(out, ps, melody);
        return failure == TMelodyFailure::None;
      },
      options);
  // A refused write is the sink's error; the others are ours.
  if (error == ECANCELED && failure == TMelodyFailure::NoMemory) return ENOMEM;
  if (error == ECANCELED && failure == TMelodyFailure::TooLong) return EFBIG;
  return error;
}

}  // namespace orbit
