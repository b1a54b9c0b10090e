#include "explorer/OrbitPanel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "diagram/Verhulst.h"
#include "density/DensityRender.h"
#include "orbit/Export.h"
#include "density/ImageFile.h"
#include "orbit/Pitch.h"
#include "tonegen/ToneGen.h"

using namespace density;
using namespace orbit;

namespace {

// The analysis: long enough for the exponent's third decimal.
constexpr int AnalysisTransient = 1000, AnalysisSteps = 10000;

const tonegen::TTGWave Waveforms[] = {tonegen::tgSine, tonegen::tgSquare, tonegen::tgTriangle, tonegen::tgSawtooth};
const TPitch Pitches[] = {TPitch::Linear, TPitch::Semitones, TPitch::Major};

}  // namespace

TOrbitPanel::TOrbitPanel(QWidget* parent) : QWidget(parent) {
  auto* views = new QSplitter(Qt::Horizontal, this);
  Cobweb = new TCobwebView(views);
  TimeSeries = new TTimeSeriesView(views);
  Cobweb->setToolTip(QStringLiteral("Spinnwebdiagramm: f, die Diagonale und die letzten Schritte"));
  TimeSeries->setToolTip(QStringLiteral("Zeitreihe: p über die letzten Schritte"));
  views->setChildrenCollapsible(false);

  StartBox = new QDoubleSpinBox(this);
  StartBox->setRange(0, 1.5);
  StartBox->setDecimals(4);
  StartBox->setSingleStep(0.01);
  StartBox->setValue(0.3);
  StepsShownBox = new QSpinBox(this);
  StepsShownBox->setRange(2, 1000);
  StepsShownBox->setValue(50);
  SecondIterate = new QCheckBox(QStringLiteral("f∘f"), this);
  ThirdIterate = new QCheckBox(QStringLiteral("f∘f∘f"), this);
  auto* orbitRow = new QHBoxLayout;
  orbitRow->addWidget(new QLabel(QStringLiteral("Startwert p₀:"), this));
  orbitRow->addWidget(StartBox);
  orbitRow->addWidget(new QLabel(QStringLiteral("Schritte:"), this));
  orbitRow->addWidget(StepsShownBox);
  orbitRow->addWidget(SecondIterate);
  orbitRow->addWidget(ThirdIterate);
  orbitRow->addStretch();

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
  PitchBox->addItems({QStringLiteral("linear"), QStringLiteral("Halbtöne"), QStringLiteral("Dur-Tonleiter")});
  PureSound = new QCheckBox(QStringLiteral("Reiner Klang"), sound);
  PureSound->setToolTip(QStringLiteral("Jede Schwingung in durchgehender Phase, ohne Nebentöne"));
  auto* soundRow = new QHBoxLayout(sound);
  soundRow->addWidget(new QLabel(QStringLiteral("Tempo:"), sound));
  soundRow->addWidget(TempoBox);
  soundRow->addWidget(new QLabel(QStringLiteral("Wellenform:"), sound));
  soundRow->addWidget(WaveformBox);
  soundRow->addWidget(new QLabel(QStringLiteral("Tonhöhe:"), sound));
  soundRow->addWidget(PitchBox);
  soundRow->addWidget(PureSound);
  soundRow->addStretch();

  SaveImage = new QAction(QStringLiteral("&Bild speichern…"), this);
  SaveMelody = new QAction(QStringLiteral("&Melodie speichern…"), this);
  SaveOrbit = new QAction(QStringLiteral("B&ahn speichern…"), this);
  auto* exportRow = new QHBoxLayout;
  for (QAction* action : {SaveImage, SaveMelody, SaveOrbit}) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    exportRow->addWidget(button);
  }
  exportRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(views, 1);
  layout->addLayout(orbitRow);
  layout->addLayout(analysisRow);
  layout->addWidget(sound);
  layout->addLayout(exportRow);

  connect(StartBox, &QDoubleSpinBox::valueChanged, this, [this](double p0) {
    Restart();
    Analyse();
    emit StartChanged(p0);
  });
  connect(StepsShownBox, &QSpinBox::valueChanged, this, &TOrbitPanel::ShowTrace);
  connect(SecondIterate, &QCheckBox::toggled, this, &TOrbitPanel::ShowTrace);
  connect(ThirdIterate, &QCheckBox::toggled, this, &TOrbitPanel::ShowTrace);
  connect(TempoBox, &QSpinBox::valueChanged, this, &TOrbitPanel::TempoChanged);
  connect(SaveImage, &QAction::triggered, this, &TOrbitPanel::SaveImageClick);
  connect(SaveMelody, &QAction::triggered, this, &TOrbitPanel::SaveMelodyClick);
  connect(SaveOrbit, &QAction::triggered, this, &TOrbitPanel::SaveOrbitClick);
  SelectK(std::nullopt);
}

