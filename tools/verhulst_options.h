#pragma once
// Reading the verhulst subcommands' option values: strict numbers, and the
// one-line usage error that ends the command with exit status 2.

#include <optional>
#include <string>

namespace verhulst {

struct TUsageError {
  std::string why;
};

// A finite number as strtod reads it (hexadecimal too), the whole text and nothing else.
std::optional<double> Real(const std::string& text);
// A whole number without sign, the whole text.
std::optional<long> Whole(const std::string& text);

// Whole number within min ... max, or a usage error naming the option.
int Counted(const std::string& name, const std::string& text, long min, long max);
// Number within min ... max, or a usage error naming the option.
double Within(const std::string& name, const std::string& text, double min, double max);

}  // namespace verhulst
