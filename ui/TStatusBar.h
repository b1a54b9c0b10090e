#pragma once
// A status bar with panels: every panel but the last has a fixed width, the
// last one runs to the right end of the bar.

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

 private:
  std::vector<QLabel*> FPanels;
};
