// The explorer in a real X window with a window manager: opened with Ctrl+R,
// its density picture drawn, and the program still ending when the main
// window is closed while the explorer stands open; an explorer destroyed by
// another program gives the sound back to the main window.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <csignal>
#include <cmath>
#include <chrono>
#include <thread>
#include <unistd.h>

#include "tests/support/pulse_server.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/xwd_reader.h"

using namespace testsupport;

namespace {

std::string FirstWindow(const std::string& display, const std::string& name) {
  std::string id;
  if (XRun(display, "timeout 10 xdotool search --sync --onlyvisible --name '" + name + "'", &id) != 0) return {};
  return id.substr(0, id.find('\n'));
}

// Dark pixels down one column of the window, from the picture's top frame
// on: the first row with a long dark line (the tool bar's fields above it
// have frames of their own).
std::vector<int> DarkRows(const QImage& window, int x) {
  int top = 0;
  for (int y = 0, run = 0; y < window.height() && top == 0; ++y) {
    run = 0;
    for (int i = 0; i < window.width() && run < 200; ++i) run = qGray(window.pixel(i, y)) < 100 ? run + 1 : 0;
    if (run >= 200) top = y;
  }
  std::vector<int> rows;
  for (int y = top; y < window.height(); ++y)
    if (qGray(window.pixel(x, y)) < 100) rows.push_back(y);
  return rows;
}

}  // namespace

