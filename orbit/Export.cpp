#include "orbit/Export.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace orbit {


std::optional<QString> WriteOrbitCsv(const QString& path, const std::vector<double>& orbit) {
  return platform::SaveFile(path, [&](QIODevice& out) {
    std::string text = "n,p\n";
    char number[32];
    for (size_t n = 0; n < orbit.size(); ++n) {
      text += std::to_string(n);
      text += ',';
      // to_chars ignores the locale: always a decimal point.
      text.append(number, std::to_chars(number, number + sizeof number, orbit[n], std::chars_format::general, 17).ptr);
      text += '\n';
    }
    return out.write(text.data(), qint64(text.size())) == qint64(text.size());
  });
}

std::optional<QString> WriteMelodyFile(const QString& path, const std::vector<double>& ps, const TMelody& melody) {
  if (int64_t(ps.size()) > MaxMelodySteps(std::clamp(melody.tempo, MinTempo, MaxTempo)))
    return QStringLiteral("the melody is longer than a WAV file holds");
  return platform::SaveFile(path, [&](QIODevice& out) { return WriteMelody(out, ps, melody); });
}

}  // namespace orbit
