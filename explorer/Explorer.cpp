#include "explorer/Explorer.h"

#include <QHideEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "diagram/Verhulst.h"
#include "explorer/ExplorerOrbit.h"
#include "ui/ProgramIcon.h"
#include "ui/ProgramTone.h"

using namespace density;


namespace {

// A range [a, b] within [min, max] and at least `least` wide, moved rather than cut.
void KeepWithin(double& a, double& b, double min, double max, double least, bool& smallest) {
  if (!(b - a >= least)) {  // NaN too
    const double middle = std::isfinite(a + b) ? (a + b) / 2 : (min + max) / 2;
    a = middle - least / 2;
    b = middle + least / 2;
    smallest = true;
  }
  if (b - a >= max - min) {
    a = min;
    b = max;
    return;
  }
  if (a < min) b += min - a, a = min;
  if (b > max) a -= b - max, b = max;
  a = std::max(a, min);  // rounding of the shifts
}

}  // namespace

TExplorerForm::TExplorerForm(QWidget* parent) : QMainWindow(parent), TComponent(nullptr) {
  setWindowTitle(QStringLiteral("Zweigant – Erkunden"));
  setWindowIcon(ProgramIcon());
  // A window of its own beside its owner, which alone ends the program when closed.
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 640);

  Plot = new TExplorerPlot(this);
  Splitter = new QSplitter(Qt::Vertical, this);
  Splitter->addWidget(Plot);
  Splitter->setChildrenCollapsible(false);
  setCentralWidget(Splitter);

  Zurueck = new QAction(QStringLiteral("&Zurück"), this);
  Zurueck->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)});
  Zurueck->setEnabled(false);
  Gesamtbild = new QAction(QStringLiteral("&Gesamtbild"), this);
  Gesamtbild->setShortcut(QKeySequence(Qt::Key_Home));
  AuswahlAufheben = new QAction(QStringLiteral("&Auswahl aufheben"), this);
  AuswahlAufheben->setShortcut(QKeySequence(Qt::Key_Escape));
  AuswahlAufheben->setEnabled(false);
  QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  ansicht->addAction(Zurueck);
  ansicht->addAction(Gesamtbild);
  ansicht->addSeparator();
  ansicht->addAction(AuswahlAufheben);
  QToolBar* tools = addToolBar(QStringLiteral("Ansicht"));
  tools->setMovable(false);
  tools->addAction(Zurueck);
  tools->addAction(Gesamtbild);

  ViewText = new QLabel(this);
  SelectionText = new QLabel(this);
  NoteText = new QLabel(this);
  Progress = new QProgressBar(this);
  Progress->setRange(0, 1000);
  Progress->setMaximumWidth(120);
  Progress->setTextVisible(false);
  for (QLabel* label : {ViewText, SelectionText}) label->setContentsMargins(4, 0, 12, 0);
  statusBar()->addWidget(ViewText);
  statusBar()->addWidget(SelectionText);
  statusBar()->addWidget(NoteText, 1);
  statusBar()->addPermanentWidget(Progress);

  FPitch.SetDiagramParameters();
  ToneGen1 = new tonegen::TToneGen(this);
  ReadProgramTone(*ToneGen1);
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  // A coarse timer may be off by 5 % of its interval; the rhythm of the tones is heard.
  Timer1->setTimerType(Qt::PreciseTimer);

  connect(Zurueck, &QAction::triggered, this, &TExplorerForm::ZurueckClick);
  connect(Gesamtbild, &QAction::triggered, this, &TExplorerForm::GesamtbildClick);
  connect(AuswahlAufheben, &QAction::triggered, this, &TExplorerForm::ClearSelection);
  connect(Timer1, &QTimer::timeout, this, &TExplorerForm::Timer1Timer);
  connect(Plot, &TExplorerPlot::ViewRequested, this, &TExplorerForm::SetView);
  connect(Plot, &TExplorerPlot::KClicked, this, &TExplorerForm::SelectK);
  connect(Plot, &TExplorerPlot::RenderProgress, this, [this](int perMille, bool done) {
    Progress->setValue(perMille);
    Progress->setVisible(!done);
  });
  ShowViewText();
  ShowSelectionText();
  AttachOrbitPanel(*this);
  Plot->setFocus();
}

TExplorerForm::~TExplorerForm() = default;

