#pragma once
// The explorer window "Zweigant – Erkunden": the density picture of a view
// that the user zooms and pans, with a history; under it the λ(k) strip; beside
// it the orbit panel. A selected k's orbit is stepped and heard as in the main
// window; its owner is Orbit, which the picture, the panel and the status bar
// follow.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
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

class TSceneTextDialog;
class TClassroom;

class TExplorerForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TExplorerForm(QWidget* parent = nullptr);
  ~TExplorerForm() override;
  // The smallest window: the picture, the panel's narrowest and the status texts with the progress bar.
  static constexpr int MinimumWidth = 920, MinimumHeight = 560;

  TSelectedOrbit* Orbit;
  TExplorerPlot* Plot;
  TLyapunovStrip* Strip;
  TOrbitPanel* Panel;
  QAction* BackAction;
  QAction* ForwardAction;
  QAction* WholeViewAction;
  QAction* ClearSelectionAction;
  QAction* SaveImageAction;
  // The stepping of the orbit: play or pause, one step, again from p₀.
  QAction* PlayAction;
  QAction* StepAction;
  QAction* RestartAction;
  QAction* LandmarkAction;  // the landmark sound on or off
  QAction* DescribeAction;  // the text alternative
  QAction* CloseAction;
  // The selected k, typed in the user's number format; Enter selects it.
  QLineEdit* KField;
  QLabel* ViewText;
  QLabel* SelectionText;
  QLabel* PointerText;
  QLabel* NoteText;
  QProgressBar* Progress;
  TClassroom* Classroom;  // figures, the view text, landmarks, projector, language

  const density::TDensityView& View() const { return Plot->View(); }
  // Shows view (kept within the limits); remember puts the current one on the history.
  void SetView(density::TDensityView view, bool remember = true);
  int HistoryDepth() const { return static_cast<int>(FHistory.size()); }
  int FutureDepth() const { return static_cast<int>(FFuture.size()); }
  // The text alternative of what is on screen, in German.
  QString SceneDescription() const;
  TSceneTextDialog* SceneDialog() const { return FSceneDialog; }

  bool HasSelection() const { return Orbit->HasK(); }
  double SelectedK() const { return Orbit->K(); }
  // The p the cross shows.
  double CurrentP() const { return Orbit->ShownP(); }

  // "Bild speichern…" without its dialogs: the picture on screen, rendered
  // afresh at size, written off the window's thread. Null when the format of
  // path is not known (then *reason says so, in German).
  TImageExport* StartImageExport(const QString& path, QSize size, QString* reason);
  TImageExport* RunningExport() const { return FExport; }

  // The status texts anew, in the language now chosen.
  void ShowTexts();

 public slots:
  void Back();
  void Forward();
  void ShowWholeView();
  // The k field's text, selected (a k outside the view moves the view to it).
  void EnterK();
  // The selection moved by columns of the picture's device pixels; the centre
  // is selected first when nothing is.
  void StepK(double columns);
  // The view zoomed by factor around the selected k, or the centre when it is not in view.
  void Zoom(double factor);
  void Describe();
  void SelectK(double k);
  void ClearSelection();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowViewText();
  void ShowSelectionText();
  void ShowK();
  void ShowPlaying();
  void AlignStrip();
  // Moves the view, at its width, so that k lies in it.
  void Follow(double k);
  void SaveImageClick();
  int KDigits() const;
  int PDigits() const;

  std::vector<density::TDensityView> FHistory, FFuture;
  TSceneTextDialog* FSceneDialog = nullptr;
  QWidget* FStripRow;
  QPointer<TImageExport> FExport;
};
