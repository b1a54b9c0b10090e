// Real sound: the tone generator plays through SDL into a private PulseAudio
// daemon with a null sink, whose monitor is recorded and measured.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sound.h"
#include "tests/support/pulse_server.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"
#include "tonegen/ToneGen.h"

using namespace testsupport;

TEST(PulseAudio, TonesArriveAtTheirPitchAndAtHalfLevelOnBothChannels) {
  TPulseServer server;
  ASSERT_TRUE(server.Start()) << "pulseaudio did not answer";
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  const std::string recording = server.RuntimeDir() + "/rec.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  {
    tonegen::TToneGen tone(nullptr);
    tone.SetFrequency(1000);
    tone.SetDuration(400);
    tone.SetAsync(false);  // each play returns when its tone has ended
    tone.SetLeftVolume(50);
    tone.SetRightVolume(50);
    for (int i = 0; i < 4; ++i) {
      tone.Play();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server.StopRecording();

  const TWav wav = ReadWavFile(recording);
  ASSERT_EQ(wav.channels, 2);
  ASSERT_EQ(wav.rate, 44100u);
  for (int channel : {0, 1}) {
    SCOPED_TRACE(channel);
    const auto samples = wav.Samples(channel);
    const auto tones = FindTones(samples, 44100, 2000);
    ASSERT_GE(tones.size(), 3u) << "tones found in the recording";
    // The server's start-up buffering may merge the first: judge the others.
    for (size_t t = 1; t < tones.size(); ++t) {
      const size_t length = tones[t].end - tones[t].begin;
      EXPECT_NEAR(double(length) / 44100, 0.4, 0.05);
      const size_t begin = tones[t].begin + length / 8, end = tones[t].end - length / 8;
      EXPECT_NEAR(DominantFrequency(samples, begin, end, 44100), 1000, 2);
      // A full-scale sine at 50 %: peak 16383, RMS 16383 / sqrt(2).
      EXPECT_NEAR(Peak(samples, begin, end), 16383, 400);
      EXPECT_NEAR(Rms(samples, begin, end), 11585, 300);
    }
  }
}

TEST(PulseAudio, WithoutAServerThePlayerStaysSilentAndSaysSoOnce) {
  const std::string empty = "/tmp/zweigant-no-server";
  std::system(("mkdir -p " + empty).c_str());
  setenv("XDG_RUNTIME_DIR", empty.c_str(), 1);
  setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  ::testing::internal::CaptureStderr();
  {
    tonegen::TToneGen tone(nullptr);
    tone.SetDuration(300);
    tone.SetAsync(false);
    const auto start = std::chrono::steady_clock::now();
    tone.Play();
    tone.PlayADSR();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
        << "nothing to wait for";
    EXPECT_FALSE(platform::SystemSound().IsPlaying());
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Keine Tonausgabe"), std::string::npos) << said;
  EXPECT_EQ(said.find("Keine Tonausgabe"), said.rfind("Keine Tonausgabe")) << "once";
}
