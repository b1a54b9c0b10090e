#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace platform {

namespace {
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}
}  // namespace

void ShowErrorBox(const QString& text, const QString& caption) {
  if (Handler()) {
    Handler()(text, caption);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
    return;
  }
  std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace platform
