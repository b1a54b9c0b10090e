#pragma once
// The program's windows as main creates them, over the recording player.

#include <QApplication>
#include <QLocale>
#include <QTest>

#include "tests/support/tonegen_fixture.h"
#include "ui/About_u.h"
#include "ui/Einstelllungen.h"
#include "ui/Kurz_u.h"
#include "program/ProgramWindows.h"
#include "ui/Unit1.h"

namespace testsupport {

struct FormTest : RecordingSoundTest {
  static constexpr uint32_t StartVolume = 0x5A5A1234;
  std::unique_ptr<TProgramWindows> windows;
  TForm1* form = nullptr;

  void SetUp() override {
    RecordingSoundTest::SetUp();
    sound.DeviceVolume = StartVolume;
  }
  // Creates the windows; the test shows the main window when it wants the diagram.
  void Create() {
    windows = std::make_unique<TProgramWindows>();
    form = &windows->Form();
    form->Timer1->stop();  // ticks are driven by the test unless it says otherwise
  }
  void CreateAndShow() {
    Create();
    form->show();
  }
  void TearDown() override {
    form = nullptr;
    windows.reset();
    QLocale::setDefault(QLocale::c());
    RecordingSoundTest::TearDown();
  }
  QColor At(int x, int y) const { return form->Image1->Canvas().Pixel(x, y); }
  QString Panel(int index) const { return form->StatusBar1->PanelText(index); }
  std::vector<uint32_t> Volumes() const {
    std::vector<uint32_t> v;
    for (const auto& call : sound.CallsOf(Kind::SetVolume)) v.push_back(call.volume);
    return v;
  }
};

}  // namespace testsupport
