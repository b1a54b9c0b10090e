#pragma once
// The explorer's orbit panel: the cobweb diagram and time series of the
// selected k, its period and Lyapunov exponent, the sound options and the
// exports. The explorer steps the orbit; the panel follows each step.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>
#include <optional>

#include "density/Density.h"
#include "orbit/Melody.h"
#include "orbit/Orbit.h"
#include "explorer/OrbitViews.h"

namespace tonegen {
class TToneGen;
}

class TOrbitPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TOrbitPanel(QWidget* parent = nullptr);

  // A new k restarts its orbit at the start value; nullopt clears it.
  void SelectK(std::optional<double> k);
  std::optional<double> SelectedK() const { return FK; }
  // One step as the main window's cursor takes it: returns the p this step
  // shows and hears, then moves on. Nothing while no k is selected.
  std::optional<double> Step();
  // The same for a step someone else took: p is what it shows.
  void Follow(double p);
  double NextP() const { return FP; }
  double StartP() const { return StartBox->value(); }

  // The chosen sound.
  int Tempo() const { return TempoBox->value(); }
  orbit::TMelody Melody() const;
  // Gives tone the chosen sound for p: pitch, waveform, synthesis and 80 %
  // of a step.
  void ApplyTone(tonegen::TToneGen& tone, double p) const;

  // What "Bild speichern…" renders: the explorer's view and its size in pixels.
  void SetView(const density::TDensityView& view, QSize pixels);

  // The analysis texts: "Periode 3" or "keine Periode bis 1024", and
  // "λ = −0,370 (stabil)".
  static QString PeriodText(const orbit::TOrbitAnalysis& analysis);
  static QString LyapunovText(const orbit::TOrbitAnalysis& analysis, QChar decimalSeparator);

  // The exports, without their dialogs: the reason of a failure, or nothing.
  std::optional<QString> SaveMelodyTo(const QString& path, int steps) const;
  std::optional<QString> SaveOrbitTo(const QString& path, int steps) const;
  // Renders the view afresh at size while a progress dialog shows; nothing
  // written when cancelled (then the reason is empty).
  std::optional<QString> SaveImageTo(const QString& path, QSize size);

  QDoubleSpinBox* StartBox;
  QSpinBox* StepsShownBox;
  QCheckBox* SecondIterate;
  QCheckBox* ThirdIterate;
  QLabel* PeriodLabel;
  QLabel* LyapunovLabel;
  QSpinBox* TempoBox;
  QComboBox* WaveformBox;
  QComboBox* PitchBox;
  QCheckBox* PureSound;
  QAction* SaveImage;
  QAction* SaveMelody;
  QAction* SaveOrbit;
  TCobwebView* Cobweb;
  TTimeSeriesView* TimeSeries;

 signals:
  void TempoChanged(int stepsPerSecond);
  // The user set a new start value: the orbit starts again.
  void StartChanged(double p0);

 private:
  void Restart();
  void ShowTrace();
  void Analyse();
  void SaveImageClick();
  void SaveMelodyClick();
  void SaveOrbitClick();
  void Report(const QString& title, const QString& path, const std::optional<QString>& reason);

  std::optional<double> FK;
  double FP = 0.3;
  TOrbitTrace FTrace;
  density::TDensityView FView;
  QSize FViewPixels{800, 500};
};

// The image size dialog of "Bild speichern…": the view's size to start
// with, 1 ... 16384 pixels a side.
std::optional<QSize> AskImageSize(QWidget* parent, QSize viewSize);
