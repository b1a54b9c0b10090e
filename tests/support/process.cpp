/*
 * Starts the built programs from tests. RunCaptured runs a shell line with its output sent to
 * temporary files, RunOnTerminal runs a program on a pseudo-terminal and keeps what it printed,
 * and TChild forks a background process and tracks whether it has been reaped. Whichever of
 * Running or Wait reaps the child first sets FEnded, and every later call then treats the child as
 * gone. SlowBuildMs scales each deadline by the build's slowdown factor.
 */
#include "tests/support/process.h"

#include <pty.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <iterator>
#include <sys/prctl.h>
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
  // The parentheses make the redirections cover the whole command line, including commands joined
  // with ; or |.
  const int raw = std::system(("(" + commandLine + ") >" + outPath + " 2>" + errPath).c_str());
  TRun run;
  // A command ended by a signal reports -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  ::unlink(outPath);
  ::unlink(errPath);
  return run;
}

TChild::TChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& stderrPath) {
  // If fork fails, FPid is -1, and Running, Signal, End and the destructor then do nothing.
  FPid = ::fork();
  if (FPid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    // putenv keeps the pointers themselves; the child's copy of the caller's strings lasts until
    // exec replaces the process image.
    for (const auto& assignment : environment) ::putenv(const_cast<char*>(assignment.c_str()));
    // Standard error is truncated on each start. If the file cannot be opened, the inherited
    // standard error stays in place.
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, 2);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    // execvp searches PATH and needs a null-terminated list. If it fails, the child exits with
    // 127.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
}

// Kills the child and reaps it, so no zombie is left behind.
TChild::~TChild() {
  if (FPid > 0 && !FEnded) {
    ::kill(FPid, SIGKILL);
    Wait(3000);
  }
}

bool TChild::Running() {
  if (FPid <= 0 || FEnded) return false;
  int status = 0;
  if (::waitpid(FPid, &status, WNOHANG) == FPid) {
    FEnded = true;
    return false;
  }
  return true;
}

void TChild::Signal(int signal) {
  if (FPid > 0 && !FEnded) ::kill(FPid, signal);
}

void TChild::End(int signal) {
  if (!Running()) return;
  Signal(signal);
  // Wait returns -1 for a signalled end too, so Running decides whether SIGKILL is still needed.
  if (Wait(3000) == -1 && Running()) {
    Signal(SIGKILL);
    Wait(3000);
  }
}

// With a factor of 10, for example, 10000 ms becomes 100000 ms.
int SlowBuildMs(int milliseconds) { return milliseconds * ZWEIGANT_SLOWDOWN; }

int TChild::Wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SlowBuildMs(timeoutMs));
  // Polls every 10 ms with WNOHANG until the stretched deadline.
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(FPid, &status, WNOHANG) == FPid) {
      FEnded = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TRun RunOnTerminal(const std::vector<std::string>& argv) {
  int terminal = -1;
  // The child gets a new terminal as its standard input, output and error, and the parent reads
  // from the other end.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  TRun run;
  if (pid < 0) return run;
  if (pid == 0) {
    // execv takes argv[0] as a path without searching PATH. If it fails, the child exits with 127.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  char buffer[4096];
  // Reads until read returns 0 or an error, which is how the end of output shows once the child
  // closes the terminal.
  for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) run.out.append(buffer, size_t(got));
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string BuildPath(const std::string& relative) {
  // Falls back to the current folder when the variable is unset.
  const char* dir = std::getenv("ZWEIGANT_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

}  // namespace testsupport
