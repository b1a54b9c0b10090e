#pragma once
// ReplaceFile for writers that want a QIODevice (Qt's image writers, the
// orbit files): the device is a sequential, write-only view of the sink.

#include <QIODevice>
#include <QString>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/file_replace.h"

namespace platform {

class TSinkDevice : public QIODevice {
 public:
  explicit TSinkDevice(TFileSink& sink) : FSink(sink) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return FSink.Write(data, std::size_t(size)) ? size : -1;
  }

 private:
  TFileSink& FSink;
};

// The reason of a failure in the system's words, or nothing.
inline std::optional<QString> SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                                       const TReplaceOptions& options = {}) {
  const TFileError error = ReplaceFile(
      path.toStdString(),
      [&](TFileSink& sink) {
        TSinkDevice device(sink);
        return write(device);
      },
      options);
  if (!error) return std::nullopt;
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace platform
