#pragma once
// The short description of what the program shows, in German; editable for
// the session, never saved.

#include <QDialog>
#include <QEvent>
#include <QStringList>

#include "ui_Kurz_u.h"

class TOKRightDlg : public QDialog, public Ui::TOKRightDlg {
  Q_OBJECT
 public:
  explicit TOKRightDlg(QWidget* parent = nullptr);

  // The text's paragraphs as the dialog starts with them.
  static QStringList Paragraphs();
 protected:
  // A new interface language: the form's texts anew.
  void changeEvent(QEvent* event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslateUi(this);
  }
};

extern TOKRightDlg* OKRightDlg;
