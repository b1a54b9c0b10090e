#pragma once
// A private X server (Xvfb) with a window manager (openbox), for tests that
// drive the program in a real X window: decorations, focus and close
// requests behave as on a desktop only with one.

#include <memory>
#include <string>

#include "tests/support/process.h"

namespace testsupport {

class TXvfbServer {
 public:
  TXvfbServer() = default;
  ~TXvfbServer();
  TXvfbServer(const TXvfbServer&) = delete;
  TXvfbServer& operator=(const TXvfbServer&) = delete;

  // Starts both and waits (bounded) until the display accepts clients and
  // the window manager manages it; false if either never does in three tries.
  bool Start(const std::string& screen = "1024x768x24");
  const std::string& Display() const { return FDisplay; }
  // What the servers said on failed tries, for the test's message.
  const std::string& StartErrors() const { return FStartErrors; }

 private:
  bool StartOnce(const std::string& screen);
  void Stop();

  std::string FDir, FDisplay, FStartErrors;
  std::unique_ptr<TChild> FServer;
  std::unique_ptr<TChild> FWindowManager;  // ended before the server
};

// Runs an X client command line on display; returns its exit status.
int XRun(const std::string& display, const std::string& commandLine, std::string* out = nullptr);

}  // namespace testsupport
