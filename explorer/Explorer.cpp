/*
 * Builds the explorer window: the density picture above the Lyapunov strip in a splitter, the
 * orbit panel in a scrolling dock, menus, a toolbar with a k field and a status bar. Every change
 * of view goes through SetView. SetView keeps the ranges within the limits and keeps the back and
 * forward stacks, then passes the view to the picture, strip, orbit pitch range and status texts.
 * The selected k and its orbit belong to TSelectedOrbit; the window asks it to select, step or
 * clear, and redraws marks and texts when it signals. Image export runs one job at a time, held in
 * FExport, with a progress dialog that can cancel it.
 */
#include "explorer/Explorer.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "diagram/Verhulst.h"
#include "explorer/Classroom.h"
#include "explorer/ExplorerWords.h"
#include "explorer/ImageExport.h"
#include "explorer/SaveDialogs.h"
#include "explorer/SceneTextDialog.h"
#include "ui/ProgramIcon.h"

using namespace density;

namespace {

// A range [a, b] within [min, max] and at least `least` wide, moved rather
// than cut. A range asked narrower than that while the shown one [shownA,
// shownB] is already at the least width stays as it is: zooming in at the
// limit changes nothing.
void KeepWithin(double& a, double& b, double min, double max, double least, double shownA, double shownB,
                bool& smallest) {
  // E.g. with least 1e-10 and a request 1e-11 wide, a shown range already 1e-10 wide is kept;
  // otherwise the request is widened to 1e-10 about its middle.
  if (!(b - a >= least)) {  // NaN too
    smallest = true;
    // The small tolerance accepts a shown width that differs from least only by the rounding of an
    // earlier middle ± least/2.
    if (shownB - shownA <= least * (1 + 1e-6)) {
      a = shownA;
      b = shownB;
      return;
    }
    // An infinite or NaN sum leaves no middle to keep, so the range is centred in the limits
    // instead.
    const double middle = std::isfinite(a + b) ? (a + b) / 2 : (min + max) / 2;
    a = middle - least / 2;
    b = middle + least / 2;
  }
  // A range as wide as the limits or wider becomes exactly the limits.
  if (b - a >= max - min) {
    a = min;
    b = max;
    return;
  }
  // Shifted with its width kept: with limits 0 … 3, [-0.5, 1] becomes [0, 1.5] and [2.5, 3.4]
  // becomes [2.1, 3].
  if (a < min) b += min - a, a = min;
  if (b > max) a -= b - max, b = max;
  a = std::max(a, min);  // rounding of the shifts
}

}  // namespace

