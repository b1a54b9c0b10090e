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

// Runs a program with its standard output and error on a terminal: what the
// terminal showed (in out) and the exit status.
TRun RunOnTerminal(const std::vector<std::string>& argv);

// A path inside the build folder (ZWEIGANT_BUILD_DIR, set by the test main).
std::string BuildPath(const std::string& relative);

std::string ReadFile(const std::string& path);

// A deadline for waiting on a real process, stretched for this build: a
// sanitizer build runs the programs 5 to 15 times slower, and a busy machine
// slower still, while a real hang still outlasts any of them.
int SlowBuildMs(int milliseconds);

// A program started in the background with extra environment variables, its
// standard error going to a file.
class TChild {
 public:
  TChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
         const std::string& stderrPath);
  ~TChild();  // kills it if it still runs
  bool Running();
  void Signal(int signal);
  // Sends signal and waits up to 3 s for the end, then kills it.
  void End(int signal);
  // Waits up to timeoutMs (as SlowBuildMs stretches it) for the end; the exit
  // status, or -1 (still running or ended by a signal).
  int Wait(int timeoutMs);
  int Pid() const { return FPid; }

 private:
  int FPid = -1;
  bool FEnded = false;
};

}  // namespace testsupport
