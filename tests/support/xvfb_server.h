#pragma once
// A private X server (Xvfb) for tests that drive the program in a real X window.

#include <memory>
#include <string>

#include "tests/support/process.h"

namespace testsupport {

class TXvfbServer {
 public:
  bool Start();  // waits (bounded) until the display accepts clients
  const std::string& Display() const { return FDisplay; }

 private:
  std::string FDisplay;
  std::unique_ptr<TChild> FServer;
};

// Runs an X client command line on display; returns its exit status.
int XRun(const std::string& display, const std::string& commandLine, std::string* out = nullptr);

}  // namespace testsupport
