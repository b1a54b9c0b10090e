/*
 * Three free functions that the exports call in turn: AskFile picks the file, AskImageSize is used
 * only for pictures, and ReportSaveFailure reports a failed write. They share no state, and each
 * dialog lives only for the call.
 */
#include "explorer/SaveDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>

#include "density/Density.h"

QString AskFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix) {
  QString path = QFileDialog::getSaveFileName(parent, title, QString(), filter);
  // Only a name without any suffix gets one: "bild" with suffix "png" becomes "bild.png", while
  // "bild.jpg" is kept as it is. A cancelled dialog's empty path is returned unchanged.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

std::optional<QSize> AskImageSize(QWidget* parent, QSize viewSize) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("SaveDialogs", "Bildgröße"));
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  for (QSpinBox* box : {width, height}) {
    box->setRange(1, density::LargestSide);
    box->setSuffix(QCoreApplication::translate("SaveDialogs", " Pixel"));
  }
  // QSpinBox clamps setValue into its range, so a view 0 pixels wide starts at 1, and one wider
  // than density::LargestSide starts at that limit.
  width->setValue(viewSize.width());
  height->setValue(viewSize.height());
  auto* form = new QFormLayout(&dialog);
  form->addRow(new QLabel(QCoreApplication::translate("SaveDialogs", "Das Bild wird in dieser Größe neu berechnet."), &dialog));
  form->addRow(QCoreApplication::translate("SaveDialogs", "Breite:"), width);
  form->addRow(QCoreApplication::translate("SaveDialogs", "Höhe:"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // The spin boxes belong to the dialog, which still exists here, so their values are read before
  // it is destroyed at the end of the scope.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

void ReportSaveFailure(QWidget* parent, const QString& title, const QString& path,
                       const std::optional<QString>& reason) {
  if (!reason || reason->isEmpty()) return;
  // Only the file's name appears in the message, not its directory.
  QMessageBox::warning(parent, title,
                       QCoreApplication::translate("SaveDialogs", "„%1“ konnte nicht gespeichert werden:\n%2").arg(QFileInfo(path).fileName(), *reason));
}
