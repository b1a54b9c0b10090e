#pragma once
// The explorer's orbit panel: the cobweb diagram and time series of the
// selected orbit, its period and Lyapunov exponent, the sound options and the
// orbit's exports. It shows what the orbit's owner tells and asks it for
// changes; it steps nothing itself.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>
#include <optional>

#include "explorer/OrbitViews.h"
#include "explorer/SelectedOrbit.h"
#include "orbit/Melody.h"
#include "orbit/Orbit.h"

class TOrbitPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TOrbitPanel(TSelectedOrbit& orbit, QWidget* parent = nullptr);

  // The analysis anew, in the language now chosen.
  void ShowTexts() {
    ShowAnalysis();
    ShowTrace();  // the views' axis titles
  }

  // The sound the options choose.
  orbit::TMelody Melody() const;

  // The analysis texts: "Periode 3" or "keine Periode bis 1024", and
  // "λ = −0,370 (stabil)".
  static QString PeriodText(const orbit::TOrbitAnalysis& analysis);
  static QString LyapunovText(const orbit::TOrbitAnalysis& analysis, QChar decimalSeparator);

  // The exports, without their dialogs: the reason of a failure, or nothing.
  std::optional<QString> SaveMelodyTo(const QString& path, int steps) const;
  std::optional<QString> SaveOrbitTo(const QString& path, int steps) const;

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
  QCheckBox* SoundOnBox;  // this window's tones on or off
  QSlider* VolumeSlider;  // their volume, 0 ... 100
  QAction* SaveMelody;
  QAction* SaveOrbit;
  TCobwebView* Cobweb;
  TTimeSeriesView* TimeSeries;

 private:
  void ShowRestart();
  void ShowTrace();
  void ShowAnalysis();
  void SaveMelodyClick();
  void SaveOrbitClick();

  TSelectedOrbit& FOrbit;
};
