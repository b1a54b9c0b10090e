/*
 * Builds the orbit panel's widgets around a TSelectedOrbit owner and mirrors that owner's state.
 * Control changes go to the owner: the start value, the melody, muting and volume. The owner's
 * Restarted and Stepped signals come back through ShowRestart and ShowTrace. ShowRestart syncs the
 * controls with their signals blocked, then refreshes the analysis labels and both views.
 * ShowTrace trims a copy of the owner's trace to the chosen number of steps for the cobweb and the
 * time series. Each export has a click handler that runs the dialogs and a Save…To method that
 * writes the file and returns a failure text or nothing.
 */
#include "explorer/OrbitPanel.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "density/Density.h"
#include "diagram/Verhulst.h"
#include "explorer/ExplorerWords.h"
#include "explorer/FileErrors.h"
#include "explorer/SaveDialogs.h"
#include "orbit/Export.h"
#include "orbit/Pitch.h"

using namespace density;
using namespace orbit;

namespace {

// The order matches the WaveformBox items (Sinus, Rechteck, Dreieck, Sägezahn), since Melody()
// indexes this array by the box's current index.
const tonegen::TTGWave Waveforms[] = {tonegen::tgSine, tonegen::tgSquare, tonegen::tgTriangle, tonegen::tgSawtooth};
// Likewise in the order of the PitchBox items: stufenlos, Halbtöne, Dur-Tonleiter, linear.
const TPitch Pitches[] = {TPitch::Logarithmic, TPitch::Semitones, TPitch::Major, TPitch::Linear};

// The German reason of a failed write, or nothing.
std::optional<QString> Reason(platform::TFileError error) {
  // A falsy error means the write succeeded, so the Save…To methods return no reason.
  if (!error) return std::nullopt;
  return FileErrorText(error);
}

}  // namespace

