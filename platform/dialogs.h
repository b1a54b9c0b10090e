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
void SetMessageBoxHandler(MessageBoxHandler handler);
// The desktop's own modal box; programs with windows install it at start.
void InstallQtMessageBox();

}  // namespace platform
