// The explorer from the keyboard alone: every key of the table in the README
// does what it says, from a known state, headless.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cctype>
#include <functional>

#include "explorer/ExplorerWords.h"
#include "explorer/SceneTextDialog.h"
#include "tests/support/explorer_fixture.h"

using namespace testsupport;
using density::TDensityView;
using density::WholeView;

namespace {

// Each row of the table is one key case. Before sets up the state the keys meet. The keys are sent
// in order, each one to whichever widget has focus at that moment. Check then receives the width
// of one device pixel column in k, measured after before has run.
struct TKeyCase {
  const char* name;
  std::function<void(TExplorerForm&)> before;  // the state the key meets
  std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;  // sent to the focus widget
  std::function<void(TExplorerForm&, double column)> check;  // column: one device column's width in k
};

// This selects through the orbit directly rather than by a key, so a row's setup never depends on
// the keys under test.
void Select(TExplorerForm& e, double k) { e.Orbit->Select(k); }
// The plot is focused again after the view changes, so the keys that follow reach the picture.
void ViewAndFocus(TExplorerForm& e, TDensityView v) {
  e.SetView(v);
  e.Plot->setFocus();
}

// The bounds are in the order K0, K1, P0, P1. Pans move them by a tenth of the span: ↑ shifts p by
// 0.05, to 0.55..1.05, and Page Down shifts k by 0.1, to 1.1..2.1.
const TDensityView Part{1.0, 2.0, 0.5, 1.0};

// Each bound is compared within 1e-12 rather than exactly, since zooming and panning compute the
// bounds in floating point.
void ExpectView(const TExplorerForm& e, TDensityView v) {
  EXPECT_NEAR(e.View().K0, v.K0, 1e-12);
  EXPECT_NEAR(e.View().K1, v.K1, 1e-12);
  EXPECT_NEAR(e.View().P0, v.P0, 1e-12);
  EXPECT_NEAR(e.View().P1, v.P1, 1e-12);
}

// For "+" at k = 2.25, the k span halves to 1.5 and 2.25 keeps its place at three quarters of it:
// 1.125 + 0.75 × 1.5 = 2.25. For "−" with k = 0.5 outside Part, the span doubles about Part's
// centre instead, from 1..2 to 0.5..2.5.
const std::vector<TKeyCase> Cases{
    {"Enter on the picture selects its centre", [](TExplorerForm&) {}, {{Qt::Key_Return, {}}},
     [](TExplorerForm& e, double) { EXPECT_DOUBLE_EQ(e.SelectedK(), 1.5); }},
    {"an arrow with nothing selected selects the centre", [](TExplorerForm&) {}, {{Qt::Key_Right, {}}},
     [](TExplorerForm& e, double) { EXPECT_DOUBLE_EQ(e.SelectedK(), 1.5); }},
    {"Right steps one pixel column", [](TExplorerForm& e) { Select(e, 1.5); }, {{Qt::Key_Right, {}}},
     [](TExplorerForm& e, double c) { EXPECT_NEAR(e.SelectedK(), 1.5 + c, 1e-12); }},
    {"Shift+Left steps a tenth of a column", [](TExplorerForm& e) { Select(e, 1.5); },
     {{Qt::Key_Left, Qt::ShiftModifier}}, [](TExplorerForm& e, double c) { EXPECT_NEAR(e.SelectedK(), 1.5 - c / 10, 1e-12); }},
    {"Ctrl+Right steps ten columns", [](TExplorerForm& e) { Select(e, 1.5); },
     {{Qt::Key_Right, Qt::ControlModifier}}, [](TExplorerForm& e, double c) { EXPECT_NEAR(e.SelectedK(), 1.5 + 10 * c, 1e-12); }},
    {"the steps end at k = 0 and k = 3",
     [](TExplorerForm& e) { Select(e, 0.001); },
     {{Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Left, {}}},
     [](TExplorerForm& e, double) { EXPECT_EQ(e.SelectedK(), 0.0); }},
    {"a step out of the view takes the view along",
     [](TExplorerForm& e) { ViewAndFocus(e, Part); Select(e, 1.99999); },
     {{Qt::Key_Right, Qt::ControlModifier}},
     [](TExplorerForm& e, double) {
       // Ctrl+Right from 1.99999 goes ten columns past K1 = 2. The view must follow by panning,
       // keeping its k width of 1.0, not by zooming.
       EXPECT_GE(e.SelectedK(), e.View().K0);
       EXPECT_LE(e.SelectedK(), e.View().K1);
       EXPECT_NEAR(e.View().K1 - e.View().K0, 1.0, 1e-12);
     }},
    {"+ zooms in around the selected k", [](TExplorerForm& e) { Select(e, 2.25); }, {{Qt::Key_Plus, {}}},
     [](TExplorerForm& e, double) { ExpectView(e, {1.125, 2.625, 0.375, 1.125}); }},
    {"− zooms out around the centre when the selection is out of view",
     [](TExplorerForm& e) { Select(e, 0.5); ViewAndFocus(e, Part); }, {{Qt::Key_Minus, {}}},
     [](TExplorerForm& e, double) { ExpectView(e, {0.5, 2.5, 0.25, 1.25}); }},
    {"↑ pans up by a tenth", [](TExplorerForm& e) { ViewAndFocus(e, Part); }, {{Qt::Key_Up, {}}},
     [](TExplorerForm& e, double) { ExpectView(e, {1.0, 2.0, 0.55, 1.05}); }},
    {"Page Down pans right by a tenth", [](TExplorerForm& e) { ViewAndFocus(e, Part); }, {{Qt::Key_PageDown, {}}},
     [](TExplorerForm& e, double) { ExpectView(e, {1.1, 2.1, 0.5, 1.0}); }},
    {"Alt+Left goes back, Alt+Right forward again",
     [](TExplorerForm& e) { ViewAndFocus(e, Part); ViewAndFocus(e, {2.8, 2.9, 0.1, 0.3}); },
     {{Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Right, Qt::AltModifier}},
     [](TExplorerForm& e, double) {
       // Setup leaves two views behind the current one. Two Alt+Left presses pass Part to the
       // earlier view, and Alt+Right comes back to Part, leaving one step back and one forward.
       ExpectView(e, Part);
       EXPECT_EQ(e.HistoryDepth(), 1);
       EXPECT_EQ(e.FutureDepth(), 1);
     }},
    {"Home shows the whole picture", [](TExplorerForm& e) { ViewAndFocus(e, Part); }, {{Qt::Key_Home, {}}},
     [](TExplorerForm& e, double) { EXPECT_EQ(e.View(), WholeView); }},
    {"Escape clears the selection", [](TExplorerForm& e) { Select(e, 2.0); }, {{Qt::Key_Escape, {}}},
     [](TExplorerForm& e, double) { EXPECT_FALSE(e.HasSelection()); }},
    {"Space pauses, and again plays", [](TExplorerForm& e) { Select(e, 2.0); }, {{Qt::Key_Space, {}}},
     [](TExplorerForm& e, double) {
       // One Space leaves the orbit stopped. A second Space, sent here straight to the plot, sets
       // it playing again.
       EXPECT_FALSE(e.Orbit->Playing());
       EXPECT_FALSE(e.Orbit->Playing());
       QTest::keyClick(e.Plot, Qt::Key_Space);
       EXPECT_TRUE(e.Orbit->Playing());
       EXPECT_TRUE(e.Orbit->Playing());
     }},
    {"'.' takes one step and stands", [](TExplorerForm& e) { Select(e, 2.0); },
     {{Qt::Key_Period, {}}, {Qt::Key_Period, {}}},
     [](TExplorerForm& e, double) {
       // Two presses show two values. The second is one map step from p₀ = 0.3 with k = 2.
       EXPECT_FALSE(e.Orbit->Playing());
       ASSERT_EQ(e.Orbit->Trace().shown.size(), 2u);
       EXPECT_DOUBLE_EQ(e.Orbit->Trace().shown[1], 0.3 + 2.0 * 0.3 * 0.7);  // 0.72
     }},
    {"'0' starts the orbit again at p₀",
     [](TExplorerForm& e) { Select(e, 2.0); for (int i = 0; i < 3; ++i) e.Orbit->Step(); },
     {{Qt::Key_0, {}}},
     [](TExplorerForm& e, double) {
       // After three steps, '0' empties the trace, and the next value to be shown is p₀ again.
       EXPECT_TRUE(e.Orbit->Trace().shown.empty());
       EXPECT_DOUBLE_EQ(e.Orbit->NextP(), 0.3);
     }},
    {"Ctrl+K, 2.83 and Enter select k = 2.83", [](TExplorerForm&) {},
     {{Qt::Key_K, Qt::ControlModifier}, {Qt::Key_2, {}}, {Qt::Key_Period, {}}, {Qt::Key_8, {}}, {Qt::Key_3, {}},
      {Qt::Key_Return, {}}},
     [](TExplorerForm& e, double) {
       // The typed text must both select 2.83 and stay in the field in a form that parses back to
       // 2.83.
       EXPECT_DOUBLE_EQ(e.SelectedK(), 2.83);
       EXPECT_EQ(ParseK(e.KField->text()), 2.83) << e.KField->text().toStdString();
       EXPECT_EQ(e.Panel->PeriodLabel->text(), QStringLiteral("Periode 3"));
     }},
    {"a k typed outside the view moves the view to it",
     [](TExplorerForm& e) { ViewAndFocus(e, Part); },
     {{Qt::Key_K, Qt::ControlModifier}, {Qt::Key_3, {}}, {Qt::Key_Return, {}}},
     [](TExplorerForm& e, double) {
       // Typing 3 with the view on k 1..2 pans it to 2..3. This keeps its width and its p range,
       // with 3 on the right edge.
       EXPECT_EQ(e.SelectedK(), 3.0);
       ExpectView(e, {2.0, 3.0, 0.5, 1.0});
     }},
    {"a k beyond 3 selects nothing and says why", [](TExplorerForm&) {},
     {{Qt::Key_K, Qt::ControlModifier}, {Qt::Key_4, {}}, {Qt::Key_Return, {}}},
     [](TExplorerForm& e, double) {
       // A value of 4 lies outside 0..3, so nothing is selected and the note gives the allowed
       // range.
       EXPECT_FALSE(e.HasSelection());
       EXPECT_TRUE(e.NoteText->text().contains(QStringLiteral("zwischen 0 und 3")));
     }},
    {"Ctrl+T shows the picture as text", [](TExplorerForm& e) { Select(e, 2.83); },
     {{Qt::Key_T, Qt::ControlModifier}},
     [](TExplorerForm& e, double) {
       // The dialog is closed here so that it does not outlive its case.
       ASSERT_NE(e.SceneDialog(), nullptr);
       EXPECT_TRUE(e.SceneDialog()->isVisible());
       EXPECT_TRUE(e.SceneDialog()->Text().contains(QStringLiteral("Periode 3, stabil"))) << e.SceneDialog()->Text().toStdString();
       e.SceneDialog()->close();
     }},
    {"Ctrl+W closes the explorer", [](TExplorerForm&) {}, {{Qt::Key_W, Qt::ControlModifier}},
     [](TExplorerForm& e, double) { EXPECT_FALSE(e.isVisible()); }},
};

// Each case runs on the explorer that ExplorerFormTest provides.
struct ExplorerKeysTest : ExplorerFormTest, ::testing::WithParamInterface<TKeyCase> {};

}  // namespace

TEST_P(ExplorerKeysTest, DoesWhatTheTableSays) {
  const TKeyCase& row = GetParam();
  // Key clicks only reach the form once its window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(explorer));
  explorer->Plot->setFocus();
  row.before(*explorer);
  // Column is measured after before has run, so it reflects the view the keys meet. With Part, for
  // example, it is 1.0 divided by the picture's width in device pixels.
  const double column = (explorer->View().K1 - explorer->View().K0) / explorer->Plot->DevicePictureSize().width();
  // Sending to the current focus widget lets Ctrl+K hand the following digits and Enter to
  // whatever widget that shortcut focused.
  for (const auto& [key, modifiers] : row.keys) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  row.check(*explorer, column);
}

// Test names keep only alphanumeric characters, and every other byte becomes '_'. Each byte of a
// multibyte sign such as "−" becomes its own underscore. The cast keeps isalnum away from negative
// char values.
INSTANTIATE_TEST_SUITE_P(Keys, ExplorerKeysTest, ::testing::ValuesIn(Cases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});