void TExplorerForm::AddPanel(QWidget* panel) { Splitter->addWidget(panel); }

void TExplorerForm::SetView(TDensityView view, bool remember) {
  bool smallest = false;
  KeepWithin(view.K0, view.K1, KMin, KMax, SmallestWidth, smallest);
  KeepWithin(view.P0, view.P1, PMin, PMax, SmallestWidth, smallest);
  NoteText->setText(smallest ? QStringLiteral("Kleinste Ansicht erreicht: 1e-10 breit in k und p") : QString());
  if (view == View()) return;
  if (remember) FHistory.push_back(View());
  Zurueck->setEnabled(!FHistory.empty());
  Plot->SetView(view);
  ShowViewText();
  ShowSelectionText();
  emit ViewChanged(view);
}

void TExplorerForm::ZurueckClick() {
  if (FHistory.empty()) return;
  const TDensityView previous = FHistory.back();
  FHistory.pop_back();
  SetView(previous, false);
  Zurueck->setEnabled(!FHistory.empty());
}

void TExplorerForm::GesamtbildClick() { SetView(WholeView, true); }

int TExplorerForm::KDigits() const {
  // Enough decimals to tell one device pixel column from the next.
  const double perColumn = (View().K1 - View().K0) / std::max(1, Plot->DevicePictureSize().width());
  return std::clamp(static_cast<int>(std::ceil(-std::log10(perColumn))) + 1, 2, 16);
}

void TExplorerForm::ShowViewText() {
  const TDensityView& v = View();
  const int kDigits = KDigits();
  const double perRow = (v.P1 - v.P0) / std::max(1, Plot->DevicePictureSize().height());
  const int pDigits = std::clamp(static_cast<int>(std::ceil(-std::log10(perRow))) + 1, 2, 16);
  ViewText->setText(QStringLiteral("Ansicht: k %1 … %2, p %3 … %4")
                        .arg(diagram::UserFixed(v.K0, kDigits), diagram::UserFixed(v.K1, kDigits),
                             diagram::UserFixed(v.P0, pDigits), diagram::UserFixed(v.P1, pDigits)));
}

void TExplorerForm::ShowSelectionText() {
  if (!HasSelection()) {
    SelectionText->setText(QStringLiteral("Klick ins Bild wählt ein k"));
    return;
  }
  SelectionText->setText(QStringLiteral("Auswahl: k = %1, p = %2")
                             .arg(diagram::UserFixed(FSelectedK, KDigits()), diagram::UserFixed(FPCurrent, 4)));
}

void TExplorerForm::SelectK(double k) {
  FSelectedK = std::clamp(k, KMin, KMax);
  emit SelectionChanged(true, FSelectedK);  // the panel bounds the start value for this k
  FPCurrent = StartValue ? StartValue() : StartP;
  AuswahlAufheben->setEnabled(true);
  Plot->SetMarks(FSelectedK, NAN);
  ShowSelectionText();
  Timer1->start();
}

void TExplorerForm::ClearSelection() {
  const bool had = HasSelection();
  FSelectedK = NAN;
  Timer1->stop();
  AuswahlAufheben->setEnabled(false);
  Plot->SetMarks(NAN, NAN);
  ShowSelectionText();
  if (had) emit SelectionChanged(false, NAN);
}

void TExplorerForm::Timer1Timer() {
  if (!HasSelection()) return;
  // As in the main window: the cross and the tone show p, then p takes its step.
  Plot->SetMarks(FSelectedK, FPCurrent);
  ShowSelectionText();
  if (VolumeSource) {
    ToneGen1->SetLeftVolume(VolumeSource->LeftVolume());
    ToneGen1->SetRightVolume(VolumeSource->RightVolume());
  }
  ToneGen1->SetFrequency(static_cast<int16_t>(FPitch.ToneFrequency(FPCurrent)));
  if (ShapeTone) ShapeTone(*ToneGen1, FPCurrent);
  if (!SoundAllowed || SoundAllowed()) ToneGen1->PlayADSR();
  emit OrbitStepped(FSelectedK, FPCurrent);
  FPCurrent = diagram::Verhulst(FSelectedK, FPCurrent);
}

void TExplorerForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Closing gives the sound back to the main window.
  if (!event->spontaneous()) ClearSelection();
}
