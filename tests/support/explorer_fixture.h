#pragma once
// The explorer as the main window opens it, over the recording player, its
// steps driven by the test.

#include <QTest>

#include "tests/support/form_fixture.h"
#include "explorer/Explorer.h"

namespace testsupport {

struct ExplorerFormTest : FormTest {
  TExplorerForm* explorer = nullptr;

  void SetUp() override {
    FormTest::SetUp();
    CreateAndShow();
    form->Erkunden1->trigger();
    explorer = windows->Explorer();
    ASSERT_NE(explorer, nullptr);
    explorer->Orbit->Timer()->stop();
  }
  void WaitForPicture() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->Plot->Rendering(); }, 60000)) << "the picture never finished";
  }
};

}  // namespace testsupport
