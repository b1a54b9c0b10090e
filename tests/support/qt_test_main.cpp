// Test entry: a QApplication on the offscreen platform, so that fonts, widgets
// and timers are the real ones without a display.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Headless by default; a test that needs real sound or a display says so itself.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LC_ALL", "C.UTF-8", 1);  // numbers with a decimal point unless a test asks otherwise
  setenv("ZWEIGANT_BUILD_DIR", ZWEIGANT_BUILD_DIR, 0);
  setenv("ZWEIGANT_SOURCE_DIR", ZWEIGANT_SOURCE_DIR, 0);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
