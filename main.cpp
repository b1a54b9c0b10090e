// Zweigant: the iteration of the Verhulst equation, to see and to hear.

#include <QApplication>
#include <QCommandLineParser>

#include "program/Language.h"
#include "program/ProgramWindows.h"
#include "program/RememberedSettings.h"
#include "ui/Unit1.h"
#include "program/UnixSignals.h"
#include "program/WindowLoss.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>

#include "viewstate/ViewState.h"

namespace {

// What the command line asks of the program beyond the toolkit's own options.
struct TStartRequest {
  std::optional<TLanguage> language;  // --lang de|en
  std::optional<viewstate::TViewState> view;  // --view TEXT: the explorer opens at it
};

// --help, --version and malformed --lang or --view are answered before the
// toolkit looks for a display, so they work without one. Every other argument
// is left to the toolkit (-platform, -style and the like), as before.
std::variant<int, TStartRequest> AnswerCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral("Zweigant: die Iteration der Verhulst-Gleichung sehen und hören."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Sprache der Oberfläche: de (Vorgabe) oder en."),
                                QStringLiteral("de|en"));
  const QCommandLineOption view(QStringLiteral("view"),
                                QStringLiteral("Öffnet das Erkunden-Fenster mit dieser Ansicht (ein Ansichtstext)."),
                                QStringLiteral("TEXT"));
  parser.addOption(lang);
  parser.addOption(view);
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
  TStartRequest request;
  if (parser.isSet(lang)) {
    request.language = LanguageFromCode(parser.value(lang));
    if (!request.language) {
      std::fprintf(stderr, "zweigant: --lang nimmt de oder en, nicht „%s“.\n", parser.value(lang).toLocal8Bit().constData());
      return 2;
    }
  }
  if (parser.isSet(view)) {
    const auto parsed = viewstate::ParseViewText(parser.value(view).toStdString());
    if (const auto* error = std::get_if<viewstate::TViewTextError>(&parsed)) {
      std::fprintf(stderr, "zweigant: %s\n", error->Message.c_str());
      return 2;
    }
    request.view = std::get<viewstate::TViewState>(parsed);
  }
  return request;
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
  const auto answer = AnswerCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&answer)) return *status;
  const TStartRequest& request = std::get<TStartRequest>(answer);
  // Whole scale factors only, so the diagram's pixels stay crisp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  ToolkitHandler = qInstallMessageHandler(HoldStartMessage);
  QApplication application(argc, argv);
  EndStartMessages();
  QApplication::setApplicationName(QStringLiteral("Zweigant"));
  QGuiApplication::setDesktopFileName(QStringLiteral("zweigant"));

  // German on every locale unless asked otherwise: on the command line, or
  // before, in the explorer's "Sprache" menu.
  const TRememberedRead remembered = ReadRemembered(RememberedSettingsPath());
  if (!remembered.Warning.isEmpty()) std::fprintf(stderr, "%s\n", remembered.Warning.toLocal8Bit().constData());
  UseLanguage(request.language.value_or(remembered.Remembered.Language.value_or(TLanguage::German)));

  int status = 0;
  {
    TProgramWindows windows;
    windows.Remember(remembered.Remembered);
    TForm1& form = windows.Form();
    // Interrupt, terminate and hang-up end the program the way closing it does.
    TUnixSignals endSignals({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&endSignals, &TUnixSignals::Received, &form, &QWidget::close);
    const TWindowLossWatch lossWatch(&form);
    form.show();
    if (request.view) windows.OpenExplorerAt(*request.view);
    status = application.exec();
    if (!WriteRemembered(RememberedSettingsPath(), windows.Remembered()))
      std::fprintf(stderr, "zweigant: Die Einstellungen konnten nicht nach %s geschrieben werden.\n",
                   RememberedSettingsPath().toLocal8Bit().constData());
  }
  return status;
}
