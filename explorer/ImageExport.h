#pragma once
// "Bild speichern…" off the window's thread: the picture on screen rendered
// afresh at the chosen size on the work pool, then encoded and written by a
// worker, while the window goes on ticking and sounding. Cancelling stops
// either stage, and a cancelled or failed export leaves nothing behind.

#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "density/Density.h"
#include "density/DensityRender.h"

class TJobWatcher;

class TImageExport : public QObject {
  Q_OBJECT
 public:
  // The format Qt's writers take for the suffix of path, lower case; empty for
  // none (then *reason, if given, says so in German).
  static QString FormatFor(const QString& path, QString* reason = nullptr);

  // Starts at once; the format must be known (FormatFor).
  TImageExport(const density::TDensityView& view, QSize size, const QString& path, QObject* parent = nullptr);
  ~TImageExport() override;  // cancels

  void Cancel();
  const QString& Path() const { return FPath; }
  int Blocks() const { return FBlocks; }
  int BlocksReady() const;
  bool Encoding() const { return FEncode != nullptr; }

 signals:
  void Computed(int blocksReady, int blocks);
  void EncodingStarted();
  // Once: written, or the German reason; cancelled: not written, no reason.
  void Finished(bool written, const QString& reason);

 private:
  struct TEncodeState;
  void RenderProgressed();
  void EncodeProgressed();

  QString FPath, FFormat;
  int FBlocks = 0;
  bool FCancelled = false, FFinished = false;
  std::unique_ptr<density::TDensityRender> FRender;
  std::shared_ptr<TEncodeState> FEncodeState;
  std::shared_ptr<density::TJob> FEncode;
  TJobWatcher* FWatcher;
};
