#include "tests/support/xvfb_server.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace testsupport {

namespace {
// Polls ready() every 50 ms until it says true or alive() says false, at most 10 s.
template <typename Ready, typename Alive>
bool PollUntil(Ready ready, Alive alive) {
  for (int wait = 0; wait < 200; ++wait) {
    if (ready()) return true;
    if (!alive()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
}  // namespace

TXvfbServer::~TXvfbServer() { Stop(); }

// Ended, not killed: a killed server leaves its lock and socket files behind.
void TXvfbServer::Stop() {
  if (FWindowManager) FWindowManager->End(SIGTERM);
  if (FServer) FServer->End(SIGTERM);
  FWindowManager.reset();
  FServer.reset();
  if (!FDir.empty()) std::filesystem::remove_all(FDir);
  FDir.clear();
}

// The servers are the tests' surroundings, not what they test: a start that
// fails now and then (seen once in many runs, its cause unknown) is tried again.
bool TXvfbServer::Start(const std::string& screen) {
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (StartOnce(screen)) return true;
    FStartErrors += "try " + std::to_string(attempt) + ": Xvfb: " + ReadFile(FDir + "/xvfb.err") +
                    " openbox: " + ReadFile(FDir + "/openbox.err") + "\n";
    Stop();
  }
  return false;
}

bool TXvfbServer::StartOnce(const std::string& screen) {
  char pattern[] = "/tmp/zweigant-x-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  FDir = pattern;
  // Xvfb picks a free display number itself and writes it once it accepts clients.
  const std::string numberFile = FDir + "/display";
  FServer = std::make_unique<TChild>(
      std::vector<std::string>{"sh", "-c", "exec Xvfb -displayfd 3 -screen 0 \"$1\" -nolisten tcp 3>\"$0\"",
                               numberFile, screen},
      std::vector<std::string>{}, FDir + "/xvfb.err");
  const bool up = PollUntil(
      [&] {
        const std::string number = ReadFile(numberFile);
        if (number.find('\n') == std::string::npos) return false;
        FDisplay = ":" + number.substr(0, number.find('\n'));
        return true;
      },
      [&] { return FServer->Running(); });
  if (!up) return false;

  FWindowManager = std::make_unique<TChild>(std::vector<std::string>{"openbox"},
                                            std::vector<std::string>{"DISPLAY=" + FDisplay},
                                            FDir + "/openbox.err");
  // A window manager that runs announces itself on the root window.
  return PollUntil(
      [&] { return XRun(FDisplay, "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'") == 0; },
      [&] { return FWindowManager->Running(); });
}

int XRun(const std::string& display, const std::string& commandLine, std::string* out) {
  const TRun run = RunCaptured("export DISPLAY=" + display + "; " + commandLine);
  if (out) *out = run.out;
  return run.status;
}

}  // namespace testsupport
