#pragma once
// The explorer window "Zweigant – Erkunden": the density picture of a view
// that the user zooms and pans, with a history, and a selected k whose orbit
// is stepped twice a second with the green cross and heard, as in the main
// window. Under the picture is room for panels of other widgets (AddPanel);
// they follow the explorer through its signals.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QSplitter>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

#include "diagram/Diagram.h"
#include "density/Density.h"
#include "platform/component.h"
#include "tonegen/ToneGen.h"
#include "explorer/ExplorerPlot.h"

class TExplorerForm : public QMainWindow, public platform::TComponent {
  Q_OBJECT
 public:
  explicit TExplorerForm(QWidget* parent = nullptr);
  ~TExplorerForm() override;

  TExplorerPlot* Plot = nullptr;
  QSplitter* Splitter = nullptr;  // the picture first, then the panels
  QAction* Zurueck = nullptr;
  QAction* Gesamtbild = nullptr;
  QAction* AuswahlAufheben = nullptr;
  QTimer* Timer1 = nullptr;
  tonegen::TToneGen* ToneGen1 = nullptr;
  QLabel* ViewText = nullptr;
  QLabel* SelectionText = nullptr;
  QLabel* NoteText = nullptr;
  QProgressBar* Progress = nullptr;

  // A panel under the picture, in the splitter.
  void AddPanel(QWidget* panel);

  const density::TDensityView& View() const { return Plot->View(); }
  // Shows view (kept within the limits); remember puts the current one on the history.
  void SetView(density::TDensityView view, bool remember = true);
  int HistoryDepth() const { return static_cast<int>(FHistory.size()); }

  bool HasSelection() const { return std::isfinite(FSelectedK); }
  double SelectedK() const { return FSelectedK; }
  double CurrentP() const { return FPCurrent; }

  // Whether a tone may sound (the main window's "Ton aus"); always when unset.
  std::function<bool()> SoundAllowed;
  // The tone generator whose volume the explorer's tones follow.
  const tonegen::TToneGen* VolumeSource = nullptr;
  // The orbit panel's start value and sound for p, when it is there.
  std::function<double()> StartValue;
  std::function<void(tonegen::TToneGen&, double p)> ShapeTone;

 signals:
  void ViewChanged(const density::TDensityView& view);
  // A k was selected (true) or the selection cleared (false).
  void SelectionChanged(bool selected, double k);
  // One step of the selected orbit: the p the cross shows, before the step.
  void OrbitStepped(double k, double p);

 public slots:
  void ZurueckClick();
  void GesamtbildClick();
  void SelectK(double k);
  void ClearSelection();
  void Timer1Timer();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowViewText();
  void ShowSelectionText();
  int KDigits() const;

  std::vector<density::TDensityView> FHistory;
  double FSelectedK = NAN;
  double FPCurrent = density::StartP;
  diagram::TVerhulstDiagram FPitch;  // the main window's mapping of p to pitch
};
