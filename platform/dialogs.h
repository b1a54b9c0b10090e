#pragma once
// The modal message box, replaceable so that tests can read what it shows.

#include <QString>
#include <functional>

namespace platform {

using MessageBoxHandler = std::function<void(const QString& text, const QString& caption)>;

// Shows a modal error box with no owner window.
void ShowErrorBox(const QString& text, const QString& caption);
// Replaces the box (an empty handler puts the real one back).
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
