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
    FExplorer->SoundAllowed = [&form] { return form.SoundOn; };
    FExplorer->VolumeSource = form.ToneGen1;
    QObject::connect(FExplorer, &TExplorerForm::SelectionChanged, &form,
                     [&form](bool selected) { form.TonePaused = selected; });
  }
  FExplorer->show();
  FExplorer->raise();
  FExplorer->activateWindow();
}

TProgramWindows::~TProgramWindows() {
  // The dialogs are the main window's children and go with it.
  AboutBox = nullptr;
  OKRightDlg = nullptr;
  EinstellungenDlg = nullptr;
  Form1 = nullptr;
  FExplorer = nullptr;
  FForm.reset();
}
