#pragma once
// Running the built programs from tests.

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct TRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
};

// Runs a shell command line, capturing standard output and standard error.
TRun RunCaptured(const std::string& commandLine);

// A path inside the build folder (ZWEIGANT_BUILD_DIR, set by ctest).
std::string BuildPath(const std::string& relative);

std::string ReadFile(const std::string& path);

}  // namespace testsupport
