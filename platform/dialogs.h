#pragma once
// The modal message box, replaceable so that tests can read what it shows.

#include <functional>
#include <string>

namespace platform {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;

// Shows a modal error box with no owner window: the installed box, or a line
// on standard error where none is installed (command-line tools).
void ShowErrorBox(const std::string& text, const std::string& caption);
// Installs the box (an empty handler leaves the line on standard error).
// Only a component being designed shows one (the tone generator's range
// message), and nothing designs in the programs, so only tests install one.
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
