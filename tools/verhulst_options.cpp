#include "tools/verhulst_options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace verhulst {

std::optional<double> Real(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> Whole(const std::string& text) {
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
  return static_cast<int>(*value);
}

double Within(const std::string& name, const std::string& text, double min, double max) {
  const auto value = Real(text);
  if (!value || *value < min || *value > max) {
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "%g ... %g", min, max);
    throw TUsageError{name + " must be a number within " + bounds + ", not '" + text + "'"};
  }
  return *value;
}

}  // namespace verhulst