TExplorerForm::TExplorerForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Zweigant – Erkunden"));
  setWindowIcon(ProgramIcon());
  // A window of its own beside its owner, which alone ends the program when closed.
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 640);

  // The orbit comes first: the panel below is built on it, and the connections further down need
  // it.
  Orbit = new TSelectedOrbit(this);
  Plot = new TExplorerPlot(this);
  // The strip's columns lie under the picture's columns (AlignStrip).
  FStripRow = new QWidget(this);
  auto* stripLayout = new QHBoxLayout(FStripRow);
  Strip = new TLyapunovStrip(FStripRow);
  Strip->setToolTip(QStringLiteral("Lyapunov-Exponent λ(k): rot chaotisch, blau stabil"));
  Strip->setAccessibleName(QStringLiteral("λ-Streifen"));
  Strip->setAccessibleDescription(Strip->toolTip());
  stripLayout->addWidget(Strip);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(Plot);
  splitter->addWidget(FStripRow);
  splitter->setChildrenCollapsible(false);
  // The picture takes all extra height; the strip keeps its own.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  setCentralWidget(splitter);

  Panel = new TOrbitPanel(*Orbit);
  auto* dock = new QDockWidget(QStringLiteral("Bahn"), this);
  dock->setObjectName(QStringLiteral("OrbitDock"));
  // Only movable: the dock can be neither closed nor floated, so the panel stays in the window.
  dock->setFeatures(QDockWidget::DockWidgetMovable);
  // However small the window, the panel keeps the room of its texts and scrolls.
  auto* panelScroll = new QScrollArea(dock);
  panelScroll->setObjectName(QStringLiteral("OrbitPanelScroll"));
  panelScroll->setWidget(Panel);
  panelScroll->setWidgetResizable(true);
  panelScroll->setFrameShape(QFrame::NoFrame);
  panelScroll->setAccessibleName(QStringLiteral("Bahn"));
  panelScroll->horizontalScrollBar()->setAccessibleName(QStringLiteral("Bahn waagerecht verschieben"));
  panelScroll->verticalScrollBar()->setAccessibleName(QStringLiteral("Bahn senkrecht verschieben"));
  dock->setWidget(panelScroll);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  // Room for the panel beside the picture, as far as the screen has it; never
  // so small that the status texts are cut (the panel scrolls instead).
  QSize size(width() + 480, std::max(height(), 700)), least(MinimumWidth, MinimumHeight);
  if (const QScreen* screen = this->screen()) {
    size = size.boundedTo(screen->availableGeometry().size());
    least = least.boundedTo(screen->availableGeometry().size());
  }
  setMinimumSize(least);
  resize(size);

  BackAction = new QAction(QStringLiteral("&Zurück"), this);
  BackAction->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)});
  BackAction->setEnabled(false);
  ForwardAction = new QAction(QStringLiteral("&Vor"), this);
  ForwardAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  ForwardAction->setEnabled(false);
  WholeViewAction = new QAction(QStringLiteral("&Gesamtbild"), this);
  WholeViewAction->setShortcut(QKeySequence(Qt::Key_Home));
  ClearSelectionAction = new QAction(QStringLiteral("&Auswahl aufheben"), this);
  ClearSelectionAction->setShortcut(QKeySequence(Qt::Key_Escape));
  // Back, Forward and Clear start disabled: there is no history and no selection yet; SetView and
  // SelectionChanged enable them later.
  ClearSelectionAction->setEnabled(false);
  SaveImageAction = new QAction(QStringLiteral("&Bild speichern…"), this);
  DescribeAction = new QAction(QStringLiteral("Bild als &Text…"), this);
  DescribeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  CloseAction = new QAction(QStringLiteral("S&chließen"), this);
  CloseAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  // Space, '.' and '0' are the picture's keys only: elsewhere they type or press.
  PlayAction = new QAction(QStringLiteral("An&halten"), this);
  PlayAction->setShortcut(QKeySequence(Qt::Key_Space));
  StepAction = new QAction(QStringLiteral("&Einzelschritt"), this);
  StepAction->setShortcut(QKeySequence(Qt::Key_Period));
  RestartAction = new QAction(QStringLiteral("&Neu ab p₀"), this);
  RestartAction->setShortcut(QKeySequence(Qt::Key_0));
  for (QAction* action : {PlayAction, StepAction, RestartAction}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    Plot->addAction(action);
  }
  LandmarkAction = new QAction(QStringLiteral("&Orientierungston bei neuer Periode"), this);
  LandmarkAction->setCheckable(true);
  // Starts in step with the orbit's setting; later toggles pass the new state on through
  // SetLandmarksOn.
  LandmarkAction->setChecked(Orbit->LandmarksOn());
  LandmarkAction->setToolTip(QStringLiteral(
      "Ein kurzes Rauschen vor den Tönen, wenn sich beim Schritt mit den Pfeiltasten Periode oder Stabilität ändern"));
  addAction(CloseAction);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  file->addAction(SaveImageAction);
  file->addAction(Panel->SaveMelody);
  file->addAction(Panel->SaveOrbit);
  file->addSeparator();
  file->addAction(CloseAction);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  view->addAction(BackAction);
  view->addAction(ForwardAction);
  view->addAction(WholeViewAction);
  view->addSeparator();
  view->addAction(ClearSelectionAction);
  view->addSeparator();
  view->addAction(DescribeAction);
  QMenu* steps = menuBar()->addMenu(QStringLiteral("&Bahn"));
  steps->addAction(PlayAction);
  steps->addAction(StepAction);
  steps->addAction(RestartAction);
  steps->addSeparator();
  steps->addAction(LandmarkAction);

  KField = new QLineEdit(this);
  KField->setAccessibleName(QStringLiteral("Gewähltes k"));
  KField->setAccessibleDescription(QStringLiteral("k von 0 bis 3 eingeben, Eingabetaste wählt es"));
  KField->setPlaceholderText(QStringLiteral("0 … 3"));
  // The field is no wider than the sample number in the current font.
  KField->setMaximumWidth(KField->fontMetrics().horizontalAdvance(QStringLiteral("0,00000000000000000")));
  auto* kLabel = new QLabel(QStringLiteral("k ="), this);
  kLabel->setBuddy(KField);
  kLabel->setContentsMargins(12, 0, 4, 0);
  QToolBar* tools = addToolBar(QStringLiteral("Ansicht"));
  tools->setMovable(false);
  tools->addAction(BackAction);
  tools->addAction(ForwardAction);
  tools->addAction(WholeViewAction);
  tools->addWidget(kLabel);
  tools->addWidget(KField);
  tools->addAction(PlayAction);
  tools->addAction(StepAction);
  tools->addAction(RestartAction);
  // The button the bar shows for what does not fit in a narrow window.
  if (auto* more = tools->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(QStringLiteral("Weitere Werkzeuge"));
  // Ctrl+K reaches the field from anywhere in the window.
  auto* toKField = new QAction(this);
  toKField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  addAction(toKField);
  connect(toKField, &QAction::triggered, this, [this] {
    KField->setFocus(Qt::ShortcutFocusReason);
    KField->selectAll();
  });

  ViewText = new QLabel(this);
  SelectionText = new QLabel(this);
  PointerText = new QLabel(this);
  NoteText = new QLabel(this);
  Progress = new QProgressBar(this);
  Progress->setRange(0, 1000);
  Progress->setMaximumWidth(120);
  Progress->setTextVisible(false);
  Progress->setAccessibleName(QStringLiteral("Fortschritt des Bildes"));
  statusBar()->setAccessibleName(QStringLiteral("Statusleiste"));
  for (QLabel* label : {ViewText, SelectionText, PointerText}) {
    label->setContentsMargins(4, 0, 12, 0);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);  // never cut; the note gives way
  }
  statusBar()->addWidget(ViewText);
  statusBar()->addWidget(SelectionText);
  statusBar()->addWidget(PointerText);
  statusBar()->addWidget(NoteText, 1);
  statusBar()->addPermanentWidget(Progress);

  connect(BackAction, &QAction::triggered, this, &TExplorerForm::Back);
  connect(ForwardAction, &QAction::triggered, this, &TExplorerForm::Forward);
  connect(CloseAction, &QAction::triggered, this, &QWidget::close);
  connect(DescribeAction, &QAction::triggered, this, &TExplorerForm::Describe);
  // Space flips between playing and standing still; PlayingChanged then brings ShowPlaying to
  // update the action's text.
  connect(PlayAction, &QAction::triggered, this, [this] { Orbit->SetPlaying(!Orbit->Playing()); });
  connect(StepAction, &QAction::triggered, this, [this] {
    Orbit->SetPlaying(false);  // a step of one's own means standing still between them
    Orbit->StepOnce();
  });
  connect(RestartAction, &QAction::triggered, Orbit, &TSelectedOrbit::RestartOrbit);
  connect(LandmarkAction, &QAction::toggled, Orbit, &TSelectedOrbit::SetLandmarksOn);
  connect(Orbit, &TSelectedOrbit::PlayingChanged, this, &TExplorerForm::ShowPlaying);
  connect(KField, &QLineEdit::returnPressed, this, &TExplorerForm::EnterK);
  connect(Plot, &TExplorerPlot::KStepRequested, this, &TExplorerForm::StepK);
  connect(Plot, &TExplorerPlot::ZoomRequested, this, &TExplorerForm::Zoom);
  // The pointer is shown with the same digit counts as the view text.
  connect(Plot, &TExplorerPlot::PointerMoved, this, [this](double k, double p) {
    PointerText->setText(tr("Zeiger: k = %1, p = %2")
                             .arg(diagram::UserFixed(k, KDigits()), diagram::UserFixed(p, PDigits())));
  });
  connect(Plot, &TExplorerPlot::PointerLeft, PointerText, &QLabel::clear);
  connect(WholeViewAction, &QAction::triggered, this, &TExplorerForm::ShowWholeView);
  connect(ClearSelectionAction, &QAction::triggered, this, &TExplorerForm::ClearSelection);
  connect(SaveImageAction, &QAction::triggered, this, &TExplorerForm::SaveImageClick);
  connect(Plot, &TExplorerPlot::ViewRequested, this, &TExplorerForm::SetView);
  connect(Plot, &TExplorerPlot::KClicked, this, &TExplorerForm::SelectK);
  connect(Plot, &TExplorerPlot::Resized, this, &TExplorerForm::AlignStrip);
  // Progress is in thousandths, matching the range 0 … 1000 set above; the bar hides once the
  // rendering is done.
  connect(Plot, &TExplorerPlot::RenderProgress, this, [this](int perMille, bool done) {
    Progress->setValue(perMille);
    Progress->setVisible(!done);
  });
  // The orbit's owner tells; the picture, the strip and the texts show.
  connect(Orbit, &TSelectedOrbit::SelectionChanged, this, [this](bool selected, double k) {
    ClearSelectionAction->setEnabled(selected);
    ShowK();
    Strip->SetSelectedK(selected ? std::optional<double>(k) : std::nullopt);
  });
  connect(Orbit, &TSelectedOrbit::Restarted, this, [this] {
    // After a restart there is no current p yet, so only the k mark (or none) is drawn.
    Plot->SetMarks(Orbit->HasK() ? Orbit->K() : NAN, NAN);
    ShowSelectionText();
  });
  connect(Orbit, &TSelectedOrbit::Stepped, this, [this](double k, double p) {
    Plot->SetMarks(k, p);
    ShowSelectionText();
  });
  // SetView is not called here, so the strip and the texts get their starting state directly.
  Strip->SetRange(View().K0, View().K1);
  ShowViewText();
  ShowSelectionText();
  ShowPlaying();
  // Created last: it looks up the menus by their German titles and retexts the window's children,
  // so all of them must exist by now.
  Classroom = new TClassroom(*this);
  // The picture has focus from the start, so its own keys Space, '.' and '0' work at once.
  Plot->setFocus();
}

