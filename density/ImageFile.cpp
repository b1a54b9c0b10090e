#include "density/ImageFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <vector>

#include "platform/file_device.h"

namespace density {

namespace {

// Netpbm files are streamed row by row here: no copy of a large picture in
// another pixel format.
bool WriteNetpbm(QIODevice& file, const QString& format, int width, int height, const std::uint8_t* pixels) {
  const bool colour = format == QLatin1String("ppm");
  const QByteArray header = QByteArray(colour ? "P6\n" : "P5\n") + QByteArray::number(width) + ' ' +
                            QByteArray::number(height) + "\n255\n";
  if (file.write(header) != header.size()) return false;
  std::vector<char> row(static_cast<std::size_t>(width) * (colour ? 3 : 1));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * width;
    if (colour)
      for (int x = 0; x < width; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<char>(in[x]);
    else
      std::copy(in, in + width, row.begin());
    if (file.write(row.data(), static_cast<qint64>(row.size())) != static_cast<qint64>(row.size())) return false;
  }
  return true;
}

}  // namespace

QString ImageFormatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty()) return {};
  if (suffix == QLatin1String("pgm") || suffix == QLatin1String("ppm")) return suffix;
  return QImageWriter::supportedImageFormats().contains(suffix.toLatin1()) ? suffix : QString();
}

QString WriteGreyImage(const QString& path, int width, int height, const std::uint8_t* pixels) {
  const QString format = ImageFormatFor(path);
  if (format.isEmpty()) return QStringLiteral("no image format has the suffix of %1").arg(path);
  QString writerReason;
  const auto reason = platform::SaveFile(path, [&](QIODevice& file) {
    if (format == QLatin1String("pgm") || format == QLatin1String("ppm"))
      return WriteNetpbm(file, format, width, height, pixels);
    const QImage image(pixels, width, height, width, QImage::Format_Grayscale8);
    QImageWriter writer(&file, format.toLatin1());
    const bool written = writer.write(image);
    if (!written) writerReason = writer.errorString();
    return written;
  });
  if (!reason) return {};
  return !writerReason.isEmpty() ? writerReason : *reason;
}

}  // namespace density
