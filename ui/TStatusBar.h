#pragma once
// A status bar with panels side by side from its left end: every panel but
// the last has a fixed width, the last one runs to the right end of the bar.
// The panels are placed here, not by the bar's own layout, which would put
// margins and spacing between them.

#include <QLabel>
#include <QStatusBar>
#include <vector>

class TStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* parent = nullptr);

  void AddPanel(int width);  // width < 0: the last panel, filling the rest
  QString PanelText(int index) const { return FPanels.at(index)->text(); }
  void SetPanelText(int index, const QString& text) { FPanels.at(index)->setText(text); }
  QLabel* Panel(int index) const { return FPanels.at(index); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlacePanels();

  std::vector<QLabel*> FPanels;
  std::vector<int> FWidths;
};
