// The program in a real X window, driven with keys as a user would: the
// scroll to column 505 is heard as a two-cycle, the settings dialog opens
// and closes, and "Datei > Beenden" ends the program.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/pulse_server.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/xwd_reader.h"
#include "diagram/Diagram.h"

#include <QColor>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace testsupport;

namespace {
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

TEST(RealWindow, KeysMenusDialogsAndTheTwoCycle) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not come up";
  TPulseServer pulse;
  ASSERT_TRUE(pulse.Start());
  const std::string recording = pulse.RuntimeDir() + "/x11.wav";
  const std::string errPath = pulse.RuntimeDir() + "/x11.err";

  TChild program({BuildPath("zweigant")},
                 {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=pulseaudio"}, errPath);
  std::string window;
  ASSERT_EQ(XRun(x.Display(), "timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst'", &window), 0)
      << ReadFile(errPath);
  window = window.substr(0, window.find('\n'));
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + window), 0);
  Sleep(300);

  // End jumps to column 680, then 175 steps left reach 505 (k = 2.20).
  ASSERT_EQ(XRun(x.Display(), "xdotool key End && xdotool key --delay 2 --repeat 175 Left"), 0);
  ASSERT_TRUE(pulse.StartRecording(recording));
  Sleep(7000);
  pulse.StopRecording();

  // The settings dialog opens from the bar and closes with Escape.
  ASSERT_EQ(XRun(x.Display(), "xdotool key alt+e"), 0);
  EXPECT_EQ(XRun(x.Display(), "timeout 5 xdotool search --sync --onlyvisible --name '^Einstellungen$'"), 0);
  XRun(x.Display(), "xdotool key Escape");
  Sleep(300);
  EXPECT_NE(XRun(x.Display(), "xdotool search --onlyvisible --name '^Einstellungen$'"), 0) << "closed again";

  // Datei > Beenden.
  XRun(x.Display(), "xdotool windowfocus --sync " + window + " && xdotool key alt+d");
  Sleep(300);
  XRun(x.Display(), "xdotool key b");
  EXPECT_EQ(program.Wait(3000), 0) << ReadFile(errPath);

  const auto samples = ReadWavFile(recording).Samples(0);
  const auto tones = FindTones(samples, 44100, 1500, 0.15);
  ASSERT_GE(tones.size(), 12u);
  // From the seventh tick on the orbit alternates; judge the last eight tones.
  std::vector<double> pitches;
  for (size_t t = tones.size() - 8; t < tones.size(); ++t) {
    const size_t length = tones[t].end - tones[t].begin;
    pitches.push_back(DominantFrequency(samples, tones[t].begin + length * 15 / 100,
                                        tones[t].begin + length * 60 / 100, 44100));
  }
  const bool highFirst = pitches[0] > 2000;
  for (size_t i = 0; i < pitches.size(); ++i) {
    const bool high = (i % 2 == 0) == highFirst;
    EXPECT_NEAR(pitches[i], high ? 2905 : 1548, 4) << "tone " << i;
  }
}

TEST(RealWindow, AScreenshotShowsTheDiagramPixelForPixel) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start());
  const std::string errPath = "/tmp/zweigant-x11-" + std::to_string(::getpid()) + ".err";
  TChild program({BuildPath("zweigant")}, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"},
                 errPath);
  std::string window;
  ASSERT_EQ(XRun(x.Display(), "timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst'", &window), 0);
  window = window.substr(0, window.find('\n'));
  Sleep(1300);  // a few ticks at k = 0: the cross stands at (20, 323)
  std::string dump;
  ASSERT_EQ(XRun(x.Display(), "xwd -silent -id " + window, &dump), 0);
  const QImage screen = ReadXwd(dump);
  ASSERT_FALSE(screen.isNull());

  // The same picture drawn here: the start-up red line, the diagram, then a tick's overlays.
  platform::TCanvas expected(681, 425);
  diagram::TVerhulstDiagram d(&expected);
  d.SetDiagramParameters();
  d.SelectK(20, 517);
  d.CreateBackup();
  d.DrawDiagram(expected);
  d.SelectK(20, 517);
  expected.SetPenColor(QColor(0, 128, 0));
  d.DrawCross(expected, 20, 323);

  // The image stands at x = 8, below the menu bar; find its row.
  int top = -1;
  for (int y = 0; y < 60 && top < 0; ++y)
    if (screen.copy(8, y, 681, 1) == expected.Image().copy(0, 0, 681, 1) &&
        screen.copy(8, y + 404, 681, 1) == expected.Image().copy(0, 404, 681, 1))
      top = y;
  ASSERT_GE(top, 0) << "diagram not found in the screenshot";
  int differing = 0;
  for (int y = 0; y < 425; ++y)
    for (int px = 0; px < 681; ++px) {
      // The labels' glyphs depend on the font rendering of each platform; everything else is exact.
      const bool label = px < 20 || (y >= 405 && px != 20);
      if (!label && screen.pixel(8 + px, top + y) != expected.Image().pixel(px, y) && ++differing <= 5)
        ADD_FAILURE() << "pixel (" << px << ", " << y << ")";
    }
  EXPECT_EQ(differing, 0);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(2000), 0);
  std::remove(errPath.c_str());
}

TEST(RealWindow, AWindowDestroyedFromOutsideEndsTheProgramCleanly) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start());
  TChild windowManager({"openbox"}, {"DISPLAY=" + x.Display()}, "/dev/null");
  for (int wait = 0; wait < 100 && XRun(x.Display(), "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'");
       ++wait)
    Sleep(50);
  const std::string errPath = "/tmp/zweigant-x11-" + std::to_string(::getpid()) + ".err";
  TChild program({BuildPath("zweigant")}, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"},
                 errPath);
  std::string window;
  ASSERT_EQ(XRun(x.Display(), "timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst'", &window), 0);
  window = window.substr(0, window.find('\n'));
  Sleep(1200);  // ticking, with its tones
  ASSERT_EQ(XRun(x.Display(), "xdotool windowclose " + window), 0);
  // Exit status 0 is main's own return: the window and its tone generator were destroyed on the way.
  EXPECT_EQ(program.Wait(3000), 0) << ReadFile(errPath);
  std::remove(errPath.c_str());
}
