// The modal error box of a program with windows.

#include <QMessageBox>

#include "platform/dialogs.h"

namespace platform {

void InstallQtMessageBox() {
  SetMessageBoxHandler([](const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
  });
}

}  // namespace platform
