#include "ui/ProgramWindows.h"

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
}

TProgramWindows::~TProgramWindows() {
  // The dialogs are the main window's children and go with it.
  AboutBox = nullptr;
  OKRightDlg = nullptr;
  EinstellungenDlg = nullptr;
  Form1 = nullptr;
  FForm.reset();
}
