#pragma once
// A private PulseAudio daemon with a null sink, and a recorder on its
// monitor, for tests that check what really reaches a sound server. The
// daemon lives in its own runtime folder; this process's XDG_RUNTIME_DIR
// points there while the server runs, so SDL and child processes find it.

#include <string>
#include <sys/types.h>

namespace testsupport {

class TPulseServer {
 public:
  TPulseServer() = default;
  ~TPulseServer();
  TPulseServer(const TPulseServer&) = delete;
  TPulseServer& operator=(const TPulseServer&) = delete;

  // Starts the daemon and waits (bounded) until it answers; false if it never does.
  bool Start();
  // Records the sink's monitor, 16-bit stereo at 44100 Hz, into a WAV file.
  bool StartRecording(const std::string& path);
  // Ends the recording and waits until the file is complete.
  void StopRecording();
  // Ends the daemon at once (SIGKILL), as a crashing server would.
  void Kill();
  const std::string& RuntimeDir() const { return FRuntimeDir; }
  pid_t Pid() const { return FDaemon; }

 private:
  std::string FRuntimeDir;
  pid_t FDaemon = -1;
  pid_t FRecorder = -1;
};

// Runs a command with a bound; returns its exit status or -1.
int RunCommand(const std::string& command);

}  // namespace testsupport
