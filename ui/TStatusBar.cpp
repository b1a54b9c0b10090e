#include "ui/TStatusBar.h"

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(true);
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
}

void TStatusBar::AddPanel(int width) {
  auto* panel = new QLabel(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setContentsMargins(2, 0, 2, 0);
  if (width >= 0) {
    panel->setFixedWidth(width);
    addWidget(panel, 0);
  } else {
    addWidget(panel, 1);
  }
  FPanels.push_back(panel);
}
