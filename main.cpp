// Zweigant: the iteration of the Verhulst equation, to see and to hear.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/dialogs.h"
#include "ui/About_u.h"
#include "ui/Einstelllungen.h"
#include "ui/Kurz_u.h"
#include "ui/Unit1.h"
#include "ui/UnixSignals.h"

#include <csignal>

int main(int argc, char* argv[]) {
  // Whole scale factors only, so the diagram's pixels stay crisp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zweigant"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zweigant"));
  platform::InstallQtMessageBox();

  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  int status = 0;
  {
    TForm1 form;
    Form1 = &form;
    AboutBox = new TAboutBox(&form);
    OKRightDlg = new TOKRightDlg(&form);
    EinstellungenDlg = new TEinstellungenDlg(&form);
    // Interrupt, terminate and hang-up end the program the way closing it does.
    TUnixSignals endSignals({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&endSignals, &TUnixSignals::Received, &form, &QWidget::close);
    form.show();
    status = application.exec();
  }
  return status;
}
