// The program in a real X window, driven with keys as a user would: the
// scroll to column 505 is heard as a two-cycle, the settings dialog opens
// and closes, and "Datei > Beenden" ends the program, as does a window
// destroyed from outside.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/pulse_server.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/xwd_reader.h"
#include "diagram/Diagram.h"
#include "tests/support/diagram_start.h"

#include <QColor>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace testsupport;

namespace {
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The program on a private X server with openbox, silent, and its main window's id.
struct RealProgram {
  TXvfbServer x;
  std::unique_ptr<TChild> program;
  std::string window, errPath;

  bool Start(const std::string& screen = "1024x768x24") {
    if (!x.Start(screen)) return false;
    errPath = "/tmp/zweigant-x11-" + std::to_string(::getpid()) + ".err";
    program = std::make_unique<TChild>(
        std::vector<std::string>{BuildPath("zweigant")},
        std::vector<std::string>{"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"}, errPath);
    window = Find("Iteration der Verhulst");
    return !window.empty();
  }
  ~RealProgram() { std::remove(errPath.c_str()); }
  // The first visible window whose name matches pattern, waited for; empty if none.
  std::string Find(const std::string& pattern) {
    std::string id;
    if (XRun(x.Display(), "timeout 10 xdotool search --sync --onlyvisible --name '" + pattern + "'", &id) != 0)
      return {};
    return id.substr(0, id.find('\n'));
  }
  int Run(const std::string& commandLine, std::string* out = nullptr) { return XRun(x.Display(), commandLine, out); }
  QImage Screenshot(const std::string& id) {
    std::string dump;
    if (Run("xwd -silent -id " + id, &dump) != 0) return {};
    return ReadXwd(dump);
  }
  // The window's frame on the screen, from its client area and the frame extents the window manager set.
  QRect Frame(const std::string& id) {
    std::string info, extents;
    Run("xwininfo -id " + id, &info);
    Run("xprop -id " + id + " _NET_FRAME_EXTENTS", &extents);
    auto field = [&](const std::string& name) {
      const size_t at = info.find(name);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    const size_t eq = extents.find('=');
    if (eq == std::string::npos ||
        std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &left, &right, &top, &bottom) != 4)
      return {};
    return QRect(field("Absolute upper-left X:") - left, field("Absolute upper-left Y:") - top,
                 field("Width:") + left + right, field("Height:") + top + bottom);
  }
};

// The screen row of the image's top: the blue p = 0 axis lies on image row 404.
int ImageTop(const QImage& screen) {
  const QColor blue(0, 0, 255);
  for (int y = 404; y < screen.height(); ++y)
    if (QColor(screen.pixel(8 + 100, y)) == blue && QColor(screen.pixel(8 + 600, y)) == blue) return y - 404;
  return -1;
}
}  // namespace

TEST(RealWindow, KeysMenusDialogsAndTheTwoCycle) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start()) << x.StartErrors();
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
  // A slow program (a sanitizer build, a busy machine) is still working off
  // the keys: record once the red k line stands on column 505.
  bool arrived = false;
  for (int attempt = 0; attempt < 100 && !arrived; ++attempt) {
    std::string dump;
    if (XRun(x.Display(), "xwd -silent -id " + window, &dump) == 0) {
      const QImage screen = ReadXwd(dump);
      const int top = screen.isNull() ? -1 : ImageTop(screen);
      arrived = top >= 0 && QColor(screen.pixel(8 + 505, top + 5)) == QColor(255, 0, 0);
    }
    if (!arrived) Sleep(100);
  }
  ASSERT_TRUE(arrived) << "the k line never reached column 505";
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
  ASSERT_TRUE(x.Start()) << x.StartErrors();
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
  testsupport::StartDiagram(d, expected);
  d.SelectK(20, testsupport::StoredOuterHeight);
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

