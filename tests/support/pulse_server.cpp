/*
 * Runs a private PulseAudio daemon, loaded from a null-sink script copied into a fresh runtime
 * folder, and records that sink's monitor with parecord. Start points this process's
 * XDG_RUNTIME_DIR, PULSE_RUNTIME_PATH and HOME at the folder before the daemon starts. The daemon,
 * pactl, parecord and later children then find the same server through the inherited environment.
 * Kill and Restart reuse the folder, and the destructor ends the recorder, then the daemon, and
 * removes the folder.
 */
#include "tests/support/pulse_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace testsupport {

// A command ended by a signal gives -1.
int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TPulseServer::~TPulseServer() {
  StopRecording();
  if (FDaemon) FDaemon->End(SIGTERM);
  FDaemon.reset();
  if (!FRuntimeDir.empty()) std::filesystem::remove_all(FRuntimeDir);
}

bool TPulseServer::Start() {
  char pattern[] = "/tmp/zweigant-pulse-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  FRuntimeDir = pattern;
  chmod(pattern, 0700);
  setenv("XDG_RUNTIME_DIR", pattern, 1);
  setenv("PULSE_RUNTIME_PATH", (FRuntimeDir + "/pulse").c_str(), 1);
  setenv("HOME", pattern, 1);  // the daemon keeps its cookie and state here
  // Falls back to the current folder when ZWEIGANT_SOURCE_DIR is unset.
  const char* source = std::getenv("ZWEIGANT_SOURCE_DIR");
  std::error_code failed;
  std::filesystem::copy_file(std::string(source ? source : ".") + "/tests/support/null-sink.pa",
                             FRuntimeDir + "/pa.pa", failed);
  // A failed copy returns false before any daemon is started.
  return !failed && StartDaemon();
}

bool TPulseServer::StartDaemon() {
  // -n skips the default script and -F loads the copied one. exit-idle-time=-1 keeps the daemon
  // alive with no clients. The empty list means it inherits the variables Start set.
  FDaemon = std::make_unique<TChild>(
      std::vector<std::string>{"pulseaudio", "-n", "-F", FRuntimeDir + "/pa.pa", "--exit-idle-time=-1",
                               "--daemonize=no", "--log-target=stderr", "--log-level=0"},
      std::vector<std::string>{}, FRuntimeDir + "/daemon.err");
  // Up to 100 tries 100 ms apart, about 10 s, not stretched by SlowBuildMs. It gives up at once if
  // the daemon has exited.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (RunCommand("pactl info >/dev/null 2>&1") == 0) return true;
    if (!FDaemon->Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool TPulseServer::Restart() {
  if (FDaemon) FDaemon->End(SIGKILL);
  return StartDaemon();
}

bool TPulseServer::StartRecording(const std::string& path) {
  // Removes any old file so that the size check sees only the new recording.
  std::remove(path.c_str());
  FRecorder = std::make_unique<TChild>(
      std::vector<std::string>{"parecord", "-d", "nullsink.monitor", "--file-format=wav", "--format=s16le",
                               "--channels=2", "--rate=44100", "--latency-msec=20", path},
      std::vector<std::string>{}, FRuntimeDir + "/recorder.err");
  // A null sink may take a second or two to start a new stream: wait for
  // the header and a quarter second of samples.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(path, missing);
    // The threshold is the 44-byte WAV header plus 44100 bytes, that is 11025 four-byte stereo
    // frames, a quarter second at 44100 Hz. 100 tries 50 ms apart make the five-second limit.
    if (!missing && size >= 44 + 44100) return true;
    if (!FRecorder->Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void TPulseServer::StopRecording() {
  // SIGINT rather than SIGKILL lets parecord end the file itself, and End waits for it to exit.
  if (FRecorder) FRecorder->End(SIGINT);
  FRecorder.reset();
}

void TPulseServer::Kill() {
  StopRecording();
  // FDaemon is kept after the kill, so Restart can end it again harmlessly and then replace it.
  if (FDaemon) FDaemon->End(SIGKILL);
}

}  // namespace testsupport
