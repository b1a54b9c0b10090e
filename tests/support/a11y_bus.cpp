/*
 * Runs a private D-Bus session daemon and the AT-SPI bus launcher in a fresh temporary folder,
 * then reads a program's accessible objects through a Python walker script. Start has to succeed
 * first, because it fills FDir, FDisplay and FAddress, which Shell, Environment, Tree and
 * StartEvents all build on. The walker prints one JSON object per line, and ParseLines turns each
 * into a TAccessible for both Tree and Events. Stop, also called by the destructor, ends the event
 * recorder, launcher and session in that order and deletes the folder.
 */
#include "tests/support/a11y_bus.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

const std::string Walker = std::string(ZWEIGANT_SOURCE_DIR) + "/tests/support/a11y_walker.py";

// Wraps text in single quotes for sh and turns each embedded quote into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Lines that fail to parse, and empty objects, give an empty QJsonObject and are skipped, so stray
// output from the walker produces no record.
std::vector<TAccessible> ParseLines(const std::string& lines) {
  std::vector<TAccessible> objects;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (json.isEmpty()) continue;
    TAccessible object;
    // A missing depth stays -1, the value that marks a recorded event rather than a tree object.
    object.depth = json.value("depth").toInt(-1);
    object.type = json.value("type").toString().toStdString();
    object.role = json.value("role").toString().toStdString();
    object.name = json.value("name").toString().toStdString();
    object.description = json.value("description").toString().toStdString();
    object.text = json.value("text").toString().toStdString();
    // Only a JSON number sets value; a missing or null value leaves the optional empty.
    if (json.value("value").isDouble()) object.value = json.value("value").toDouble();
    for (const auto& state : json.value("states").toArray()) object.states.push_back(state.toString().toStdString());
    objects.push_back(std::move(object));
  }
  return objects;
}
}  // namespace