void TExplorerForm::ShowTexts() {
  // The texts the window composes itself with tr(), which a change of language does not reach
  // through the fixed-text table.
  ShowViewText();
  ShowSelectionText();
  ShowPlaying();
  Panel->ShowTexts();
  Plot->update();  // its axis titles
}

TExplorerForm::~TExplorerForm() = default;

void TExplorerForm::SetView(TDensityView view, bool remember) {
  // One flag collects both axes, so the note says the limit was reached if either k or p hit it.
  // The note is set or cleared before the early return, so zooming in at the limit still shows it.
  bool smallest = false;
  const TDensityView& shown = View();
  KeepWithin(view.K0, view.K1, KMin, KMax, SmallestWidth, shown.K0, shown.K1, smallest);
  KeepWithin(view.P0, view.P1, PMin, PMax, SmallestWidth, shown.P0, shown.P1, smallest);
  NoteText->setText(smallest ? tr("Kleinste Ansicht erreicht: 1e-10 breit in k und p") : QString());
  // An unchanged view adds no history entry and redraws nothing.
  if (view == View()) return;
  if (remember) {
    // Back and Forward pass remember as false and move the stacks themselves.
    FHistory.push_back(View());
    FFuture.clear();  // a new way forks off
  }
  BackAction->setEnabled(!FHistory.empty());
  ForwardAction->setEnabled(!FFuture.empty());
  Plot->SetView(view);
  Strip->SetRange(view.K0, view.K1);
  Orbit->SetPitchRange(view.P0, view.P1);
  AlignStrip();
  ShowViewText();
  ShowSelectionText();
  ShowK();
}

