#pragma once
// The program's windows as the program starts them: the main window Form1
// (its creation reads the tone generator's stored settings and runs
// FormCreate), then the three dialogs, hidden: AboutBox, OKRightDlg,
// EinstellungenDlg. The globals that name them are set here and cleared here.

#include <memory>

#include <QPointer>

#include "explorer/Explorer.h"
#include "program/WindowLoss.h"

class TForm1;

class TProgramWindows {
 public:
  TProgramWindows();
  ~TProgramWindows();
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  TForm1& Form() const { return *FForm; }
  // The explorer, made at its first opening and kept, with its history, until
  // the end or until another program destroys its window; null before.
  TExplorerForm* Explorer() const { return FExplorer; }
  void OpenExplorer();

 private:
  std::unique_ptr<TForm1> FForm;
  void ExplorerLost();
  void PlaceExplorer();

  QPointer<TExplorerForm> FExplorer;  // the main window's child
  std::unique_ptr<TWindowLossWatch> FExplorerLoss;
};
