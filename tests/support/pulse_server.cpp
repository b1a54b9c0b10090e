#include "tests/support/pulse_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// The helper dies with the test, even one that crashed, so that nothing is
// left holding the test runner's output open.
pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

bool WaitFor(pid_t pid, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void End(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  if (!WaitFor(pid, std::chrono::seconds(3))) {
    kill(pid, SIGKILL);
    WaitFor(pid, std::chrono::seconds(3));
  }
  pid = -1;
}

}  // namespace

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TPulseServer::~TPulseServer() {
  StopRecording();
  End(FDaemon, SIGTERM);
  if (!FRuntimeDir.empty()) RunCommand("rm -rf '" + FRuntimeDir + "'");
}

bool TPulseServer::Start() {
  char pattern[] = "/tmp/zweigant-pulse-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  FRuntimeDir = pattern;
  chmod(pattern, 0700);
  setenv("XDG_RUNTIME_DIR", pattern, 1);
  setenv("PULSE_RUNTIME_PATH", (FRuntimeDir + "/pulse").c_str(), 1);
  setenv("HOME", pattern, 1);  // the daemon keeps its cookie and state here
  const std::string script = FRuntimeDir + "/pa.pa";
  std::ofstream(script) << "load-module module-native-protocol-unix auth-anonymous=1\n"
                           "load-module module-null-sink sink_name=nullsink rate=44100\n"
                           "set-default-sink nullsink\n";
  FDaemon = Spawn({"pulseaudio", "-n", "-F", script, "--exit-idle-time=-1", "--daemonize=no",
                   "--log-target=stderr", "--log-level=0"});
  if (FDaemon <= 0) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (RunCommand("pactl info >/dev/null 2>&1") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool TPulseServer::StartRecording(const std::string& path) {
  FRecorder = Spawn({"parecord", "-d", "nullsink.monitor", "--file-format=wav", "--format=s16le",
                     "--channels=2", "--rate=44100", "--latency-msec=20", path});
  return FRecorder > 0;
}

void TPulseServer::StopRecording() { End(FRecorder, SIGINT); }

void TPulseServer::Kill() {
  StopRecording();
  End(FDaemon, SIGKILL);
}

}  // namespace testsupport