// Moves the current view onto the forward stack and shows the previous one without remembering it.
// The buttons are set here again because SetView returns early, without touching them, when the
// clamped view equals the current one.
void TExplorerForm::Back() {
  if (FHistory.empty()) return;
  const TDensityView previous = FHistory.back();
  FHistory.pop_back();
  FFuture.push_back(View());
  SetView(previous, false);
  BackAction->setEnabled(!FHistory.empty());
  ForwardAction->setEnabled(true);
}

// The mirror of Back: the current view goes onto the history and the next one is shown.
void TExplorerForm::Forward() {
  if (FFuture.empty()) return;
  const TDensityView next = FFuture.back();
  FFuture.pop_back();
  FHistory.push_back(View());
  SetView(next, false);
  BackAction->setEnabled(true);
  ForwardAction->setEnabled(!FFuture.empty());
}

// A k already in view leaves the view alone. Otherwise the view keeps its width and p range and
// centres on k: with k 2.5 … 3 and k = 2.2 it becomes 1.95 … 2.45, as far as KeepWithin lets it.
void TExplorerForm::Follow(double k) {
  const TDensityView& v = View();
  if (k >= v.K0 && k <= v.K1) return;
  const double half = (v.K1 - v.K0) / 2;
  SetView(TDensityView{k - half, k + half, v.P0, v.P1}, true);
}

