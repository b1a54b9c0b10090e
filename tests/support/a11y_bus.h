#pragma once
// A private D-Bus session with the accessibility (AT-SPI) bus on it, and a
// reader of a program's accessible objects as a screen reader sees them
// (tests/support/a11y_walker.py). The program joins it through Environment().

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace testsupport {

// One object of the tree, or one recorded event (type set, depth -1).
struct TAccessible {
  int depth = -1;
  std::string type;  // the event's type, for events
  std::string role, name, description, text;
  std::optional<double> value;
  std::vector<std::string> states;
  bool Has(const std::string& state) const;
};

class TAccessibilityBus {
 public:
  TAccessibilityBus() = default;
  ~TAccessibilityBus();
  TAccessibilityBus(const TAccessibilityBus&) = delete;
  TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

  // Starts the session bus and the accessibility bus for display and waits
  // (bounded) until the latter answers; false, with Errors() set, if not.
  bool Start(const std::string& display);
  const std::string& Errors() const { return FErrors; }
  // What a program needs to be read on this bus: the session's address and
  // Qt's bridge switched on without a desktop setting.
  std::vector<std::string> Environment() const;

  // Every object of app's windows, depth first; empty when app is not (yet) on the bus.
  std::vector<TAccessible> Tree(const std::string& app) const;
  // The tree once it holds an object whose name or text contains needle
  // (polled up to timeoutMs, as SlowBuildMs stretches it); the last tree read if never.
  std::vector<TAccessible> TreeHolding(const std::string& app, const std::string& needle, int timeoutMs) const;

  // Records app's events from now on, until StopEvents.
  bool StartEvents(const std::string& app);
  std::vector<TAccessible> Events() const;
  void StopEvents();

 private:
  std::string Shell(const std::string& commandLine) const;
  void Stop();

  std::string FDir, FDisplay, FAddress, FErrors;
  std::unique_ptr<TChild> FSession, FLauncher, FRecorder;
};

// True when some object's name, description or text contains needle.
bool Mentions(const std::vector<TAccessible>& objects, const std::string& needle);

}  // namespace testsupport
