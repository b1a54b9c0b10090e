#include "ui/FormStyle.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

QFont DefaultFont(int pixelHeight) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelHeight);
  return font;
}

void ApplyDefaultFont(QWidget* widget) { widget->setFont(DefaultFont()); }

void MakeFixedDialog(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setFixedSize(dialog->size());
  // A dialog that has been placed keeps its place on later showings.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
  }
}
