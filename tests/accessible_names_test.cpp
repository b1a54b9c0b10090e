// Every control of every window says what it is to a screen reader, read
// from the toolkit's accessibility interfaces, headless.

#include <gtest/gtest.h>

#include <QMenuBar>

#include <QAccessible>

#include "explorer/SceneTextDialog.h"
#include "tests/support/accessible_controls.h"
#include "tests/support/explorer_fixture.h"

using namespace testsupport;

namespace {

struct AccessibleNamesTest : FormTest {};
struct ExplorerAccessibleTest : ExplorerFormTest {};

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

TEST_F(ExplorerAccessibleTest, EveryControlIsNamedAndThePicturesValueIsTheSelectedK) {
  explorer->Orbit->Select(2.83);
  explorer->Orbit->Step();
  EXPECT_EQ(UnnamedControls(explorer), "");
  explorer->DescribeAction->trigger();
  ASSERT_NE(explorer->SceneDialog(), nullptr);
  EXPECT_EQ(UnnamedControls(explorer->SceneDialog()), "");

  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(explorer->Plot);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->valueInterface(), nullptr);
  EXPECT_EQ(picture->valueInterface()->currentValue().toDouble(), 2.83);
  explorer->Orbit->Clear();
  EXPECT_FALSE(picture->valueInterface()->currentValue().isValid()) << "no k, no value";
  // The spin boxes are named by their labels.
  EXPECT_EQ(explorer->Panel->StartBox->accessibleName(), QStringLiteral("Startwert p₀"));
  EXPECT_EQ(explorer->Panel->TempoBox->accessibleName(), QStringLiteral("Tempo"));
}
