#include "program/ProgramWindows.h"

#include <QScreen>

#include "explorer/Classroom.h"
#include "explorer/Explorer.h"
#include "explorer/ExplorerState.h"
#include "explorer/Placement.h"
#include "program/Language.h"
#include "ui/About_u.h"
#include "ui/Einstelllungen.h"
#include "ui/Kurz_u.h"
#include "ui/Unit1.h"

TProgramWindows::TProgramWindows() : FForm(std::make_unique<TForm1>()) {
  Form1 = FForm.get();
  // The settings dialog reads Form1's tone generator when it is created.
  AboutBox = new TAboutBox(FForm.get());
  OKRightDlg = new TOKRightDlg(FForm.get());
  EinstellungenDlg = new TEinstellungenDlg(FForm.get());
  FForm->OpenExplorer = [this] { OpenExplorer(); };
}

void TProgramWindows::OpenExplorer() {
  TForm1& form = *FForm;
  if (!FExplorer) {
    FExplorer = new TExplorerForm(&form);
    FExplorer->Orbit->SoundAllowed = [&form] { return form.SoundOn; };
    FExplorer->Orbit->VolumeSource = form.ToneGen1;
    QObject::connect(FExplorer->Orbit, &TSelectedOrbit::SelectionChanged, &form,
                     [&form](bool selected) { form.TonePaused = selected; });
    FExplorerLoss = std::make_unique<TWindowLossWatch>(FExplorer.data(), [this] { ExplorerLost(); });
    // Where it stood last time, else beside the main window.
    if (FRemembered.Geometry)
      FExplorer->restoreGeometry(*FRemembered.Geometry);
    else
      PlaceExplorer();
    if (FRemembered.Options) ApplyPanelOptions(*FExplorer, *FRemembered.Options);
    // One language for both windows, chosen in the explorer, kept for the next run.
    FExplorer->Classroom->ShowLanguage(LanguageCode(CurrentLanguage()));
    QObject::connect(FExplorer->Classroom, &TClassroom::LanguageChosen, FExplorer, [this](const QString& code) {
      if (const auto language = LanguageFromCode(code)) {
        UseLanguage(*language);
        FRemembered.Language = *language;
      }
    });
  }
  FExplorer->show();
  FExplorer->raise();
  FExplorer->activateWindow();
}

// Beside the main window, covering it as little as its screen allows. The
// explorer's frame is not known before it is shown: the main window's tells
// how wide the window manager's borders are.
void TProgramWindows::PlaceExplorer() {
  const TForm1& form = *FForm;
  const QScreen* screen = form.screen();
  if (!screen) return;
  const QRect ownerFrame = form.frameGeometry(), ownerClient = form.geometry();
  const QMargins borders(ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
  const QSize least = FExplorer->minimumSizeHint().expandedTo(FExplorer->minimumSize());
  const QRect frame = FrameBeside(screen->availableGeometry(), ownerFrame,
                                  FExplorer->size().grownBy(borders), least.width() + borders.left() + borders.right());
  FExplorer->resize(frame.size().shrunkBy(borders));
  FExplorer->move(frame.topLeft());
}

void TProgramWindows::ExplorerLost() {
  // As if it were closed: its sound ends and the main window's comes back.
  // The toolkit cannot show a window whose native one is gone, so the next
  // "Erkunden" makes a new explorer.
  FExplorer->ClearSelection();
  FExplorer->deleteLater();
  FExplorer = nullptr;
  // Not here: this runs inside the watch's own event filter.
  std::shared_ptr<TWindowLossWatch> done(FExplorerLoss.release());
  QMetaObject::invokeMethod(FForm.get(), [done] {}, Qt::QueuedConnection);
}

void TProgramWindows::OpenExplorerAt(const viewstate::TViewState& state) {
  OpenExplorer();
  ApplyViewState(*FExplorer, state);
}

TRemembered TProgramWindows::Remembered() const {
  TRemembered remembered = FRemembered;
  if (FExplorer) {
    remembered.Geometry = FExplorer->saveGeometry();
    remembered.Options = ExplorerViewState(*FExplorer);
  }
  return remembered;
}

TProgramWindows::~TProgramWindows() {
  // The dialogs are the main window's children and go with it.
  AboutBox = nullptr;
  OKRightDlg = nullptr;
  EinstellungenDlg = nullptr;
  Form1 = nullptr;
  FExplorerLoss.reset();
  FExplorer = nullptr;
  FForm.reset();
}
