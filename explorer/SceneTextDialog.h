#pragma once
// The text alternative of the explorer's picture: a few German sentences in a
// read-only field that a screen reader reads and the user can copy.

#include <QDialog>

class QPlainTextEdit;

class TSceneTextDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TSceneTextDialog(QWidget* parent = nullptr);
  // Shows text, selected and focused, so that it is read at once and Ctrl+C copies it.
  void ShowText(const QString& text);
  QString Text() const;

 private:
  QPlainTextEdit* FText;
};