TOrbitPanel::TOrbitPanel(TSelectedOrbit& orbit, QWidget* parent) : QWidget(parent), FOrbit(orbit) {
  auto* views = new QSplitter(Qt::Horizontal, this);
  Cobweb = new TCobwebView(views);
  TimeSeries = new TTimeSeriesView(views);
  Cobweb->setToolTip(QStringLiteral("Spinnwebdiagramm: f, die Diagonale und die letzten Schritte"));
  TimeSeries->setToolTip(QStringLiteral("Zeitreihe: p über die letzten Schritte"));
  views->setChildrenCollapsible(false);
  Cobweb->setAccessibleName(QStringLiteral("Spinnwebdiagramm"));
  Cobweb->setAccessibleDescription(Cobweb->toolTip());
  TimeSeries->setAccessibleName(QStringLiteral("Zeitreihe"));
  TimeSeries->setAccessibleDescription(TimeSeries->toolTip());

  StartBox = new QDoubleSpinBox(this);
  // This upper end holds only until ShowRestart, called at the end of the constructor, narrows it
  // to the owner's largest start.
  StartBox->setRange(0, WholeView.P1);
  StartBox->setDecimals(4);
  StartBox->setSingleStep(0.01);
  StartBox->setValue(orbit.StartP());
  StepsShownBox = new QSpinBox(this);
  StepsShownBox->setRange(2, 1000);
  StepsShownBox->setValue(50);
  SecondIterate = new QCheckBox(QStringLiteral("f∘f"), this);
  ThirdIterate = new QCheckBox(QStringLiteral("f∘f∘f"), this);
  // Each box is named by its label, as a screen reader reads it.
  auto labelled = [this](const QString& text, QWidget* box) {
    auto* label = new QLabel(text, this);
    // The buddy lets the label's mnemonic move focus to the box.
    label->setBuddy(box);
    // Worked: "Startwert p₀:" gives the accessible name "Startwert p₀", and "&Melodie" would lose
    // its "&".
    box->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
  };
  // Two short rows rather than one long one: the panel stays narrow enough
  // to stand beside the picture on a small screen.
  auto* orbitRow = new QHBoxLayout;
  orbitRow->addWidget(labelled(QStringLiteral("Startwert p₀:"), StartBox));
  orbitRow->addWidget(StartBox);
  orbitRow->addWidget(labelled(QStringLiteral("Schritte:"), StepsShownBox));
  orbitRow->addWidget(StepsShownBox);
  orbitRow->addStretch();
  auto* iteratesRow = new QHBoxLayout;
  iteratesRow->addWidget(SecondIterate);
  iteratesRow->addWidget(ThirdIterate);
  iteratesRow->addStretch();

  PeriodLabel = new QLabel(QStringLiteral("Kein k gewählt"), this);
  LyapunovLabel = new QLabel(this);
  auto* analysisRow = new QHBoxLayout;
  analysisRow->addWidget(PeriodLabel);
  analysisRow->addSpacing(16);
  analysisRow->addWidget(LyapunovLabel);
  analysisRow->addStretch();

  auto* sound = new QGroupBox(QStringLiteral("Klang"), this);
  TempoBox = new QSpinBox(sound);
  TempoBox->setRange(MinTempo, MaxTempo);
  TempoBox->setValue(2);
  TempoBox->setSuffix(QStringLiteral(" Schritte/s"));
  WaveformBox = new QComboBox(sound);
  WaveformBox->addItems({QStringLiteral("Sinus"), QStringLiteral("Rechteck"), QStringLiteral("Dreieck"),
                         QStringLiteral("Sägezahn")});
  PitchBox = new QComboBox(sound);
  PitchBox->addItems({QStringLiteral("stufenlos"), QStringLiteral("Halbtöne"), QStringLiteral("Dur-Tonleiter"),
                      QStringLiteral("linear")});
  PitchBox->setToolTip(QStringLiteral("stufenlos, Halbtöne, Dur-Tonleiter: der sichtbare p-Bereich über vier Oktaven "
                                      "(110 … 1760 Hz); linear: wie im Hauptfenster"));
  PureSound = new QCheckBox(QStringLiteral("Reiner Klang"), sound);
  PureSound->setToolTip(QStringLiteral("Jede Schwingung in durchgehender Phase, ohne Nebentöne"));
  SoundOnBox = new QCheckBox(QStringLiteral("Ton"), sound);
  // Checked at first; unchecking sends SetMuted(true) to the owner.
  SoundOnBox->setChecked(true);
  SoundOnBox->setToolTip(QStringLiteral("Die Töne dieses Fensters an oder aus; die Schritte gehen weiter"));
  VolumeSlider = new QSlider(Qt::Horizontal, sound);
  VolumeSlider->setRange(0, 100);
  VolumeSlider->setValue(orbit.Volume());
  VolumeSlider->setToolTip(QStringLiteral("Lautstärke der Töne dieses Fensters"));
  auto* soundGrid = new QGridLayout(sound);
  soundGrid->addWidget(labelled(QStringLiteral("Tempo:"), TempoBox), 0, 0);
  soundGrid->addWidget(TempoBox, 0, 1);
  soundGrid->addWidget(labelled(QStringLiteral("Wellenform:"), WaveformBox), 0, 2);
  soundGrid->addWidget(WaveformBox, 0, 3);
  soundGrid->addWidget(labelled(QStringLiteral("Tonhöhe:"), PitchBox), 1, 0);
  soundGrid->addWidget(PitchBox, 1, 1);
  soundGrid->addWidget(PureSound, 1, 2, 1, 2);
  soundGrid->addWidget(SoundOnBox, 2, 0);
  soundGrid->addWidget(labelled(QStringLiteral("Lautstärke:"), VolumeSlider), 2, 2);
  soundGrid->addWidget(VolumeSlider, 2, 3);
  soundGrid->setColumnStretch(4, 1);

  SaveMelody = new QAction(QStringLiteral("&Melodie speichern…"), this);
  SaveOrbit = new QAction(QStringLiteral("B&ahn speichern…"), this);
  auto* exportRow = new QHBoxLayout;
  // Each action gets a tool button as its face, so ShowRestart can enable or disable both through
  // the actions alone.
  for (QAction* action : {SaveMelody, SaveOrbit}) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    exportRow->addWidget(button);
  }
  exportRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // Stretch 1 gives all spare height to the two views.
  layout->addWidget(views, 1);
  layout->addLayout(orbitRow);
  layout->addLayout(iteratesRow);
  layout->addLayout(analysisRow);
  layout->addWidget(sound);
  layout->addLayout(exportRow);

  // Asked of the owner; what it makes of it comes back by its signals.
  connect(StartBox, &QDoubleSpinBox::valueChanged, &orbit, &TSelectedOrbit::SetStart);
  // Each sound option sends the whole melody built from all four options, not just the one that
  // changed.
  connect(TempoBox, &QSpinBox::valueChanged, this, [this] { FOrbit.SetMelody(Melody()); });
  connect(WaveformBox, &QComboBox::currentIndexChanged, this, [this] { FOrbit.SetMelody(Melody()); });
  connect(PitchBox, &QComboBox::currentIndexChanged, this, [this] { FOrbit.SetMelody(Melody()); });
  connect(PureSound, &QCheckBox::toggled, this, [this] { FOrbit.SetMelody(Melody()); });
  connect(SoundOnBox, &QCheckBox::toggled, &orbit, [this](bool on) { FOrbit.SetMuted(!on); });
  connect(VolumeSlider, &QSlider::valueChanged, &orbit, &TSelectedOrbit::SetVolume);
  // ShowTrace ignores the signal's value and rereads the steps box and both iterate boxes itself.
  connect(StepsShownBox, &QSpinBox::valueChanged, this, &TOrbitPanel::ShowTrace);
  connect(SecondIterate, &QCheckBox::toggled, this, &TOrbitPanel::ShowTrace);
  connect(ThirdIterate, &QCheckBox::toggled, this, &TOrbitPanel::ShowTrace);
  connect(SaveMelody, &QAction::triggered, this, &TOrbitPanel::SaveMelodyClick);
  connect(SaveOrbit, &QAction::triggered, this, &TOrbitPanel::SaveOrbitClick);
  // A restart refreshes ranges, actions, analysis and trace; a step only redraws the trace.
  connect(&orbit, &TSelectedOrbit::Restarted, this, &TOrbitPanel::ShowRestart);
  connect(&orbit, &TSelectedOrbit::Stepped, this, &TOrbitPanel::ShowTrace);
  // Fills ranges, labels and views from the owner's present state before any signal arrives.
  ShowRestart();
}

