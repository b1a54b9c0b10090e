// Zweigant: the iteration of the Verhulst equation, to see and to hear.

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "program/ProgramWindows.h"
#include "ui/Unit1.h"
#include "program/UnixSignals.h"
#include "program/WindowLoss.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// --help and --version are answered before the toolkit looks for a display,
// so they work without one. Every other argument is left to the toolkit
// (-platform, -style and the like), as before.
std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral("Zweigant: die Iteration der Verhulst-Gleichung sehen und hören."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.parse(arguments);
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    const QString text = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("zweigant"));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("zweigant %s\n", ZWEIGANT_VERSION);
    return 0;
  }
  return std::nullopt;
}

// Without a display the toolkit's start ends in its fatal-message path, which
// aborts. Until the start is through, its messages are held back: a fatal one
// becomes one line and exit status 1; the others are printed once it is over.
QStringList HeldMessages;
QtMessageHandler ToolkitHandler = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    HeldMessages << qFormatLogMessage(type, context, message);
    return;
  }
  std::fputs("zweigant: Keine Anzeige erreichbar: DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt oder antwortet "
             "nicht.\n",
             stderr);
  std::_Exit(1);
}

void EndStartMessages() {
  qInstallMessageHandler(ToolkitHandler);
  for (const QString& message : HeldMessages) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  HeldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const auto status = AnswerCommandLine(argc, argv)) return *status;
  // Whole scale factors only, so the diagram's pixels stay crisp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  ToolkitHandler = qInstallMessageHandler(HoldStartMessage);
  QApplication application(argc, argv);
  EndStartMessages();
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
    const TWindowLossWatch lossWatch(&form);
    form.show();
    status = application.exec();
  }
  return status;
}
