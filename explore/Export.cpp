/*
 * Writes export files through SaveFile, which gives a caller's write callback the device to fill
 * and turns any failure into a reason string. An existing path that is neither a regular file nor
 * a directory is opened and written directly. Every other path goes through QSaveFile, which
 * commits only after the callback succeeds. WriteOrbitCsv and WriteMelodyFile build on SaveFile
 * and differ only in the callback they pass.
 */
#include "explore/Export.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <string>
#include <sys/stat.h>

namespace explore {

namespace {

// A pipe or a device is written as it is: a file renamed over it would put
// a plain file in its place.
std::optional<QString> WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A failed flush counts as a failure too, so data the device refuses while still buffered is
  // reported.
  const bool written = write(file) && file.flush();
  if (!written || file.error() != QFileDevice::NoError)
    return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("could not produce the content");
  return std::nullopt;
}

}  // namespace

std::optional<QString> SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
  struct stat target {};
  // A failed stat (the path does not exist yet), a regular file and a directory all take the
  // QSaveFile route below.
  if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode) &&
      !S_ISDIR(target.st_mode))
    return WriteInPlace(path, write);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (!write(file)) {
    // The reason is read before cancelWriting, so it is the device's error from the failed write;
    // an empty one becomes the generic message.
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    file.cancelWriting();
    return reason.isEmpty() ? QStringLiteral("could not produce the content") : reason;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

std::optional<QString> WriteOrbitCsv(const QString& path, const std::vector<double>& orbit) {
  return SaveFile(path, [&](QIODevice& out) {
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
  // The length is checked before SaveFile opens anything, so a melody too long for its clamped
  // tempo leaves any existing file untouched.
  if (int64_t(ps.size()) > MaxMelodySteps(std::clamp(melody.tempo, MinTempo, MaxTempo)))
    return QStringLiteral("the melody is longer than a WAV file holds");
  return SaveFile(path, [&](QIODevice& out) { return WriteMelody(out, ps, melody); });
}

}  // namespace explore