void TOrbitPanel::ShowRestart() {
  {
    // Only start values whose orbit stays bounded; the owner keeps to them too.
    const QSignalBlocker quiet(StartBox);
    // The maximum is set before the value, so the new start is not clamped by the old maximum; the
    // blocker keeps both calls from emitting valueChanged, which would send SetStart back to the
    // owner.
    StartBox->setMaximum(FOrbit.LargestStart());
    StartBox->setValue(FOrbit.StartP());
  }
  {
    // While it follows the main window, the slider shows that volume.
    const QSignalBlocker quiet(VolumeSlider);
    // Blocked so that showing the owner's volume is not sent back to it as SetVolume.
    VolumeSlider->setValue(FOrbit.Volume());
  }
  // Both exports need a k, so they are disabled without one.
  SaveMelody->setEnabled(FOrbit.HasK());
  SaveOrbit->setEnabled(FOrbit.HasK());
  ShowAnalysis();
  ShowTrace();
}

void TOrbitPanel::ShowTrace() {
  // A copy, so trimming leaves the owner's trace as it is.
  TOrbitTrace last = FOrbit.Trace();
  const size_t m = size_t(StepsShownBox->value());
  // The cobweb needs m + 1 values to draw m steps, since each step joins one value to the next;
  // once the oldest value goes, the front is no longer the start value.
  while (last.shown.size() > m + 1) {
    last.shown.pop_front();
    last.fromStart = false;
  }
  Cobweb->Show(last, SecondIterate->isChecked(), ThirdIterate->isChecked());
  // The time series has m slots, so one more value goes. Worked: m = 50 and an 80-value trace give
  // 51 values to the cobweb and 50 to the time series.
  if (last.shown.size() > m) last.shown.pop_front();
  TimeSeries->Show(last, int(m));
}

void TOrbitPanel::ShowAnalysis() {
  if (!FOrbit.HasK()) {
    PeriodLabel->setText(tr("Kein k gewählt"));
    LyapunovLabel->clear();
    return;
  }
  PeriodLabel->setText(PeriodText(FOrbit.Analysis()));
  LyapunovLabel->setText(LyapunovText(FOrbit.Analysis(), diagram::UserDecimalSeparator()));
}

