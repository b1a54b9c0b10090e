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
