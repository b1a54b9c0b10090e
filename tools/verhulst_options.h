#pragma once
// Reading the verhulst subcommands' option values: strict numbers, and the
// one-line usage error that ends the command with exit status 2.

#include <optional>
#include <string>

#include "viewstate/ViewState.h"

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

// The state of a view text, or a usage error with the parser's German sentence.
viewstate::TViewState ViewText(const std::string& text);

// Runs the figure program (verhulst-figure, beside this program or in the
// prefix's libexec/zweigant) with this subcommand's arguments; returns only
// when it could not be started.
int RunFigureProgram(int argc, char** argv);

}  // namespace verhulst