void TExplorerForm::EnterK() {
  const auto k = ParseK(KField->text());
  if (!k) {
    // The example 2.83 is written with the user's decimal separator.
    NoteText->setText(tr("k zwischen 0 und 3 eingeben, z. B. %1").arg(diagram::UserFixed(2.83, 2)));
    return;
  }
  NoteText->clear();
  // The view moves first, so the k selected next lies inside it.
  Follow(*k);
  Orbit->Select(*k);
  ShowK();  // the same k again is shown in the field's format too
}

void TExplorerForm::StepK(double columns) {
  const TDensityView& v = View();
  // With no selection, a step selects the middle of the view instead of stepping.
  if (!HasSelection()) {
    Orbit->Select((v.K0 + v.K1) / 2);
    return;
  }
  // One device pixel column in k: a view 1 wide on 1000 columns gives 0.001, so one column step
  // moves k by 0.001; max(1, …) keeps an empty picture from dividing by zero.
  const double column = (v.K1 - v.K0) / std::max(1, Plot->DevicePictureSize().width());
  const double k = std::clamp(SelectedK() + columns * column, KMin, KMax);
  // Follow runs before StepTo, so a step past the edge scrolls the view along.
  Follow(k);
  Orbit->StepTo(k);
}

void TExplorerForm::Zoom(double factor) {
  const TDensityView& v = View();
  // The zoom centre in k is the selected k while it is visible, else the middle; p always zooms
  // about its middle. E.g. k 2 … 3 with k = 2.8 selected and factor 0.5 gives 2.4 … 2.9, keeping
  // 2.8 at the same place on screen.
  const double k = HasSelection() && SelectedK() >= v.K0 && SelectedK() <= v.K1 ? SelectedK() : (v.K0 + v.K1) / 2;
  const double p = (v.P0 + v.P1) / 2;
  SetView(TDensityView{k - (k - v.K0) * factor, k + (v.K1 - k) * factor, p - (p - v.P0) * factor,
                       p + (v.P1 - p) * factor},
          true);
}

QString TExplorerForm::SceneDescription() const {
  return SceneText(View(), KDigits(), PDigits(), HasSelection() ? std::optional<double>(SelectedK()) : std::nullopt,
                   Orbit->Analysis(), diagram::UserDecimalSeparator());
}

void TExplorerForm::Describe() {
  // The dialog is made on first use and reused, each time showing the description of the moment.
  if (!FSceneDialog) FSceneDialog = new TSceneTextDialog(this);
  FSceneDialog->ShowText(SceneDescription());
}

void TExplorerForm::ShowK() {
  if (!HasSelection()) {
    KField->clear();
    return;
  }
  KField->setText(diagram::UserFixed(SelectedK(), KDigits()));
}

void TExplorerForm::ShowPlaying() {
  PlayAction->setText(Orbit->Playing() ? tr("An&halten") : tr("&Weiter"));
  PlayAction->setToolTip(Orbit->Playing() ? tr("Anhalten (Leertaste im Bild)") : tr("Weiter (Leertaste im Bild)"));
  StepAction->setToolTip(tr("Einzelschritt (Punkt im Bild)"));
  RestartAction->setToolTip(tr("Neu ab dem Startwert p₀ (0 im Bild)"));
}

void TExplorerForm::ShowWholeView() { SetView(WholeView, true); }

void TExplorerForm::SelectK(double k) { Orbit->Select(k); }

void TExplorerForm::ClearSelection() { Orbit->Clear(); }

void TExplorerForm::AlignStrip() {
  const QRect picture = Plot->PictureRect();
  // The strip row's side margins equal the space left and right of the picture, so the strip spans
  // exactly its columns; right() is the last pixel, hence the -1.
  FStripRow->layout()->setContentsMargins(picture.left(), 0, Plot->width() - picture.right() - 1, 0);
}