bool TAccessible::Has(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

bool Mentions(const std::vector<TAccessible>& objects, const std::string& needle) {
  return std::any_of(objects.begin(), objects.end(), [&](const TAccessible& o) {
    return o.name.find(needle) != std::string::npos || o.description.find(needle) != std::string::npos ||
           o.text.find(needle) != std::string::npos;
  });
}

TAccessibilityBus::~TAccessibilityBus() { Stop(); }

// The recorder goes first since it listens on the buses that follow. Every step checks for
// something to end, so a second call finds nothing left to do.
void TAccessibilityBus::Stop() {
  StopEvents();
  if (FLauncher) FLauncher->End(SIGTERM);
  if (FSession) FSession->End(SIGTERM);
  FLauncher.reset();
  FSession.reset();
  if (!FDir.empty()) std::filesystem::remove_all(FDir);
  FDir.clear();
}

// Everything on this bus runs with the same private runtime folder, so the
// accessibility bus's socket is ours and no desktop's.
std::string TAccessibilityBus::Shell(const std::string& commandLine) const {
  // The address is quoted so the shell takes it as one word, whatever characters it holds.
  return "export DISPLAY=" + FDisplay + " XDG_RUNTIME_DIR=" + FDir + " DBUS_SESSION_BUS_ADDRESS=" +
         Quoted(FAddress) + "; " + commandLine;
}

bool TAccessibilityBus::Start(const std::string& display) {
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
  char pattern[] = "/tmp/zweigant-a11y-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  FDir = pattern;
  FDisplay = display;
  const std::vector<std::string> environment{"DISPLAY=" + display, "XDG_RUNTIME_DIR=" + FDir};
  const std::string addressFile = FDir + "/address";
  // The shell opens descriptor 3 on $0, which is addressFile (the first argument after the
  // script), and then execs dbus-daemon, which prints its address to that descriptor.
  FSession = std::make_unique<TChild>(
      std::vector<std::string>{"sh", "-c", "exec dbus-daemon --session --nofork --print-address=3 3>\"$0\"",
                               addressFile},
      environment, FDir + "/session.err");
  // Polls every 50 ms for up to SlowBuildMs(10000)/50 tries, which is 200 with a factor of 1. An
  // address counts only once a newline ends it, so a half-written line is never taken. The loop
  // stops early if the daemon has exited.
  for (int wait = 0; wait < SlowBuildMs(10000) / 50 && FAddress.empty(); ++wait) {
    const std::string address = ReadFile(addressFile);
    if (address.find('\n') != std::string::npos) FAddress = address.substr(0, address.find('\n'));
    else if (!FSession->Running()) break;
    else Sleep(50);
  }
  if (FAddress.empty()) {
    FErrors = "dbus-daemon: " + ReadFile(FDir + "/session.err");
    return false;
  }
  // The launcher gets the session's address so that it can answer as org.a11y.Bus on this session.
  auto launcherEnvironment = environment;
  launcherEnvironment.push_back("DBUS_SESSION_BUS_ADDRESS=" + FAddress);
  FLauncher = std::make_unique<TChild>(
      std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, launcherEnvironment,
      FDir + "/launcher.err");
  // The bus answers once the launcher has it running.
  for (int wait = 0; wait < SlowBuildMs(10000) / 50; ++wait) {
    // grep -q makes the status 0 only when the reply holds a unix: address, that is, once the
    // accessibility bus is actually up.
    if (RunCaptured(Shell("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                          "org.a11y.Bus.GetAddress | grep -q unix:"))
            .status == 0)
      return true;
    if (!FLauncher->Running()) break;
    Sleep(50);
  }
  FErrors = "at-spi-bus-launcher: " + ReadFile(FDir + "/launcher.err");
  return false;
}

std::vector<std::string> TAccessibilityBus::Environment() const {
  return {"DBUS_SESSION_BUS_ADDRESS=" + FAddress, "XDG_RUNTIME_DIR=" + FDir, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
          "QT_ACCESSIBILITY=1"};
}

std::vector<TAccessible> TAccessibilityBus::Tree(const std::string& app) const {
  // A failing walker gives the same empty list as an app that is not on the bus.
  const TRun run = RunCaptured(Shell("/usr/bin/python3 " + Walker + " tree " + Quoted(app)));
  return run.status == 0 ? ParseLines(run.out) : std::vector<TAccessible>{};
}

std::vector<TAccessible> TAccessibilityBus::TreeHolding(const std::string& app, const std::string& needle,
                                                        int timeoutMs) const {
  // The do-while reads the tree at least once, even when the timeout is 0. If the needle never
  // appears, the last tree read is returned.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SlowBuildMs(timeoutMs));
  std::vector<TAccessible> objects;
  do {
    objects = Tree(app);
    if (Mentions(objects, needle)) break;
    Sleep(200);
  } while (std::chrono::steady_clock::now() < deadline);
  return objects;
}

// Any earlier recorder is ended first. The stale .ready marker is removed so that only the new
// recorder's marker ends the wait. Its variables are passed directly rather than through Shell,
// with the same values.
bool TAccessibilityBus::StartEvents(const std::string& app) {
  StopEvents();
  const std::string path = FDir + "/events";
  std::filesystem::remove(path + ".ready");
  FRecorder = std::make_unique<TChild>(
      std::vector<std::string>{"/usr/bin/python3", Walker, "events", app, path},
      std::vector<std::string>{"DISPLAY=" + FDisplay, "XDG_RUNTIME_DIR=" + FDir, "DBUS_SESSION_BUS_ADDRESS=" + FAddress},
      FDir + "/events.err");
  for (int wait = 0; wait < SlowBuildMs(10000) / 50; ++wait) {
    if (std::filesystem::exists(path + ".ready")) return true;
    if (!FRecorder->Running()) break;
    Sleep(50);
  }
  FErrors = "event recorder: " + ReadFile(FDir + "/events.err");
  return false;
}

// The events file can be read at any time while recording goes on. A missing file gives an empty
// list.
std::vector<TAccessible> TAccessibilityBus::Events() const { return ParseLines(ReadFile(FDir + "/events")); }

void TAccessibilityBus::StopEvents() {
  if (FRecorder) FRecorder->End(SIGTERM);
  FRecorder.reset();
}

}  // namespace testsupport
