// The built program started as a user starts it: what it plays, how it ends,
// and how it behaves without sound, when the sound server goes away, or
// without a display.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/pulse_server.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"

using namespace testsupport;

namespace {

// Timing in these tests rests on wall-clock sleeps, so each wait is chosen longer than the
// behaviour it waits for.
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The built program with no arguments, as TChild takes it.
std::vector<std::string> Program() { return {BuildPath("zweigant")}; }

struct ProgramTest : ::testing::Test {
  // Named after the test's process id, so that separate runs of this binary each have their own
  // stderr file.
  std::string errPath = "/tmp/zweigant-program-" + std::to_string(::getpid()) + ".err";
  void TearDown() override { std::remove(errPath.c_str()); }
};

}  // namespace

// The recording starts before the program does, so that its first tones are caught.
TEST_F(ProgramTest, PlaysA100HzToneEveryHalfSecondAtHalfLevel) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  const std::string recording = server.RuntimeDir() + "/program.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  Sleep(200);
  TChild program(Program(), {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=pulseaudio"}, errPath);
  // At a tone every half second, 5.2 s gives about ten tones, well above the five required below.
  Sleep(5200);
  ASSERT_TRUE(program.Running()) << ReadFile(errPath);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(1000), 0) << "ends cleanly, without a hang";
  // Lets the last tone reach the sink's monitor before the recording ends.
  Sleep(200);
  server.StopRecording();

  const TWav wav = ReadWavFile(recording);
  for (int channel : {0, 1}) {
    SCOPED_TRACE(channel);
    const auto samples = wav.Samples(channel);
    const auto tones = FindTones(samples, 44100, 1500, 0.15);
    ASSERT_GE(tones.size(), 5u);
    // Starts at the gap between tones 1 and 2: the first tone's onset may be shifted by the
    // server's start-up.
    for (size_t t = 2; t < tones.size(); ++t) {
      EXPECT_NEAR(double(tones[t].begin - tones[t - 1].begin) / 44100, 0.5, 0.04) << "tone " << t;
    }
    for (size_t t = 1; t < tones.size(); ++t) {
      const size_t length = tones[t].end - tones[t].begin;
      // The attack takes the first tenth, the release the last three tenths.
      const size_t begin = tones[t].begin + length * 15 / 100, end = tones[t].begin + length * 60 / 100;
      EXPECT_NEAR(DominantFrequency(samples, begin, end, 44100), 100, 2);
      // 8-bit full scale (127 of 128) at 50 %: a peak near 16256 of 32767.
      EXPECT_NEAR(Peak(samples, begin, end), 16256, 800);
    }
  }
}

TEST_F(ProgramTest, EverySignalEndsItCleanly) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // Each signal gets a fresh child; the dummy driver needs no sound server.
    TChild program(Program(), {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy"}, errPath);
    Sleep(1200);
    ASSERT_TRUE(program.Running()) << ReadFile(errPath);
    program.Signal(signal);
    EXPECT_EQ(program.Wait(1000), 0) << "signal " << signal;
  }
}

TEST_F(ProgramTest, WithoutAnyAudioDeviceItRunsOnSilentlyAndSaysSoOnce) {
  // An unreachable server and an empty runtime directory leave SDL no output.
  TChild program(Program(),
                 {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:/nonexistent",
                  "XDG_RUNTIME_DIR=/tmp/zweigant-nothing-here"},
                 errPath);
  Sleep(2500);
  ASSERT_TRUE(program.Running());
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(1000), 0);
  const std::string said = ReadFile(errPath);
  const auto first = said.find("Keine Tonausgabe");
  EXPECT_NE(first, std::string::npos) << said;
  // The first and last occurrence coincide only if the message was written exactly once.
  EXPECT_EQ(first, said.rfind("Keine Tonausgabe")) << said;
}

// Gone (killed) or hung (stopped, its socket still open): the program ticks
// on, and ends when asked, waiting at most two seconds for the server.
TEST_F(ProgramTest, TheSoundServerGoingAwayNeitherCrashesNorHangsIt) {
  for (const bool hung : {false, true}) {
    SCOPED_TRACE(hung ? "hung" : "gone");
    TPulseServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_GT(server.Pid(), 0);
    TChild program(Program(), {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=pulseaudio"}, errPath);
    Sleep(1500);
    // SIGSTOP keeps the server alive with its socket open but silent; Kill ends it outright.
    hung ? void(::kill(server.Pid(), SIGSTOP)) : server.Kill();
    Sleep(2500);
    EXPECT_TRUE(program.Running()) << ReadFile(errPath);
    program.Signal(SIGTERM);
    // The longer bound in the hung case covers the program's wait for the server.
    EXPECT_EQ(program.Wait(hung ? 4000 : 1000), 0) << "still answering";
    // Resumes the stopped server before its TPulseServer goes out of scope.
    if (hung) ::kill(server.Pid(), SIGCONT);
  }
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLineAndExitsWith1) {
  for (const std::string display :
       {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "env -u WAYLAND_DISPLAY DISPLAY=:4711 QT_QPA_PLATFORM=xcb"}) {
    // Run through the shell, so env can unset and set variables for the program alone.
    const TRun run = RunCaptured(display + " SDL_AUDIODRIVER=dummy " + BuildPath("zweigant"));
    EXPECT_EQ(run.status, 1) << display;
    EXPECT_EQ(run.err, "zweigant: Keine Anzeige erreichbar: DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt oder "
                       "antwortet nicht.\n")
        << display;
  }
}

TEST_F(ProgramTest, HelpAndVersionNeedNoDisplay) {
  // Every display variable is unset; help and version must still exit with 0.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + BuildPath("zweigant");
  const TRun help = RunCaptured(noDisplay + " --help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("Usage: zweigant"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
  const TRun version = RunCaptured(noDisplay + " --version");
  EXPECT_EQ(version.status, 0) << version.err;
  // The whole output must be the name, a major.minor number and one newline.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("zweigant [0-9]+\\.[0-9]+\n"))) << version.out;
}
