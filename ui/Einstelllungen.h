#pragma once
// The settings dialog: the tone volume, passed to the tone generator at every
// move of the slider. Nothing to confirm or cancel.

#include <QDialog>
#include <QEvent>

#include "ui_Einstelllungen.h"

class TEinstellungenDlg : public QDialog, public Ui::TEinstellungenDlg {
  Q_OBJECT
 public:
  explicit TEinstellungenDlg(QWidget* parent = nullptr);

 public slots:
  void FormCreate();
  void TrackBar1Change();
 protected:
  // A new interface language: the form's texts anew.
  void changeEvent(QEvent* event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslateUi(this);
  }
};

extern TEinstellungenDlg* EinstellungenDlg;
