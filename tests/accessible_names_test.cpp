// Every control of every window says what it is to a screen reader, read
// from the toolkit's accessibility interfaces, headless.

#include <gtest/gtest.h>

#include <QMenuBar>

#include "tests/support/accessible_controls.h"
#include "tests/support/form_fixture.h"

using namespace testsupport;

namespace {

struct AccessibleNamesTest : FormTest {};

}  // namespace

TEST_F(AccessibleNamesTest, NoWindowHasAnUnnamedControl) {
  CreateAndShow();
  form->Timer1->start();  // the p panel has its first text
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel(1).isEmpty(); }, 5000));
  const std::vector<std::pair<const char*, QWidget*>> windows{
      {"main window", form}, {"Einstellungen", EinstellungenDlg}, {"Kurzbeschreibung", OKRightDlg},
      {"Info", AboutBox}};
  for (const auto& [title, window] : windows) {
    window->show();
    EXPECT_EQ(UnnamedControls(window), "") << title;
    if (window != form) window->hide();
  }
  // The drawn picture and the scroll bar also say how to read them.
  EXPECT_FALSE(form->Image1->accessibleDescription().isEmpty());
  EXPECT_FALSE(form->ScrollBar1->accessibleDescription().isEmpty());
}
