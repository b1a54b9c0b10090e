#pragma once
// The program's windows as the program starts them: the main window Form1
// (its creation reads the tone generator's stored settings and runs
// FormCreate), then the three dialogs, hidden: AboutBox, OKRightDlg,
// EinstellungenDlg. The globals that name them are set here and cleared here.

#include <memory>
#include <optional>

#include "program/RememberedSettings.h"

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
  // Opens the explorer at a view text's state.
  void OpenExplorerAt(const viewstate::TViewState& state);

  // What the last run remembered: the explorer takes it when it opens. The
  // language chosen in its "Sprache" menu is used at once and kept here.
  void Remember(const TRemembered& remembered) { FRemembered = remembered; }
  // What to remember of this run: the explorer's geometry and options, once opened.
  TRemembered Remembered() const;

 private:
  std::unique_ptr<TForm1> FForm;
  void ExplorerLost();
  void PlaceExplorer();

  QPointer<TExplorerForm> FExplorer;  // the main window's child
  std::unique_ptr<TWindowLossWatch> FExplorerLoss;
  TRemembered FRemembered;
};
