#pragma once
// What a screen reader would find without a name in a window, read from the
// toolkit's own accessibility interfaces (no bus needed): every control and
// every drawn widget must say what it is.

#include <string>

class QWidget;

namespace testsupport {

// "role 'object name'; ..." of every visible control below window whose
// accessible name is empty; empty when there is none.
std::string UnnamedControls(QWidget* window);

}  // namespace testsupport
