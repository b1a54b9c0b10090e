#include "program/ProgramWindows.h"

#include "explorer/Explorer.h"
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
  }
  FExplorer->show();
  FExplorer->raise();
  FExplorer->activateWindow();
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
