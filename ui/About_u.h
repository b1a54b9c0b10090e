#pragma once
// The information box.

#include <QDialog>
#include <QEvent>

#include "ui_About_u.h"

class TAboutBox : public QDialog, public Ui::TAboutBox {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
 protected:
  // A new interface language: the form's texts anew.
  void changeEvent(QEvent* event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslateUi(this);
  }
};

extern TAboutBox* AboutBox;
