/*
 * Writes a buffer through the platform's file replacement, with a temporary prefixed "tonegen"
 * that is removed on signals, and turns the outcome into an exit status.
 */
#include "tools/tonegen_file.h"

#include <cstdio>
#include <cstring>

#include "platform/file_replace.h"

int WriteOutput(const std::string& path, const uint8_t* bytes, size_t size) {
  const platform::TFileError error = platform::ReplaceFile(
      path, [&](platform::TFileSink& sink) { return sink.Write(bytes, size); },
      {.temporaryPrefix = "tonegen", .removeOnSignals = true});
  if (!error) return 0;
  const std::string what = path == "-" ? "to standard output" : path;
  std::fprintf(stderr, "tonegen: cannot write %s: %s\n", what.c_str(), std::strerror(error));
  return 1;
}
