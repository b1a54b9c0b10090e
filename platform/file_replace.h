#pragma once
// Writing a file the way its owner expects, for the tone tool, the map tool
// and every export of the program:
// - "-" is standard output;
// - a symbolic link's target is written;
// - a device or a pipe is written as it is, and so is a file with other hard
//   links, one whose owner a new file would not keep, or one in a folder we
//   may not write to (a rename cannot keep those);
// - every other file is written to a temporary file beside it and renamed over
//   it once all of it is written, with the old file's mode, owner and group:
//   a failure leaves the old file as it was, and no new one behind.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// Where the bytes of one write go.
class TFileSink {
 public:
  virtual ~TFileSink() = default;
  // False once a write has failed; the error is the result's.
  virtual bool Write(const void* bytes, std::size_t size) = 0;
};

struct TReplaceOptions {
  // The temporary file's name is "." + this + "-XXXXXX".
  std::string temporaryPrefix = "zweigant";
  // SIGINT, SIGTERM and SIGHUP during the write remove the temporary file and
  // end the process. For command-line tools: a program with handlers of its
  // own for these signals leaves this off.
  bool removeOnSignals = false;
};

// The result of a write: 0 when all of it was written, else an errno value
// (ECANCELED when produce returned false without a failed write).
using TFileError = int;

// Writes what produce writes to its sink at path. produce returns false when
// it could not make its content; then nothing is replaced.
TFileError ReplaceFile(const std::string& path, const std::function<bool(TFileSink&)>& produce,
                       const TReplaceOptions& options = {});

// Whether path names this process's standard output ("-", /dev/stdout, or the
// file or pipe standard output is).
bool IsStandardOutput(const std::string& path);

}  // namespace platform