int TExplorerForm::PDigits() const {
  const double perRow = (View().P1 - View().P0) / std::max(1, Plot->DevicePictureSize().height());
  // Enough decimals to tell one device pixel row from the next, from 2 to 16.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(perRow))) + 1, 2, 16);
}

int TExplorerForm::KDigits() const {
  // Enough decimals to tell one device pixel column from the next.
  const double perColumn = (View().K1 - View().K0) / std::max(1, Plot->DevicePictureSize().width());
  // E.g. k 2 … 3 over 1000 columns gives 0.001 per column; -log10 gives 3, plus one makes 4
  // decimals.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(perColumn))) + 1, 2, 16);
}

void TExplorerForm::ShowViewText() {
  const TDensityView& v = View();
  const int kDigits = KDigits(), pDigits = PDigits();
  ViewText->setText(tr("Ansicht: k %1 … %2, p %3 … %4")
                        .arg(diagram::UserFixed(v.K0, kDigits), diagram::UserFixed(v.K1, kDigits),
                             diagram::UserFixed(v.P0, pDigits), diagram::UserFixed(v.P1, pDigits)));
}

void TExplorerForm::ShowSelectionText() {
  if (!HasSelection()) {
    SelectionText->setText(tr("Klick ins Bild wählt ein k"));
    return;
  }
  SelectionText->setText(tr("Auswahl: k = %1, p = %2")
                             .arg(diagram::UserFixed(SelectedK(), KDigits()), diagram::UserFixed(CurrentP(), 4)));
}

TImageExport* TExplorerForm::StartImageExport(const QString& path, QSize size, QString* reason) {
  // One export at a time, and none for a path whose format is not recognised; either way no job is
  // returned.
  if (FExport || TImageExport::FormatFor(path, reason).isEmpty()) return nullptr;
  FExport = new TImageExport(View(), size, path, this);
  SaveImageAction->setEnabled(false);
  TImageExport* job = FExport;
  // Connected before the caller's own Finished handler, so the action is enabled again and FExport
  // cleared before a failure is reported. deleteLater keeps the job alive until Finished's other
  // receivers have run.
  connect(job, &TImageExport::Finished, this, [this, job] {
    SaveImageAction->setEnabled(true);
    FExport = nullptr;
    job->deleteLater();
  });
  return job;
}

void TExplorerForm::SaveImageClick() {
  // The size comes first, then the path; cancelling either dialog ends here.
  const auto size = AskImageSize(this, Plot->DevicePictureSize());
  if (!size) return;
  const QString title = tr("Bild speichern");
  const QString path = AskFile(this, title, tr("Bilder (*.png *.jpg *.bmp *.pgm *.ppm)"),
                               QStringLiteral("png"));
  if (path.isEmpty()) return;
  QString reason;
  TImageExport* job = StartImageExport(path, *size, &reason);
  if (!job) {
    ReportSaveFailure(this, title, path, reason);
    return;
  }
  // The dialog only shows the export and cancels it; the window goes on.
  auto* progress = new QProgressDialog(tr("Das Bild wird berechnet …"), tr("Abbrechen"), 0,
                                       job->Blocks(), this);
  progress->setWindowTitle(title);
  // Window-modal, with no automatic close or reset: it stays until Finished closes it, and it
  // deletes itself on closing.
  progress->setWindowModality(Qt::WindowModal);
  progress->setMinimumDuration(0);
  progress->setAutoClose(false);
  progress->setAutoReset(false);
  progress->setAttribute(Qt::WA_DeleteOnClose);
  progress->setValue(0);
  connect(job, &TImageExport::Computed, progress, [progress](int ready, int) { progress->setValue(ready); });
  connect(job, &TImageExport::EncodingStarted, progress, [progress] {
    progress->setLabelText(tr("Das Bild wird gespeichert …"));
    progress->setRange(0, 0);  // the encoder does not say how far it is
  });
  // Cancelling the dialog cancels the job, which still ends through Finished.
  connect(progress, &QProgressDialog::canceled, job, &TImageExport::Cancel);
  // The dialog is closed at every finish, success or not, before the reason is passed on.
  connect(job, &TImageExport::Finished, this, [this, progress, title, path](bool, const QString& reason) {
    progress->close();
    ReportSaveFailure(this, title, path, reason);
  });
}

void TExplorerForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Closing gives the sound back to the main window.
  if (!event->spontaneous()) ClearSelection();
}