QString TOrbitPanel::PeriodText(const TOrbitAnalysis& analysis) {
  // Escape is checked first, so an escaped orbit never reports a period.
  if (analysis.escaped) return tr("Die Bahn läuft ins Unendliche");
  // A period of 0 means none was found up to MaxPeriod.
  if (analysis.period == 0) return tr("keine Periode bis %1").arg(MaxPeriod);
  return tr("Periode %1").arg(analysis.period);
}

QString TOrbitPanel::LyapunovText(const TOrbitAnalysis& analysis, QChar decimalSeparator) {
  // For an escaped orbit the λ label stays empty; the period label already says that it escapes.
  if (analysis.escaped) return {};
  return QStringLiteral("λ = %1 (%2)").arg(LambdaNumber(analysis, decimalSeparator), ::VerdictWord(analysis));
}

TMelody TOrbitPanel::Melody() const {
  TMelody melody;
  melody.tempo = TempoBox->value();
  // A current index of −1, with nothing selected, falls back to the first entry.
  melody.waveform = Waveforms[std::max(0, WaveformBox->currentIndex())];
  melody.pitch = Pitches[std::max(0, PitchBox->currentIndex())];
  melody.continuous = PureSound->isChecked();
  return melody;
}

std::optional<QString> TOrbitPanel::SaveMelodyTo(const QString& path, int steps) const {
  if (!FOrbit.HasK()) return tr("Kein k gewählt.");
  // The next steps, from the one the cursor shows next.
  std::vector<double> ps = OrbitSteps(FOrbit.K(), FOrbit.NextP(), steps);
  ps.pop_back();
  // The tones follow the owner's melody, which every option change has been sent to.
  // QFile::encodeName gives the path in the file system's encoding for the std::string writer.
  return Reason(WriteMelodyFile(QFile::encodeName(path).toStdString(), ps, FOrbit.Melody()));
}

std::optional<QString> TOrbitPanel::SaveOrbitTo(const QString& path, int steps) const {
  if (!FOrbit.HasK()) return tr("Kein k gewählt.");
  // The orbit is written from the start value, while the melody begins at the next step.
  return Reason(WriteOrbitCsv(QFile::encodeName(path).toStdString(), OrbitSteps(FOrbit.K(), FOrbit.StartP(), steps)));
}

void TOrbitPanel::SaveMelodyClick() {
  bool ok = false;
  // The default is 20 steps and the least is 1. The most is what MaxMelodySteps allows at the
  // owner's tempo, capped at 100000 to fit the dialog's int.
  const int steps = QInputDialog::getInt(this, tr("Melodie speichern"),
                                         tr("Wie viele Schritte soll die Melodie umfassen?"), 20, 1,
                                         int(std::min<int64_t>(MaxMelodySteps(FOrbit.Melody().tempo), 100000)), 1, &ok);
  // A cancelled step dialog saves nothing.
  if (!ok) return;
  const QString path = AskFile(this, tr("Melodie speichern"), tr("WAV-Dateien (*.wav)"),
                               QStringLiteral("wav"));
  // An empty path means the file dialog was cancelled; otherwise ReportSaveFailure gets the
  // reason, or nothing on success.
  if (!path.isEmpty()) ReportSaveFailure(this, tr("Melodie speichern"), path, SaveMelodyTo(path, steps));
}

void TOrbitPanel::SaveOrbitClick() {
  bool ok = false;
  // The default is 1000 steps, within 1 to 10000000.
  const int steps = QInputDialog::getInt(this, tr("Bahn speichern"),
                                         tr("Wie viele Schritte ab dem Startwert?"), 1000, 1, 10000000, 1,
                                         &ok);
  if (!ok) return;
  const QString path = AskFile(this, tr("Bahn speichern"), tr("CSV-Dateien (*.csv)"),
                               QStringLiteral("csv"));
  // As for the melody: an empty path saves nothing.
  if (!path.isEmpty()) ReportSaveFailure(this, tr("Bahn speichern"), path, SaveOrbitTo(path, steps));
}

