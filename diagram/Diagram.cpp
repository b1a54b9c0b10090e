/*
 * Draws the Verhulst bifurcation diagram and maps columns to k and p values to rows and pitches.
 * SetDiagramParameters must run before any mapping, and CreateBackup before DrawDiagram, which
 * copies the finished canvas into Backup. DrawDiagram draws the axes, labels, the start line and
 * each column's orbit. SelectK and StepCursor then restore that backup onto FImage and draw over
 * it. They share PCurrent: SelectK resets it to PStart, and each StepCursor marks it and advances
 * it one step.
 */
#include "diagram/Diagram.h"

#include "diagram/Verhulst.h"

namespace diagram {

namespace {
const QColor AxisBlue(0, 0, 255);
const QColor PointBlack(0, 0, 0);
const QColor KLineRed(255, 0, 0);
const QColor CrossGreen(0, 128, 0);
}  // namespace

TVerhulstDiagram::~TVerhulstDiagram() = default;

void TVerhulstDiagram::SetDiagramParameters() {
  PreIterations = 0;
  PlotIterations = 50;
  KMax = 3.0;
  PMax = 1.5;
  PStart = 0.3;
  BottomMargin = 20;
  LeftMargin = 20;
}

// The mappings compute in extended precision and round once at the end:
// rows and pitches that lie near a half are then rounded to the neighbour
// the diagram's pixels and the tones were made with.
double TVerhulstDiagram::ColumnK(int x) const {
  // k runs from 0 at the margin column in steps of KMax over the columns right of the margin. With
  // width 620 and margin 20 that is 0.005 a column, so column 619 gives 2.995.
  const long double perColumn = static_cast<long double>(KMax) / (FImage->Width() - LeftMargin);
  return static_cast<double>(perColumn * (x - LeftMargin));
}

int TVerhulstDiagram::PlotY(double p) const {
  const long double y0 = Y0();
  // p = 0 lies on Y0 and p = PMax on row 0. With height 501, Y0 is 480, so p = 0.75 maps to row
  // 240.
  return RoundHalfEven(y0 - (y0 / PMax) * static_cast<long double>(p));
}

int TVerhulstDiagram::ToneFrequency(double p) const {
  const long double perUnit = 3900.0L / (static_cast<long double>(PMax) - PStart);
  // Linear from 100 at PStart to 4000 at PMax. With PStart 0.3 and PMax 1.5, p = 0.9 gives 3250 ×
  // 0.6 + 100 = 2050.
  return RoundHalfEven(perUnit * (static_cast<long double>(p) - PStart) + 100.0L);
}

void TVerhulstDiagram::DrawDiagram(TCanvas& canvas) {
  const int W = FImage->Width(), H = FImage->Height();
  canvas.SetFontName(QStringLiteral("Arial"));

  canvas.SetPenColor(AxisBlue);
  canvas.MoveTo(LeftMargin, 0);
  canvas.LineTo(LeftMargin, H - 1);
  canvas.MoveTo(0, Y0());
  canvas.LineTo(W, Y0());

  canvas.SetPenColor(PointBlack);
  const int labelRow = H - BottomMargin + 2;
  canvas.TextOut(W / 2 - 20, labelRow, QStringLiteral("Kopplungsparameter k"));
  canvas.TextOut(W - 18, labelRow, QStringLiteral("3.0"));
  canvas.TextOut(LeftMargin + 3, labelRow, QStringLiteral("0.0"));

  const int labelColumn = LeftMargin - 15;
  TextOutRotated(canvas, labelColumn, 20, 90, 11, QStringLiteral("1,5"));
  TextOutRotated(canvas, labelColumn, H / 2 + 120, 90, 11, QStringLiteral("0,3"));
  TextOutRotated(canvas, labelColumn, H / 2 + 20, 90, 11, QStringLiteral("Population p in %"));

  canvas.MoveTo(LeftMargin, PlotY(PStart));
  canvas.LineTo(W - 1, PlotY(PStart));

  // Inclusive bounds: every column up to the last, W - 1; PreIterations + 1
  // steps before plotting and PlotIterations + 1 points per column.
  for (int x = LeftMargin; x <= W - 1; ++x) {
    KColumn = ColumnK(x);
    PCurrent = PStart;
    // The bound is inclusive, so PreIterations 0 still takes one step, and the first point plotted
    // is already one step past PStart.
    for (int i = 0; i <= PreIterations; ++i) PCurrent = Verhulst(KColumn, PCurrent);
    for (int i = 0; i <= PlotIterations; ++i) {
      canvas.SetPixel(x, PlotY(PCurrent), PointBlack);
      PCurrent = Verhulst(KColumn, PCurrent);
    }
  }

  // Backup must already exist through CreateBackup.
  Backup->CopyFrom(canvas);
  DiagramDrawn = true;
  // The loop leaves PCurrent at the last column's orbit, so the cursor's orbit starts again from
  // PStart.
  PCurrent = PStart;
}

void TVerhulstDiagram::TextOutRotated(TCanvas& canvas, int x, int y, int angle, int height,
                                      const QString& text) {
  if (text.isEmpty()) return;
  canvas.TextOutRotated(x, y, angle, height, canvas.FontName(), text);
}

void TVerhulstDiagram::DrawCross(TCanvas& canvas, int x, int y) {
  canvas.MoveTo(x - 10, y - 10);
  canvas.LineTo(x + 10, y + 10);
  canvas.MoveTo(x - 10, y + 10);
  canvas.LineTo(x + 10, y - 10);
}

void TVerhulstDiagram::CreateBackup() {
  Backup = std::make_unique<TBitmap>(FImage->Width(), FImage->Height());
}

void TVerhulstDiagram::RestoreFromBackup() { FImage->CopyFrom(*Backup); }

void TVerhulstDiagram::DrawKLine(int pos, int windowHeight) {
  FImage->SetPenColor(KLineRed);
  FImage->MoveTo(pos, 0);
  FImage->LineTo(pos, windowHeight);
}

QString TVerhulstDiagram::SelectK(int pos, int windowHeight) {
  // Restoring removes the previous red line and cross. Before the diagram is drawn, the backup
  // holds no picture, so nothing is restored.
  if (DiagramDrawn) RestoreFromBackup();
  KSelected = ColumnK(pos);
  const QString kText = KText(KSelected);
  // The pen is put back so that the red line leaves the pen colour unchanged for later drawing.
  const QColor pen = FImage->PenColor();
  DrawKLine(pos, windowHeight);
  FImage->SetPenColor(pen);
  PCurrent = PStart;
  return kText;
}

std::optional<TVerhulstDiagram::TCursorStep> TVerhulstDiagram::StepCursor(int pos, int windowHeight) {
  if (!DiagramDrawn) return std::nullopt;
  RestoreFromBackup();
  DrawKLine(pos, windowHeight);
  FImage->SetPenColor(CrossGreen);
  // The cross, text and tone show p before the step, and PCurrent then moves on to the next value.
  const int row = PlotY(PCurrent);
  DrawCross(*FImage, pos, row);
  TCursorStep step{PText(PCurrent), pos, row, ToneFrequency(PCurrent)};
  PCurrent = Verhulst(KSelected, PCurrent);
  return step;
}

}  // namespace diagram