TEST(ExplorerWindow, OpensWithCtrlRDrawsThePictureAndLeavesTheEndToTheMainWindow) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start("1280x900x24")) << x.StartErrors();
  const std::string errPath = "/tmp/zweigant-explorer-x11-" + std::to_string(::getpid()) + ".err";
  TChild program({BuildPath("zweigant")}, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"},
                 errPath);
  const std::string main = FirstWindow(x.Display(), "Iteration der Verhulst");
  ASSERT_FALSE(main.empty()) << ReadFile(errPath);
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + main + " key ctrl+r"), 0);
  const std::string explorer = FirstWindow(x.Display(), "Zweigant – Erkunden");
  ASSERT_FALSE(explorer.empty()) << ReadFile(errPath);

  // A column a quarter across (k near 1, inside the picture beside the orbit
  // panel) crosses the picture's frame, the fixed point's row a third of the
  // way down, and the frame again; polled until drawn.
  std::vector<int> rows;
  for (int i = 0; i < 100; ++i) {
    std::string dump;
    ASSERT_EQ(XRun(x.Display(), "xwd -silent -id " + explorer, &dump), 0);
    const QImage window = ReadXwd(dump);
    ASSERT_FALSE(window.isNull());
    rows = DarkRows(window, window.width() / 4);
    if (rows.size() >= 3 && rows[1] > rows[0] + 1 && rows[2] > rows[1] + 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_GE(rows.size(), 3u);
  const double third = rows[0] + (rows[2] - rows[0]) / 3.0;
  EXPECT_NEAR(rows[1], third, 2.0) << rows[0] << " " << rows[1] << " " << rows[2];

  // Datei > Beenden in the main window ends the program, explorer and all.
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + main + " key alt+d"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XRun(x.Display(), "xdotool key b");
  EXPECT_EQ(program.Wait(5000), 0) << ReadFile(errPath);
  std::remove(errPath.c_str());
}

namespace {

// The pitches of the whole tones in a recording, the first one left out (the
// server's start-up may merge it).
std::vector<double> Pitches(const std::string& recording) {
  const auto samples = ReadWavFile(recording).Samples(0);
  std::vector<double> pitches;
  const auto tones = FindTones(samples, 44100, 1500, 0.15);
  for (size_t t = 1; t < tones.size(); ++t) {
    const size_t length = tones[t].end - tones[t].begin;
    pitches.push_back(DominantFrequency(samples, tones[t].begin + length * 15 / 100, tones[t].begin + length * 60 / 100,
                                        44100));
  }
  return pitches;
}

}  // namespace

TEST(ExplorerWindow, DestroyedByAnotherProgramItGivesTheSoundBackAndCtrlROpensANewOne) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start("1280x900x24")) << x.StartErrors();
  TPulseServer pulse;
  ASSERT_TRUE(pulse.Start());
  const std::string errPath = pulse.RuntimeDir() + "/explorer.err";
  TChild program({BuildPath("zweigant")},
                 {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=pulseaudio"}, errPath);
  const std::string main = FirstWindow(x.Display(), "Iteration der Verhulst");
  ASSERT_FALSE(main.empty()) << ReadFile(errPath);
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + main + " key ctrl+r"), 0);
  const std::string explorer = FirstWindow(x.Display(), "Zweigant – Erkunden");
  ASSERT_FALSE(explorer.empty()) << ReadFile(errPath);
  // A click into the picture, right of its p axis (72 pixels) even in the
  // narrow window beside the main one: a k whose orbit is heard instead of
  // the main window's 100 Hz at k = 0.
  ASSERT_EQ(XRun(x.Display(), "xdotool mousemove --window " + explorer + " 150 300 click 1"), 0);
  const std::string before = pulse.RuntimeDir() + "/before.wav";
  ASSERT_TRUE(pulse.StartRecording(before));
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  pulse.StopRecording();
  const auto explorerPitches = Pitches(before);
  ASSERT_GE(explorerPitches.size(), 3u) << ReadFile(errPath);
  for (double f : explorerPitches) EXPECT_GT(std::fabs(f - 100), 20) << "the explorer's orbit, not the main window's";

  ASSERT_EQ(XRun(x.Display(), "xdotool windowclose " + explorer), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const std::string after = pulse.RuntimeDir() + "/after.wav";
  ASSERT_TRUE(pulse.StartRecording(after));
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  pulse.StopRecording();
  const auto mainPitches = Pitches(after);
  ASSERT_GE(mainPitches.size(), 3u) << ReadFile(errPath);
  for (double f : mainPitches) EXPECT_NEAR(f, 100, 4) << "only the main window's tone";

  // The program runs on, and Ctrl+R brings an explorer back.
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + main + " key ctrl+r"), 0);
  const std::string again = FirstWindow(x.Display(), "Zweigant – Erkunden");
  EXPECT_FALSE(again.empty()) << ReadFile(errPath);
  EXPECT_NE(again, explorer);
  ASSERT_EQ(XRun(x.Display(), "xdotool windowfocus --sync " + main + " key alt+d"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XRun(x.Display(), "xdotool key b");
  EXPECT_EQ(program.Wait(10000), 0) << ReadFile(errPath);
}

TEST(ExplorerWindow, ItsTonesStartOneOverTheTempoApartOnTheOutputsClock) {
  TXvfbServer x;
  ASSERT_TRUE(x.Start("1280x900x24")) << x.StartErrors();
  TPulseServer pulse;
  ASSERT_TRUE(pulse.Start());
  for (int tempo : {2, 4, 10}) {
    SCOPED_TRACE(tempo);
    const std::string errPath = pulse.RuntimeDir() + "/rhythm.err";
    // The two-cycle of k = 2.2, selected from the start.
    const std::string view = "zweigant-view/1 k=2.1:2.3 p=0:1.5 sel=2.2 p0=0.3 m=50 ff=0 fff=0 tempo=" +
                             std::to_string(tempo) + " wave=square pitch=log pure=0";
    TChild program({BuildPath("zweigant"), "--view", view},
                   {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=pulseaudio"}, errPath);
    ASSERT_FALSE(FirstWindow(x.Display(), "Zweigant – Erkunden").empty()) << ReadFile(errPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // A tone the server split with a gap (its own underrun on a busy machine)
    // makes a recording unfit to judge: it is made again.
    std::vector<TToneSpan> tones;
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::string recording = pulse.RuntimeDir() + "/rhythm.wav";
      ASSERT_TRUE(pulse.StartRecording(recording));
      std::this_thread::sleep_for(std::chrono::milliseconds(3000));
      pulse.StopRecording();
      tones = FindSharpTones(ReadWavFile(recording).Samples(0), 44100, 3000);
      const size_t toneLength = size_t(0.8 * 44100 / tempo);
      const bool split = std::any_of(tones.begin() + std::min<size_t>(tones.size(), 1), tones.end() - std::min<size_t>(tones.size(), 1),
                                     [&](const TToneSpan& t) { return t.end - t.begin < toneLength * 3 / 4; });
      if (!split) break;
    }
    ASSERT_GE(tones.size(), size_t(2 * tempo)) << ReadFile(errPath);
    const double step = 44100.0 / tempo;
    for (size_t i = 2; i + 1 < tones.size(); ++i)
      EXPECT_NEAR(double(tones[i].begin - tones[i - 1].begin), step, 0.005 * 44100) << "onset " << i;
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(5000), 0) << ReadFile(errPath);
  }
}
