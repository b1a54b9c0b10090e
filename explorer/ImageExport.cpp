/*
 * Renders a density view at a chosen size on the shared work pool, then encodes and writes it in a
 * single pool job, both stages reporting through one TJobWatcher. Its Progressed handler sends
 * each report to the render stage until an encode job exists, then to the encode stage. The encode
 * state is shared with the worker lambda, so the worker keeps it alive on its own. FFinished makes
 * Finished fire once; FCancelled tells a cancel from a failure.
 */
#include "explorer/ImageExport.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <atomic>
#include <cerrno>
#include <stop_token>

#include "explorer/FileErrors.h"
#include "explorer/JobWatcher.h"
#include "platform/file_device.h"

using namespace density;

namespace {

// Hands the writer's bytes to the file, and ends the write as soon as the
// export is cancelled.
class TStoppableDevice : public QIODevice {
 public:
  // Opened at once so that QImageWriter can write to it; a stop request or a failing sink makes
  // writeData return −1, which fails the writer's write.
  TStoppableDevice(platform::TFileSink& sink, std::stop_token stop) : FSink(sink), FStop(stop) {
    open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return true; }
  bool Stopped() const { return FStop.stop_requested(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (Stopped() || !FSink.Write(data, std::size_t(size))) return -1;
    return size;
  }

 private:
  platform::TFileSink& FSink;
  std::stop_token FStop;
};

}  // namespace

struct TImageExport::TEncodeState {
  std::vector<std::uint8_t> Pixels;
  int Width = 0, Height = 0;
  std::string Path;
  QByteArray Format;
  std::atomic<bool> Done{false};
  int Error = 0;          // errno of the write, when it failed
  QString WriterReason;   // the image writer's own, when it failed alone
};

QString TImageExport::FormatFor(const QString& path, QString* reason) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The suffix is lowered before the lookup, so "Bild.PNG" gives "png"; a name without suffix
  // gives nothing.
  if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix.toLatin1())) return suffix;
  if (reason)
    *reason = tr("Für die Endung von „%1“ gibt es kein Bildformat. Möglich sind zum Beispiel "
                 ".png, .jpg, .bmp und .pgm.")
                  .arg(QFileInfo(path).fileName());
  return {};
}

TImageExport::TImageExport(const TDensityView& view, QSize size, const QString& path, QObject* parent)
    : QObject(parent), FPath(path), FFormat(FormatFor(path)), FWatcher(new TJobWatcher(this)) {
  // The picture on screen: the same settings for the view, at the chosen size.
  const TDensitySettings settings = PictureSettings(view, size.width(), size.height());
  FRender = std::make_unique<TDensityRender>(TWorkPool::Shared(), view, settings, FWatcher->Notifier());
  // FBlocks outlives FRender, so BlocksReady counts every block as ready once the render is handed
  // to the encoder.
  FBlocks = FRender->Blocks();
  connect(FWatcher, &TJobWatcher::Progressed, this, [this] {
    if (FEncode)
      EncodeProgressed();
    else
      RenderProgressed();
  });
}

TImageExport::~TImageExport() {
  if (FRender) FRender->Cancel();
  if (FEncode) FEncode->Cancel();
}

int TImageExport::BlocksReady() const { return FRender ? FRender->BlocksReady() : FBlocks; }

void TImageExport::Cancel() {
  if (FFinished) return;
  if (FEncode) {
    // Too late when the file is written: then that is what is reported.
    if (FEncodeState->Done) return EncodeProgressed();
    FCancelled = true;
    FEncode->Cancel();
    // An encoder that never started will not report; one that runs stops at
    // its next write and reports then.
    if (FEncode->Finished() && !FEncodeState->Done) {
      FFinished = true;
      emit Finished(false, QString());
    }
    return;
  }
  FCancelled = true;
  if (FRender) FRender->Cancel();
  FFinished = true;
  emit Finished(false, QString());
}

void TImageExport::RenderProgressed() {
  if (!FRender || FFinished) return;
  emit Computed(FRender->BlocksReady(), FBlocks);
  // Computed is sent on every report; encoding starts only once every block is in and no cancel
  // was asked.
  if (!FRender->Finished() || FCancelled) return;
  FRender->Wait();  // finished: returns at once
  auto state = std::make_shared<TEncodeState>();
  state->Width = FRender->Settings().Width;
  state->Height = FRender->Settings().Height;
  // The pixels move into the shared state, and the render is then released.
  state->Pixels = FRender->TakePixels();
  state->Path = FPath.toStdString();
  state->Format = FFormat.toLatin1();
  FRender.reset();
  FEncodeState = state;
  FEncode = TWorkPool::Shared().Start(
      1,
      [state](int, std::stop_token stop) {
        // Grayscale8 has one byte per pixel, so a row is Width bytes; the image wraps the pixel
        // buffer held by state.
        const QImage image(state->Pixels.data(), state->Width, state->Height, state->Width, QImage::Format_Grayscale8);
        state->Error = platform::ReplaceFile(state->Path, [&](platform::TFileSink& sink) {
          TStoppableDevice device(sink, stop);
          QImageWriter writer(&device, state->Format);
          const bool written = writer.write(image);
          // The writer's own message is kept only when no stop was asked.
          if (!written && !device.Stopped()) state->WriterReason = writer.errorString();
          return written && !device.Stopped();
        }, {.temporaryPrefix = "zweigant"});
        // Done is stored last, after Error and WriterReason, so the window thread that sees it
        // true also sees those results.
        state->Done = true;
      },
      FWatcher->Notifier());
  emit EncodingStarted();
}

void TImageExport::EncodeProgressed() {
  // Reports that arrive before the worker is done are ignored.
  if (FFinished || !FEncodeState->Done) return;
  FFinished = true;
  const TEncodeState& s = *FEncodeState;
  // A written file counts as success even when a cancel came too late to stop it.
  if (s.Error == 0) {
    emit Finished(true, QString());
  } else if (FCancelled) {
    emit Finished(false, QString());
  } else {
    // The writer's message is preferred; otherwise the errno becomes a sentence via FileErrorText.
    const QString reason = !s.WriterReason.isEmpty() ? tr("Das Bild konnte nicht kodiert werden (%1).").arg(s.WriterReason)
                                                     : FileErrorText(s.Error);
    emit Finished(false, reason);
  }
}
