#pragma once
// The information box.

#include <QDialog>

#include "ui_About_u.h"

class TAboutBox : public QDialog, public Ui::TAboutBox {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

extern TAboutBox* AboutBox;