void TOrbitPanel::SelectK(std::optional<double> k) {
  FK = k;
  // Only start values whose orbit stays bounded.
  const QSignalBlocker quiet(StartBox);
  StartBox->setMaximum(k ? std::min(1.5, LargestBoundedStart(*k)) : 1.5);
  SaveMelody->setEnabled(k.has_value());
  SaveOrbit->setEnabled(k.has_value());
  Restart();
  Analyse();
}

void TOrbitPanel::Restart() {
  FP = StartBox->value();
  FTrace = TOrbitTrace{FK.value_or(0), {}, true};
  ShowTrace();
}

std::optional<double> TOrbitPanel::Step() {
  if (!FK) return std::nullopt;
  const double shown = FP;
  Follow(shown);
  return shown;
}

void TOrbitPanel::Follow(double shown) {
  if (!FK) return;
  FTrace.shown.push_back(shown);
  // Keep one more than shown: the staircase's first step needs where it came from.
  while (FTrace.shown.size() > size_t(StepsShownBox->maximum()) + 1) {
    FTrace.shown.pop_front();
    FTrace.fromStart = false;
  }
  FP = diagram::Verhulst(*FK, shown);
  ShowTrace();
}

void TOrbitPanel::ShowTrace() {
  TOrbitTrace last = FTrace;
  const size_t m = size_t(StepsShownBox->value());
  while (last.shown.size() > m + 1) {
    last.shown.pop_front();
    last.fromStart = false;
  }
  Cobweb->Show(last, SecondIterate->isChecked(), ThirdIterate->isChecked());
  if (last.shown.size() > m) last.shown.pop_front();
  TimeSeries->Show(last, int(m));
}

void TOrbitPanel::Analyse() {
  if (!FK) {
    PeriodLabel->setText(QStringLiteral("Kein k gewählt"));
    LyapunovLabel->clear();
    return;
  }
  const TOrbitAnalysis analysis = AnalyseOrbit(*FK, StartBox->value(), AnalysisTransient, AnalysisSteps);
  PeriodLabel->setText(PeriodText(analysis));
  LyapunovLabel->setText(LyapunovText(analysis, diagram::UserDecimalSeparator()));
}

QString TOrbitPanel::PeriodText(const TOrbitAnalysis& analysis) {
  if (analysis.escaped) return QStringLiteral("Die Bahn läuft ins Unendliche");
  if (analysis.period == 0) return QStringLiteral("keine Periode bis %1").arg(MaxPeriod);
  return QStringLiteral("Periode %1").arg(analysis.period);
}

QString TOrbitPanel::LyapunovText(const TOrbitAnalysis& analysis, QChar decimalSeparator) {
  if (analysis.escaped) return {};
  const double lambda = analysis.lyapunov;
  if (std::isinf(lambda)) return QStringLiteral("λ = −∞ (stabil)");  // a superstable cycle
  QString number = diagram::UserFixed(std::fabs(lambda), 3, decimalSeparator);
  // What rounds to zero is neither: the orbit sits at a bifurcation.
  const bool zero = std::fabs(lambda) < 0.0005;
  if (lambda < 0 && !zero) number.prepend(QChar(0x2212));
  const QString word = zero ? QStringLiteral("neutral") : lambda < 0 ? QStringLiteral("stabil") : QStringLiteral("chaotisch");
  return QStringLiteral("λ = %1 (%2)").arg(number, word);
}

TMelody TOrbitPanel::Melody() const {
  TMelody melody;
  melody.tempo = TempoBox->value();
  melody.waveform = Waveforms[std::max(0, WaveformBox->currentIndex())];
  melody.pitch = Pitches[std::max(0, PitchBox->currentIndex())];
  melody.continuous = PureSound->isChecked();
  return melody;
}

void TOrbitPanel::ApplyTone(tonegen::TToneGen& tone, double p) const {
  const TMelody melody = Melody();
  tone.SetDuration(int16_t(ToneMilliseconds(melody.tempo)));
  tone.SetWaveform(melody.waveform);
  tone.SetContinuous(melody.continuous);
  tone.SetFrequency(ToneFrequency(p, melody.pitch));
}

void TOrbitPanel::SetView(const TDensityView& view, QSize pixels) {
  FView = view;
  FViewPixels = pixels;
}

