// Test entry: a QApplication on the offscreen platform, so that fonts, widgets
// and timers are the real ones without a display.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Headless by default; a test that needs real sound or a display says so itself.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LC_ALL", "C.UTF-8", 1);  // numbers with a decimal point unless a test asks otherwise
  setenv("ZWEIGANT_BUILD_DIR", ZWEIGANT_BUILD_DIR, 0);
  std::string runtime;
  if (!std::getenv("XDG_RUNTIME_DIR")) {  // Qt wants one; CI runs have none
    char pattern[] = "/tmp/zweigant-test-runtime-XXXXXX";
    if (mkdtemp(pattern)) runtime = pattern;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  // The programs the tests start remember their settings here, never in the
  // user's own folder, and each test run starts from none.
  char configPattern[] = "/tmp/zweigant-test-config-XXXXXX";
  const std::string config = mkdtemp(configPattern) ? configPattern : "";
  if (!config.empty()) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("ZWEIGANT_SOURCE_DIR", ZWEIGANT_SOURCE_DIR, 0);
  int status = 0;
  {
    QApplication application(argc, argv);
    status = RUN_ALL_TESTS();
  }
  if (!runtime.empty()) std::filesystem::remove_all(runtime);
  if (!config.empty()) std::filesystem::remove_all(config);
  return status;
}
