/*
 * Routes error messages to an installable handler, or to standard error when none is set.
 */
#include "platform/dialogs.h"

#include <cstdio>

namespace platform {

namespace {
// The function-local static is built on first use, so calls made during static initialisation
// still find it.
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}
}  // namespace

void ShowErrorBox(const std::string& text, const std::string& caption) {
  // An empty std::function tests false.
  if (Handler()) {
    Handler()(text, caption);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace platform
