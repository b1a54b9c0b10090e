#include "tests/support/process.h"

#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TRun RunCaptured(const std::string& commandLine) {
  char outPath[] = "/tmp/zweigant-run-out-XXXXXX", errPath[] = "/tmp/zweigant-run-err-XXXXXX";
  ::close(mkstemp(outPath));
  ::close(mkstemp(errPath));
  const int raw = std::system(("(" + commandLine + ") >" + outPath + " 2>" + errPath).c_str());
  TRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  ::unlink(outPath);
  ::unlink(errPath);
  return run;
}

std::string BuildPath(const std::string& relative) {
  const char* dir = std::getenv("ZWEIGANT_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

}  // namespace testsupport
