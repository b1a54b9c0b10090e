// verhulst-figure: the map tool's figures. `verhulst render --figure` hands
// its arguments over to this program, which alone loads the toolkit's
// painting and font libraries.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/verhulst_commands.h"

namespace {

// The offscreen platform's note on a missing runtime folder concerns no figure.
void QuietStart(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "render") != 0) {
    std::fputs("usage: verhulst-figure render OPTIONS (see verhulst render --help)\n", stderr);
    return 2;
  }
  // Fonts and painters without a window: no display needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietStart);
  int toolkitArgc = 1;
  QGuiApplication application(toolkitArgc, argv);
  return RunRender(argc - 1, argv + 1);
}
