/*
 * Builds a read-only text window with Copy and Close buttons. ShowText puts new text in the field
 * and then brings the window forward with the text focused. The dialog is shown modelessly, so it
 * can stay open while the explorer is used.
 */
#include "explorer/SceneTextDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TSceneTextDialog::TSceneTextDialog(QWidget* parent) : QDialog(parent), FText(new QPlainTextEdit(this)) {
  setWindowTitle(tr("Bildbeschreibung"));
  FText->setReadOnly(true);
  // Read-only text still takes the focus and a selection from the keyboard.
  FText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  FText->setAccessibleName(tr("Bildbeschreibung"));
  FText->setMinimumSize(420, 90);
  // The scroll bars get their own names, so a screen reader names them when the keyboard reaches
  // them.
  FText->verticalScrollBar()->setAccessibleName(tr("Bildlauf"));
  FText->horizontalScrollBar()->setAccessibleName(tr("Bildlauf waagerecht"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* copy = buttons->addButton(tr("&Kopieren"), QDialogButtonBox::ActionRole);
  // Copies the whole text through Text(), whatever part of it is selected.
  connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(Text()); });
  // The Close button has the reject role, so this connection closes the dialog, and Escape does
  // the same.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FText);
  layout->addWidget(buttons);
}

void TSceneTextDialog::ShowText(const QString& text) {
  // The text is set before selectAll, which would otherwise select the old text. Focus is set
  // last, after the window has been raised and activated, so that it lands in the field.
  FText->setPlainText(text);
  FText->selectAll();
  show();
  raise();
  activateWindow();
  FText->setFocus();
}

QString TSceneTextDialog::Text() const { return FText->toPlainText(); }
