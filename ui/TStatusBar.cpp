#include "ui/TStatusBar.h"

#include <QSizeGrip>

#include <algorithm>

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

void TStatusBar::AddPanel(int width) {
  auto* panel = new QLabel(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setContentsMargins(2, 0, 2, 0);
  FPanels.push_back(panel);
  FWidths.push_back(width);
  PlacePanels();
  panel->show();
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  PlacePanels();
}

void TStatusBar::PlacePanels() {
  // The last panel ends at the size grip, or one pixel short of the bar's end.
  int end = width() - 1;
  if (const auto* grip = findChild<QSizeGrip*>(); grip && grip->isVisible()) end = grip->x();
  // 3 pixels above the panels and 2 below, as the bar's own layout had them.
  const int top = 3, height = std::max(0, this->height() - 5);
  int x = 0;
  for (size_t i = 0; i < FPanels.size(); ++i) {
    const int w = FWidths[i] >= 0 ? FWidths[i] : std::max(0, end - x);
    FPanels[i]->setGeometry(x, top, w, height);
    x += w;
  }
}
