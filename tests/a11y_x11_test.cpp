// The program as a screen reader reads it: a real X window, a private D-Bus
// session with the accessibility bus, and the toolkit's bridge switched on.
// The tree of the main window holds no control without a name.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <unistd.h>

#include "tests/support/a11y_bus.h"
#include "tests/support/xvfb_server.h"

using namespace testsupport;

namespace {

const std::string App = "Zweigant";

// Roles a user acts on or reads, shown or in a closed menu; a filler or panel
// counts only as a leaf (a drawn picture), not as a container of others.
bool IsControl(const std::vector<TAccessible>& tree, size_t i) {
  static const std::set<std::string> controls{
      "push button", "toggle button", "check box",   "radio button", "spin button", "slider",
      "scroll bar",  "menu item",     "check menu item", "combo box", "entry",     "text",
      "canvas",      "image",         "chart",       "status bar",   "progress bar", "page tab"};
  const bool leaf = i + 1 == tree.size() || tree[i + 1].depth <= tree[i].depth;
  return controls.count(tree[i].role) || ((tree[i].role == "filler" || tree[i].role == "panel") && leaf);
}

std::string Unnamed(const std::vector<TAccessible>& tree) {
  std::string unnamed;
  for (size_t i = 0; i < tree.size(); ++i)
    if (IsControl(tree, i) && tree[i].name.empty())
      unnamed += tree[i].role + " at " + std::to_string(i) + "; ";
  return unnamed;
}

struct ScreenReaderTest : ::testing::Test {
  TXvfbServer x;
  TAccessibilityBus bus;
  std::unique_ptr<TChild> program;
  std::string errPath, window;

  void SetUp() override {
    ASSERT_TRUE(x.Start("1280x900x24")) << x.StartErrors();
    ASSERT_TRUE(bus.Start(x.Display())) << bus.Errors();
    errPath = "/tmp/zweigant-a11y-x11-" + std::to_string(::getpid()) + ".err";
    auto environment = bus.Environment();
    environment.insert(environment.end(),
                       {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy", "LC_ALL=de_DE.UTF-8"});
    program = std::make_unique<TChild>(std::vector<std::string>{BuildPath("zweigant")}, environment, errPath);
    window = Find("Iteration der Verhulst");
    ASSERT_FALSE(window.empty()) << ReadFile(errPath);
  }
  void TearDown() override { std::remove(errPath.c_str()); }
  std::string Find(const std::string& pattern) {
    std::string id;
    if (XRun(x.Display(), "timeout 10 xdotool search --sync --onlyvisible --name '" + pattern + "'", &id) != 0)
      return {};
    return id.substr(0, id.find('\n'));
  }
};

}  // namespace

TEST_F(ScreenReaderTest, TheMainWindowHasNoUnnamedControl) {
  // The p panel's text comes with the first tick.
  const auto tree = bus.TreeHolding(App, "Population", 10000);
  ASSERT_TRUE(Mentions(tree, "Iteration der Verhulst")) << ReadFile(errPath);
  EXPECT_EQ(Unnamed(tree), "");
  for (const std::string name : {"Parameter k", "Verzweigungsdiagramm", "Datei", "Erkunden", "Statusleiste"})
    EXPECT_TRUE(Mentions(tree, name)) << name;
}

TEST_F(ScreenReaderTest, TheScrollBarTellsItsNewValue) {
  ASSERT_TRUE(Mentions(bus.TreeHolding(App, "Parameter k", 10000), "Parameter k")) << ReadFile(errPath);
  ASSERT_TRUE(bus.StartEvents(App)) << bus.Errors();
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + window + " key End"), 0);
  bool heard = false;
  for (int wait = 0; wait < SlowBuildMs(10000) / 100 && !heard; ++wait) {
    for (const auto& event : bus.Events())
      heard = heard || (event.role == "scroll bar" && event.value == 680.0);
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(heard) << ReadFile(errPath);
}

// Ctrl+R, the k field, 2.83, Enter: the period-3 window is read and was
// spoken, in German with a decimal comma.
TEST_F(ScreenReaderTest, TheExplorerSaysThePeriodOfATypedK) {
  ASSERT_TRUE(Mentions(bus.TreeHolding(App, "Parameter k", 10000), "Parameter k")) << ReadFile(errPath);
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + window + " key ctrl+r"), 0);
  // Its title's dash is not matched in every encoding of the window's name.
  const std::string explorer = Find("Erkunden$");
  ASSERT_FALSE(explorer.empty()) << ReadFile(errPath);
  ASSERT_TRUE(Mentions(bus.TreeHolding(App, "Dichtebild", 10000), "Dichtebild"));
  const auto before = bus.Tree(App);
  EXPECT_EQ(Unnamed(before), "");
  for (const std::string name : {"λ-Streifen", "Spinnwebdiagramm", "Zeitreihe", "Startwert p₀", "Tempo",
                                 "Gewähltes k", "Anhalten", "Einzelschritt", "Vor"})
    EXPECT_TRUE(Mentions(before, name)) << name;

  ASSERT_TRUE(bus.StartEvents(App)) << bus.Errors();
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + explorer + " key ctrl+k && xdotool type 2.83 && "
                 "xdotool key Return"), 0);
  const auto after = bus.TreeHolding(App, "Periode 3", 15000);
  EXPECT_TRUE(Mentions(after, "Periode 3")) << ReadFile(errPath);
  EXPECT_TRUE(Mentions(after, "λ = −0,")) << "the exponent with a decimal comma";

  bool period = false, lambda = false, value = false, field = false;
  const auto all = [&] { return period && lambda && value && field; };
  for (int wait = 0; wait < SlowBuildMs(10000) / 100 && !all(); ++wait) {
    for (const auto& event : bus.Events()) {
      period = period || event.name.find("Periode 3") != std::string::npos;
      lambda = lambda || event.name.find("λ = −0,") != std::string::npos;
      value = value || (event.role == "image" && event.value && std::abs(*event.value - 2.83) < 1e-12);
      field = field || (event.role == "text" && event.text.find("2,83") == 0);
    }
    if (!all()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(period) << "the period's change was sent";
  EXPECT_TRUE(lambda) << "the exponent's change was sent, with a decimal comma";
  EXPECT_TRUE(value) << "the picture's new value, the selected k, was sent";
  EXPECT_TRUE(field) << "the k field shows the k with a decimal comma";
}
