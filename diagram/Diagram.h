#pragma once
// The bifurcation diagram of the Verhulst map: its fixed parameters, the
// mappings between columns, k, rows, p and pitch, the drawing of the static
// picture with its backup, and the cursor that steps one orbit.
//
// The main window derives from this class, so these are its fields.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/canvas.h"

namespace diagram {

using platform::TCanvas;
using TBitmap = platform::TCanvas;

class TVerhulstDiagram {
 public:
  // image is the surface the picture lives on; its size is read at each use.
  explicit TVerhulstDiagram(TCanvas* image = nullptr) : FImage(image) {}
  // The surface the window hands over once its image control exists.
  void AttachImage(TCanvas& image) { FImage = &image; }
  virtual ~TVerhulstDiagram();

  // The fixed parameters as the window's creation sets them.
  void SetDiagramParameters();

  double ColumnK(int x) const;
  int PlotY(double p) const;
  int ToneFrequency(double p) const;
  int Y0() const { return FImage->Height() - 1 - BottomMargin; }

  void DrawDiagram(TCanvas& canvas);
  void TextOutRotated(TCanvas& canvas, int x, int y, int angle, int height, const QString& text);
  void DrawCross(TCanvas& canvas, int x, int y);
  // Puts the clean picture back over the whole image.
  void RestoreFromBackup();
  void CreateBackup();

  // A new k from scroll position pos; draws its red line down to row
  // windowHeight (exclusive) and restarts the orbit. Returns the k text.
  QString SelectK(int pos, int windowHeight);
  // What one step of the cursor showed: the p text, where the cross stands,
  // and the pitch of the p it marks (the window plays it).
  struct TCursorStep {
    QString pText;
    int crossX, crossY;
    int frequency;
  };
  // One step of the orbit at pos: red line, green cross, next p.
  // Returns nothing while the diagram is not yet drawn.
  std::optional<TCursorStep> StepCursor(int pos, int windowHeight);

  // Parameters and state; zero until SetDiagramParameters.
  int32_t PreIterations = 0;
  int32_t PlotIterations = 0;
  double PCurrent = 0;
  double KMax = 0;
  double PMax = 0;
  double PStart = 0;
  int32_t BottomMargin = 0;
  int32_t LeftMargin = 0;
  double KColumn = 0;
  std::unique_ptr<TBitmap> Backup;
  bool DiagramDrawn = false;
  double KSelected = 0;

 private:
  void DrawKLine(int pos, int windowHeight);

  TCanvas* FImage;
};

}  // namespace diagram
