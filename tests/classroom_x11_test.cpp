// The program started for a lesson, in a real X window: --lang en gives both
// windows English titles and --view opens the explorer at the text; without
// it the program is German on every locale, and a corrupted settings file is
// passed over with one line. What the explorer showed is remembered.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/support/xvfb_server.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// xdotool's --sync waits until a visible window whose name matches the pattern appears, bounded by
// timeout 20; exit status 0 means it was found.
bool Shown(const std::string& display, const std::string& name) {
  return XRun(display, "timeout 20 xdotool search --sync --onlyvisible --name '" + name + "'") == 0;
}

// Each test gets its own Xvfb server at 1280×900, 24 bits. mkdtemp fills in the XXXXXX of the
// writable array, giving a fresh config directory that also holds the stderr file. TearDown
// removes the directory.
struct ClassroomWindows : ::testing::Test {
  TXvfbServer x;
  fs::path config, err;
  void SetUp() override {
    ASSERT_TRUE(x.Start("1280x900x24")) << x.StartErrors();
    char pattern[] = "/tmp/zweigant-classroom-x11-XXXXXX";
    config = mkdtemp(pattern);
    err = config / "stderr";
  }
  void TearDown() override { fs::remove_all(config); }
  // The binary path is put first. The program runs on the xcb platform with the dummy SDL audio
  // driver, keeps its settings under the test's own XDG_CONFIG_HOME, and gets its locale through
  // both LC_ALL and LANG.
  std::unique_ptr<TChild> Start(std::vector<std::string> arguments, const std::string& locale) {
    arguments.insert(arguments.begin(), BuildPath("zweigant"));
    return std::make_unique<TChild>(arguments,
                                    std::vector<std::string>{"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb",
                                                             "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + config.string(),
                                                             "LC_ALL=" + locale, "LANG=" + locale},
                                    err.string());
  }
  fs::path SettingsFile() const { return config / "Zweigant" / "zweigant.ini"; }
};

}  // namespace

// On a German locale, --lang en must still give English titles, with the explorer's title ending
// in " Explore". After SIGTERM the program must exit 0 and leave the view's p0 and tempo and a
// window geometry in the settings file.
TEST_F(ClassroomWindows, LangEnAndAViewTextOpenBothWindowsInEnglishAndTheStateIsRemembered) {
  auto program = Start({"--lang", "en", "--view", "zweigant-view/1 k=2.8:2.87 p=0:1.4 sel=2.835 p0=0.4 tempo=3"},
                       "de_DE.UTF-8");
  EXPECT_TRUE(Shown(x.Display(), "^Iteration of the Verhulst equation")) << ReadFile(err.string());
  EXPECT_TRUE(Shown(x.Display(), " Explore$")) << ReadFile(err.string());
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(20000), 0) << ReadFile(err.string());
  const std::string settings = ReadFile(SettingsFile().string());
  EXPECT_NE(settings.find("p0=0.4"), std::string::npos) << settings;
  EXPECT_NE(settings.find("tempo=3"), std::string::npos) << settings;
  EXPECT_NE(settings.find("geometry="), std::string::npos) << settings;
}

// Before each run, the file is given an unknown language and a non-numeric p0. Under en_US and C
// the program must still come up German.
TEST_F(ClassroomWindows, GermanOnEveryLocaleAndACorruptedSettingsFileIsPassedOver) {
  fs::create_directories(SettingsFile().parent_path());
  for (const char* locale : {"en_US.UTF-8", "C"}) {
    std::ofstream(SettingsFile()) << "language=klingonisch\n[explorer]\np0=viel\n";
    auto program = Start({}, locale);
    EXPECT_TRUE(Shown(x.Display(), "^Iteration der Verhulst-Gleichung")) << locale << ReadFile(err.string());
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(20000), 0) << ReadFile(err.string());
    const std::string said = ReadFile(err.string());
    const auto line = said.find("zweigant: Die gespeicherten Einstellungen in ");
    EXPECT_NE(line, std::string::npos) << said;
    // Searching again from just past the first warning must find nothing, so exactly one warning
    // line is written.
    EXPECT_EQ(said.find("zweigant: Die gespeicherten", line + 1), std::string::npos) << "one line: " << said;
    // The next run finds only what was sound.
    EXPECT_EQ(ReadFile(SettingsFile().string()).find("klingonisch"), std::string::npos);
  }
}
