#pragma once
// The explorer window "Zweigant – Erkunden": the density picture of a view
// that the user zooms and pans, with a history; under it the λ(k) strip; beside
// it the orbit panel. A selected k's orbit is stepped and heard as in the main
// window; its owner is Orbit, which the picture, the panel and the status bar
// follow.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <vector>

#include "density/Density.h"
#include "explorer/ExplorerPlot.h"
#include "explorer/OrbitPanel.h"
#include "explorer/OrbitViews.h"
#include "explorer/SelectedOrbit.h"

#include "explorer/ImageExport.h"

class TExplorerForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TExplorerForm(QWidget* parent = nullptr);
  ~TExplorerForm() override;

  TSelectedOrbit* Orbit;
  TExplorerPlot* Plot;
  TLyapunovStrip* Strip;
  TOrbitPanel* Panel;
  QAction* BackAction;
  QAction* WholeViewAction;
  QAction* ClearSelectionAction;
  QAction* SaveImageAction;
  QLabel* ViewText;
  QLabel* SelectionText;
  QLabel* NoteText;
  QProgressBar* Progress;

  const density::TDensityView& View() const { return Plot->View(); }
  // Shows view (kept within the limits); remember puts the current one on the history.
  void SetView(density::TDensityView view, bool remember = true);
  int HistoryDepth() const { return static_cast<int>(FHistory.size()); }

  bool HasSelection() const { return Orbit->HasK(); }
  double SelectedK() const { return Orbit->K(); }
  // The p the cross shows.
  double CurrentP() const { return Orbit->ShownP(); }

  // "Bild speichern…" without its dialogs: the picture on screen, rendered
  // afresh at size, written off the window's thread. Null when the format of
  // path is not known (then *reason says so, in German).
  TImageExport* StartImageExport(const QString& path, QSize size, QString* reason);
  TImageExport* RunningExport() const { return FExport; }

 public slots:
  void Back();
  void ShowWholeView();
  void SelectK(double k);
  void ClearSelection();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowViewText();
  void ShowSelectionText();
  void AlignStrip();
  void SaveImageClick();
  int KDigits() const;

  std::vector<density::TDensityView> FHistory;
  QWidget* FStripRow;
  QPointer<TImageExport> FExport;
};
