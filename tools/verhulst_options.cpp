/*
 * Turns option text into checked values for the subcommands. Real and Whole accept a string only
 * when strtod or strtol reads all of it. Counted, Within and ViewText build on them and throw
 * TUsageError with a message that names the option, which the caller prints before exiting with
 * status 2. RunFigureProgram replaces the running process with the figure helper, which it looks
 * for relative to the running executable.
 */
#include "tools/verhulst_options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <variant>
#include <vector>

namespace verhulst {

std::optional<double> Real(const std::string& text) {
  // Empty text must be refused here because strtod would leave end on the terminator and accept it
  // as 0. A leading space is refused because strtod would silently skip it.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // end must reach the terminator, so '1.5x' fails. ERANGE refuses out-of-range text, and isfinite
  // refuses 'inf' and 'nan', which strtod reads.
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> Whole(const std::string& text) {
  // Requiring a digit first refuses a sign, a leading space and empty text, all of which strtol
  // would otherwise take.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

int Counted(const std::string& name, const std::string& text, long min, long max) {
  const auto value = Whole(text);
  if (!value || *value < min || *value > max)
    throw TUsageError{name + " must be a whole number " + std::to_string(min) + " ... " + std::to_string(max) +
                      ", not '" + text + "'"};
  // The cast keeps the value because every caller's max fits an int, the largest shown being
  // 10000000.
  return static_cast<int>(*value);
}

double Within(const std::string& name, const std::string& text, double min, double max) {
  const auto value = Real(text);
  if (!value || *value < min || *value > max) {
    char bounds[64];
    // With %g the bounds print compactly, e.g. '0 ... 3' for Within("--k", ..., 0, 3).
    std::snprintf(bounds, sizeof bounds, "%g ... %g", min, max);
    throw TUsageError{name + " must be a number within " + bounds + ", not '" + text + "'"};
  }
  return *value;
}

viewstate::TViewState ViewText(const std::string& text) {
  auto parsed = viewstate::ParseViewText(text);
  if (const auto* error = std::get_if<viewstate::TViewTextError>(&parsed)) throw TUsageError{error->Message};
  return std::get<viewstate::TViewState>(parsed);
}

int RunFigureProgram(int argc, char** argv) {
  std::vector<std::string> candidates;
  char self[4096];
  // readlink writes no terminator, so one byte is kept spare and the returned length builds the
  // string. On failure the candidate list stays empty, and only the error below is printed.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    const std::string path(self, static_cast<size_t>(length));
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    candidates.push_back(folder + "verhulst-figure");  // the build folder
    candidates.push_back(folder + "../" ZWEIGANT_HELPER_DIR "/verhulst-figure");  // bin/ beside libexec/
  }
  // The helper's argv is its own name, then this subcommand's arguments starting at argv[0]
  // ('render'), then a null terminator. The helper's main therefore finds 'render' in argv[1].
  std::vector<char*> arguments{const_cast<char*>("verhulst-figure")};
  for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  // A successful execv never returns. A failed one moves on to the next candidate, and the errno
  // of the last attempt is what gets reported.
  for (const std::string& candidate : candidates) execv(candidate.c_str(), arguments.data());
  std::fprintf(stderr, "verhulst %s: the figure program verhulst-figure cannot be started: %s\n", argv[0],
               std::strerror(errno));
  return 1;
}

}  // namespace verhulst