std::optional<QString> TOrbitPanel::SaveMelodyTo(const QString& path, int steps) const {
  if (!FK) return QStringLiteral("Kein k gewählt.");
  // The next steps, from the one the cursor shows next.
  std::vector<double> ps = OrbitSteps(*FK, FP, steps);
  ps.pop_back();
  return WriteMelodyFile(path, ps, Melody());
}

std::optional<QString> TOrbitPanel::SaveOrbitTo(const QString& path, int steps) const {
  if (!FK) return QStringLiteral("Kein k gewählt.");
  return WriteOrbitCsv(path, OrbitSteps(*FK, StartBox->value(), steps));
}

std::optional<QString> TOrbitPanel::SaveImageTo(const QString& path, QSize size) {
  TDensitySettings settings;
  settings.Width = size.width();
  settings.Height = size.height();
  TDensityRender render(TWorkPool::Shared(), FView, settings);
  QProgressDialog progress(QStringLiteral("Das Bild wird berechnet …"), QStringLiteral("Abbrechen"), 0,
                           render.Blocks(), this);
  progress.setWindowTitle(QStringLiteral("Bild speichern"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    progress.setValue(render.BlocksReady());
    if (render.Finished() || progress.wasCanceled()) loop.quit();
  });
  poll.start(30);
  if (!render.Finished()) loop.exec();
  if (!render.Finished()) {
    render.Cancel();
    return QString();
  }
  progress.reset();
  const std::string reason = WriteGreyImage(path.toStdString(), size.width(), size.height(), render.Pixels());
  if (reason.empty()) return std::nullopt;
  return QString::fromStdString(reason);
}

void TOrbitPanel::Report(const QString& title, const QString& path, const std::optional<QString>& reason) {
  if (!reason || reason->isEmpty()) return;
  QMessageBox::warning(this, title,
                       QStringLiteral("„%1“ konnte nicht gespeichert werden:\n%2").arg(QFileInfo(path).fileName(), *reason));
}

namespace {

// The file the user chose, with the suffix added when there was none.
QString AskFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix) {
  QString path = QFileDialog::getSaveFileName(parent, title, QString(), filter);
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

}  // namespace

void TOrbitPanel::SaveImageClick() {
  const auto size = AskImageSize(this, FViewPixels);
  if (!size) return;
  const QString path = AskFile(this, QStringLiteral("Bild speichern"), QStringLiteral("PNG-Bilder (*.png)"),
                               QStringLiteral("png"));
  if (!path.isEmpty()) Report(QStringLiteral("Bild speichern"), path, SaveImageTo(path, *size));
}

void TOrbitPanel::SaveMelodyClick() {
  bool ok = false;
  const int steps = QInputDialog::getInt(this, QStringLiteral("Melodie speichern"),
                                         QStringLiteral("Wie viele Schritte soll die Melodie umfassen?"), 20, 1,
                                         int(std::min<int64_t>(MaxMelodySteps(Tempo()), 100000)), 1, &ok);
  if (!ok) return;
  const QString path = AskFile(this, QStringLiteral("Melodie speichern"), QStringLiteral("WAV-Dateien (*.wav)"),
                               QStringLiteral("wav"));
  if (!path.isEmpty()) Report(QStringLiteral("Melodie speichern"), path, SaveMelodyTo(path, steps));
}

void TOrbitPanel::SaveOrbitClick() {
  bool ok = false;
  const int steps = QInputDialog::getInt(this, QStringLiteral("Bahn speichern"),
                                         QStringLiteral("Wie viele Schritte ab dem Startwert?"), 1000, 1, 10000000, 1,
                                         &ok);
  if (!ok) return;
  const QString path = AskFile(this, QStringLiteral("Bahn speichern"), QStringLiteral("CSV-Dateien (*.csv)"),
                               QStringLiteral("csv"));
  if (!path.isEmpty()) Report(QStringLiteral("Bahn speichern"), path, SaveOrbitTo(path, steps));
}

std::optional<QSize> AskImageSize(QWidget* parent, QSize viewSize) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Bildgröße"));
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  for (QSpinBox* box : {width, height}) {
    box->setRange(1, LargestSide);
    box->setSuffix(QStringLiteral(" Pixel"));
  }
  width->setValue(viewSize.width());
  height->setValue(viewSize.height());
  auto* form = new QFormLayout(&dialog);
  form->addRow(new QLabel(QStringLiteral("Das Bild wird in dieser Größe neu berechnet."), &dialog));
  form->addRow(QStringLiteral("Breite:"), width);
  form->addRow(QStringLiteral("Höhe:"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}
