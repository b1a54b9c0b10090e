#pragma once
// A private PulseAudio daemon with a null sink, and a recorder on its
// monitor, for tests that check what really reaches a sound server. The
// daemon lives in its own runtime folder; this process's XDG_RUNTIME_DIR
// points there while the server runs, so SDL and child processes find it.

#include <memory>
#include <string>
#include <sys/types.h>

#include "tests/support/process.h"

namespace testsupport {

class TPulseServer {
 public:
  TPulseServer() = default;
  ~TPulseServer();
  TPulseServer(const TPulseServer&) = delete;
  TPulseServer& operator=(const TPulseServer&) = delete;

  // Starts the daemon and waits (bounded) until it answers; false if it never does.
  bool Start();
  // Records the sink's monitor, 16-bit stereo at 44100 Hz, into a WAV file;
  // returns once samples arrive, false if none do within five seconds.
  bool StartRecording(const std::string& path);
  // Ends the recording and waits until the file is complete.
  void StopRecording();
  // Ends the daemon at once (SIGKILL), as a crashing server would.
  void Kill();
  // Starts the daemon again after Kill: the same folder and socket, a new
  // process; false if it never answers.
  bool Restart();
  const std::string& RuntimeDir() const { return FRuntimeDir; }
  pid_t Pid() const { return FDaemon ? FDaemon->Pid() : -1; }

 private:
  bool StartDaemon();

  std::string FRuntimeDir;
  std::unique_ptr<TChild> FDaemon;
  std::unique_ptr<TChild> FRecorder;
};

// Runs a shell command and waits for it; its exit status, or -1 when it did not exit.
int RunCommand(const std::string& command);

}  // namespace testsupport
