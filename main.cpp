// Zweigant: the iteration of the Verhulst equation, to see and to hear.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/UnixSignals.h"

#include <csignal>

int main(int argc, char* argv[]) {
  // Whole scale factors only, so the diagram's pixels stay crisp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zweigant"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zweigant"));

  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  int status = 0;
  {
    TProgramWindows windows;
    TForm1& form = windows.Form();
    // Interrupt, terminate and hang-up end the program the way closing it does.
    TUnixSignals endSignals({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&endSignals, &TUnixSignals::Received, &form, &QWidget::close);
    form.show();
    status = application.exec();
  }
  return status;
}
