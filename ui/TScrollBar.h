#pragma once
// A scroll bar whose arrow and page keys step like its buttons and trough,
// and whose Home and End keys jump to its ends.

#include <QScrollBar>

class TScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  using QScrollBar::QScrollBar;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
