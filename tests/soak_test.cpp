// The main window's handlers driven thousands of times with the sound on,
// through the real player on SDL's dummy driver: no fault, and memory flat.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "ui/Einstelllungen.h"
#include "program/ProgramWindows.h"
#include "ui/Unit1.h"

namespace {
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

TEST(Soak, ThousandsOfScrollChangesAndTicksKeepMemoryFlat) {
  TProgramWindows windows;
  TForm1& form = windows.Form();
  form.Timer1->stop();
  form.show();
  auto round = [&](int count) {
    for (int i = 0; i < count; ++i) {
      form.ScrollBar1->setValue(20 + (i * 37) % 661);
      form.Timer1Timer();
      form.Timer1Timer();
      if (i % 97 == 0) EinstellungenDlg->TrackBar1->setValue(i % 101);
      if (i % 251 == 0) form.TonausClick();
    }
  };
  round(500);  // warm up: caches, the audio device, the allocator
  const long before = ResidentKiB();
  round(3000);
  const long growth = ResidentKiB() - before;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers keep freed memory in quarantine; there the leak checker speaks instead.
  std::printf("resident growth under a sanitizer: %ld KiB\n", growth);
#else
  EXPECT_LT(growth, 2048) << "KiB grown over 3000 rounds";
#endif
}