TEST(RealWindow, AfterAClickIntoThePictureTheArrowKeysStillMoveK) {
  RealProgram p;
  ASSERT_TRUE(p.Start()) << p.x.StartErrors() << ReadFile(p.errPath);
  ASSERT_EQ(p.Run("xdotool windowfocus --sync " + p.window), 0);
  Sleep(300);
  // A click into the picture, then Home and five steps right: k stands on column 25.
  ASSERT_EQ(p.Run("xdotool mousemove --window " + p.window + " 300 200 click 1"), 0);
  Sleep(200);
  ASSERT_EQ(p.Run("xdotool key Home && xdotool key --delay 20 --repeat 5 Right"), 0);
  Sleep(400);
  const QImage screen = p.Screenshot(p.window);
  ASSERT_FALSE(screen.isNull());
  const int top = ImageTop(screen);
  ASSERT_GE(top, 0) << "diagram not found in the screenshot";
  EXPECT_EQ(QColor(screen.pixel(8 + 25, top + 5)), QColor(255, 0, 0)) << "the red k line on column 25";
  EXPECT_EQ(QColor(screen.pixel(8 + 20, top + 5)), QColor(0, 0, 255)) << "the k line has left column 20";
}

TEST(RealWindow, WindowsAreCentredByTheirFrame) {
  RealProgram p;
  ASSERT_TRUE(p.Start()) << p.x.StartErrors() << ReadFile(p.errPath);
  Sleep(300);
  const QPoint screenCentre(512, 384);
  const QRect main = p.Frame(p.window);
  ASSERT_FALSE(main.isNull());
  EXPECT_GT(main.height(), 490) << "a title bar above the client area";
  EXPECT_LE((main.center() - screenCentre).manhattanLength(), 2) << main.x() << ", " << main.y();

  ASSERT_EQ(p.Run("xdotool windowfocus --sync " + p.window + " && xdotool key alt+e"), 0);
  const std::string dialog = p.Find("^Einstellungen$");
  ASSERT_FALSE(dialog.empty());
  Sleep(300);
  const QRect frame = p.Frame(dialog);
  EXPECT_LE((frame.center() - screenCentre).manhattanLength(), 2) << frame.x() << ", " << frame.y();
  p.Run("xdotool key Escape");
}

// Each dialog asks for a title and a close box only: Motif hints with move
// and close and no resizing (functions 0x24; border, title and window menu,
// decorations 0x1a). openbox grants the fixed size, so neither resizing nor
// maximising; it keeps minimising for every dialog, whatever is asked.
TEST(RealWindow, DialogsAskForACloseBoxOnly) {
  RealProgram p;
  ASSERT_TRUE(p.Start()) << p.x.StartErrors() << ReadFile(p.errPath);
  const struct {
    const char* keys;
    const char* title;
  } dialogs[] = {{"alt+e", "^Einstellungen$"},
                 {"alt+question i", "^Info$"},
                 {"alt+question k", "^Kurzbeschreibung$"},
                 {"alt+e", "^Einstellungen$"}};  // shown again: the request follows every showing
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.title);
    ASSERT_EQ(p.Run("xdotool windowfocus --sync " + p.window + " && xdotool key --delay 200 " + d.keys), 0);
    const std::string dialog = p.Find(d.title);
    ASSERT_FALSE(dialog.empty());
    Sleep(300);
    std::string hints, actions;
    p.Run("xprop -id " + dialog + " _MOTIF_WM_HINTS", &hints);
    p.Run("xprop -id " + dialog + " _NET_WM_ALLOWED_ACTIONS", &actions);
    EXPECT_NE(hints.find("= 0x3, 0x24, 0x1a, 0x0, 0x0"), std::string::npos) << hints;
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE"})
      EXPECT_EQ(actions.find(refused), std::string::npos) << actions;
    p.Run("xdotool key Escape");
    Sleep(300);
  }
}

TEST(RealWindow, OnAScreenSmallerThanTheWindowTheTitleBarStaysOnScreen) {
  RealProgram p;
  ASSERT_TRUE(p.Start("640x480x24")) << p.x.StartErrors() << ReadFile(p.errPath);
  Sleep(300);
  const QRect main = p.Frame(p.window);
  ASSERT_FALSE(main.isNull());
  EXPECT_EQ(main.topLeft(), QPoint(0, 0));
}

TEST(RealWindow, AWindowDestroyedFromOutsideEndsTheProgramCleanly) {
  RealProgram p;
  ASSERT_TRUE(p.Start()) << p.x.StartErrors() << ReadFile(p.errPath);
  Sleep(1200);  // ticking, with its tones
  ASSERT_EQ(p.Run("xdotool windowclose " + p.window), 0);
  // Exit status 0 is main's own return: the window and its tone generator were destroyed on the way.
  EXPECT_EQ(p.program->Wait(3000), 0) << ReadFile(p.errPath);
}
