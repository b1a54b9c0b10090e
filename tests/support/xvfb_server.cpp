#include "tests/support/xvfb_server.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace testsupport {

bool TXvfbServer::Start() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int number = 100 + (::getpid() + attempt * 37) % 800;
    if (::access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) continue;
    FDisplay = ":" + std::to_string(number);
    FServer = std::make_unique<TChild>(
        std::vector<std::string>{"Xvfb", FDisplay, "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, "/dev/null");
    for (int wait = 0; wait < 100; ++wait) {
      if (XRun(FDisplay, "xdpyinfo >/dev/null 2>&1") == 0) return true;
      if (!FServer->Running()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return false;
}

int XRun(const std::string& display, const std::string& commandLine, std::string* out) {
  const TRun run = RunCaptured("export DISPLAY=" + display + "; " + commandLine);
  if (out) *out = run.out;
  return run.status;
}

}  // namespace testsupport
