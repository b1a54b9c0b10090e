// Real sound: the tone generator plays through SDL into a private PulseAudio
// daemon with a null sink, whose monitor is recorded and measured.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>

#include "explorer/StepPlayer.h"
#include "platform/sound.h"
#include "tests/support/process.h"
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

namespace {

using std::chrono::milliseconds;

void Sleep(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// Ends the recording and returns its left channel.
std::vector<int> StopRecording(TPulseServer& server, const std::string& path) {
  server.StopRecording();
  return ReadWavFile(path).Samples(0);
}

// Ticks like the main window: a 400 ms enveloped tone every half second.
void Tick(tonegen::TToneGen& tone, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    tone.PlayADSR();
    Sleep(500);
  }
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Sink inputs that are streaming (not corked) at the server.
int RunningStreams() {
  const TRun run = RunCaptured("pactl list sink-inputs");
  return int(Count(run.out, "Corked: no"));
}

std::unique_ptr<tonegen::TToneGen> WindowTone() {
  auto tone = std::make_unique<tonegen::TToneGen>(nullptr);
  tone->SetFrequency(1000);
  tone->SetDuration(400);
  tone->SetResolution(tonegen::tg8Bit);
  tone->SetQuality(tonegen::tgLoQ);
  tone->SetSustain(100);
  return tone;
}

}  // namespace

TEST(PulseAudio, SoundComesBackWhenTheServerStartsLateOrRestarts) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  server.Kill();  // the program starts before the server
  const std::string recording = server.RuntimeDir() + "/back.wav";
  ::testing::internal::CaptureStderr();
  auto tone = WindowTone();
  Tick(*tone, 3);

  ASSERT_TRUE(server.Restart());
  ASSERT_TRUE(server.StartRecording(recording));
  Tick(*tone, 8);
  const auto late = FindTones(StopRecording(server, recording), 44100, 2000);

  server.Kill();  // as a crashing server would end
  Tick(*tone, 3);
  ASSERT_TRUE(server.Restart());
  ASSERT_TRUE(server.StartRecording(recording));
  Tick(*tone, 8);
  const auto restarted = FindTones(StopRecording(server, recording), 44100, 2000);
  tone.reset();
  const std::string said = ::testing::internal::GetCapturedStderr();

  // Within a few seconds of the server answering, most of the four seconds are tones.
  EXPECT_GE(late.size(), 4u) << "after a late start";
  EXPECT_GE(restarted.size(), 4u) << "after a restart";
  EXPECT_EQ(Count(said, "Keine Tonausgabe"), 1u) << said;
  EXPECT_EQ(Count(said, "Tonausgabe verloren"), 1u) << said;
  EXPECT_EQ(Count(said, "Tonausgabe wieder da"), 2u) << said;
  EXPECT_EQ(Count(said, "\n"), 4u) << "nothing else: " << said;
}

TEST(PulseAudio, TheDeviceIdlesWhenNothingIsHeardAndTheNextToneKeepsItsStart) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  const std::string recording = server.RuntimeDir() + "/idle.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  auto tone = WindowTone();
  tone->PlayADSR();
  Sleep(200);
  EXPECT_EQ(RunningStreams(), 1) << "streaming while the tone plays";
  int streams = 1;
  for (int attempt = 0; attempt < 60 && streams > 0; ++attempt) {
    Sleep(100);
    streams = RunningStreams();
  }
  EXPECT_EQ(streams, 0) << "still streaming six seconds after the tone";

  tone->SetFrequency(500);
  tone->PlayADSR();
  Sleep(900);
  const auto samples = StopRecording(server, recording);
  const auto tones = FindTones(samples, 44100, 2000);
  ASSERT_EQ(tones.size(), 2u);
  const TToneSpan& again = tones[1];
  // The whole tone, attack included: 400 ms less the quiet ends of attack and release.
  EXPECT_NEAR(double(again.end - again.begin) / 44100, 0.38, 0.03);
  EXPECT_NEAR(DominantFrequency(samples, again.begin, again.end, 44100), 500, 2);
}

TEST(PulseAudio, TheToneToolReturnsOnceItsToneWasHeard) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  const std::string recording = server.RuntimeDir() + "/tool.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  const std::string tool = "SDL_AUDIODRIVER=pulseaudio " + BuildPath("tonegen") + " --play ";
  // The first and only tone of a fresh device, then a rising ramp to 8-bit full scale.
  const TRun first = RunCaptured(tool + "--duration 100 --frequency 1000 --rate 44100");
  const TRun ramp = RunCaptured(tool +
                                "--waveform square --bits 8 --rate 44100 --frequency 1000 --duration 400 "
                                "--envelope --attack 100 --decay 0 --release 0");
  Sleep(300);
  const auto samples = StopRecording(server, recording);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(ramp.status, 0) << ramp.err;
  EXPECT_EQ(first.err + ramp.err, "");
  const auto tones = FindTones(samples, 44100, 1000);
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(double(tones[0].end - tones[0].begin) / 44100, 0.1, 0.01) << "the whole first tone";
  // A square at 127 of 128 steps reaches 127 * 256 in its last samples.
  EXPECT_GE(Peak(samples, tones[1].end - 441, tones[1].end), 32512 * 98 / 100) << "the ramp's end is heard";
}

// A server that stops answering (SIGSTOP) in the middle: the synchronous play
// comes back at its bound and says the tone was not heard.
TEST(PulseAudio, ASynchronousPlayAtAHungServerSaysItWasNotHeard) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  tonegen::TToneGen tone(nullptr);
  tone.SetDuration(100);
  ASSERT_TRUE(tone.Prepare());
  platform::TSoundSystem& player = platform::SystemSound();
  EXPECT_EQ(player.PlaySound(tone.WaveImage(), platform::SND_MEMORY), platform::TPlayResult::Played);
  ASSERT_GT(server.Pid(), 0);
  ::kill(server.Pid(), SIGSTOP);
  const auto result = player.PlaySound(tone.WaveImage(), platform::SND_MEMORY);
  // The tone tool, started while the server hangs, says so and ends.
  const TRun tool =
      RunCaptured("SDL_AUDIODRIVER=pulseaudio timeout 20 " + BuildPath("tonegen") + " --play --duration 100");
  ::kill(server.Pid(), SIGCONT);
  EXPECT_EQ(result, platform::TPlayResult::NoOutput);
  EXPECT_EQ(tool.status, 1) << tool.err;
  EXPECT_EQ(tool.err.rfind("tonegen: nothing played: no sound output", 0), 0u) << tool.err;
}

TEST(PulseAudio, NothingToPlayIsSaidInOneLineOfOurOwn) {
  // No sound server and SDL free to try every backend: ALSA's own complaints
  // must not reach the user.
  const std::string nothing = "env -u SDL_AUDIODRIVER PULSE_SERVER=unix:/nonexistent XDG_RUNTIME_DIR=/tmp ";
  const TRun silent = RunCaptured(nothing + BuildPath("tonegen") + " --play");
  EXPECT_EQ(silent.status, 1);
  EXPECT_EQ(Count(silent.err, "\n"), 1u) << silent.err;
  EXPECT_EQ(silent.err.rfind("tonegen: nothing played: no sound output", 0), 0u) << silent.err;

  // The program says it once in its own words, and nothing of ALSA's.
  const std::string errPath = "/tmp/zweigant-pulse-test-" + std::to_string(::getpid()) + ".err";
  {
    TChild program({"env", "-u", "SDL_AUDIODRIVER", BuildPath("zweigant")},
                   {"QT_QPA_PLATFORM=offscreen", "PULSE_SERVER=unix:/nonexistent"}, errPath);
    Sleep(2500);
    ASSERT_TRUE(program.Running()) << ReadFile(errPath);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(2000), 0);
  }
  const std::string said = ReadFile(errPath);
  std::remove(errPath.c_str());
  EXPECT_EQ(Count(said, "Keine Tonausgabe"), 1u) << said;
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)  // they reserve far more address space
  // Too little memory for the six megabytes of the longest image: said, not played as silence.
  const TRun starved = RunCaptured("ulimit -v 12000; " + BuildPath("tonegen") + " --play --duration 32767");
  EXPECT_EQ(starved.status, 1);
  EXPECT_EQ(starved.err, "tonegen: not enough memory for the tone\n");
#endif
}

// --- The explorer's steps on the stream ---------------------------------------

namespace {

template <class F>
bool PumpUntil(F done, milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(SlowBuildMs(int(bound.count())));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Sleep(1);
  }
  return true;
}

// A square wave at 441 Hz over the first half of the step: at full level from
// its first sample, so that its onset is exact to the sample.
std::vector<uint8_t> SquareTone(int64_t, int frames) {
  std::vector<uint8_t> tone(size_t(frames / 2));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 50) % 2 ? 68 : 188;
  return tone;
}

}  // namespace

namespace {

// What the stream plays of one run of steps at tempo, as sharp tones.
std::vector<TToneSpan> RecordSteps(TPulseServer& server, int tempo, int steps) {
  const std::string recording = server.RuntimeDir() + "/steps.wav";
  if (!server.StartRecording(recording)) return {};
  int started = 0;
  {
    TStepPlayer player(SquareTone);
    QObject::connect(&player, &TStepPlayer::StepStarted, [&](qint64) { ++started; });
    player.SetTempo(tempo);
    player.Play();
    EXPECT_TRUE(PumpUntil([&] { return started >= steps; }, milliseconds(1000 * steps / tempo + 3000)));
    player.Pause();
    Sleep(TStepPlayer::LeadMilliseconds + 300);  // the queued steps play out
  }
  return FindSharpTones(StopRecording(server, recording), 44100, 4000);
}

}  // namespace

TEST(PulseAudio, StepsStartExactlyOneOverTheTempoApart) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  for (int tempo : {2, 4, 10}) {
    SCOPED_TRACE(tempo);
    const size_t toneLength = size_t(44100 / tempo / 2);
    // A tone that the server split with a gap of silence (its own underrun on
    // a busy machine: our blocks are queued whole) makes the run unfit to
    // judge, and it is recorded again.
    std::vector<TToneSpan> tones;
    for (int attempt = 0; attempt < 3; ++attempt) {
      tones = RecordSteps(server, tempo, 3 * tempo);
      const bool split = std::any_of(tones.begin() + std::min<size_t>(tones.size(), 1), tones.end(),
                                     [&](const TToneSpan& t) { return t.end - t.begin < toneLength - 2; });
      if (!split) break;
      std::printf("tempo %d: the server split a tone, recorded again\n", tempo);
    }
    ASSERT_GE(tones.size(), size_t(3 * tempo)) << "one tone a step";
    // The server's start-up may shift the first: judge the spacing after it.
    const double step = 44100.0 / tempo;
    for (size_t i = 2; i < tones.size(); ++i)
      EXPECT_NEAR(double(tones[i].begin - tones[i - 1].begin), step, 0.005 * 44100) << "onset " << i;
  }
}

TEST(PulseAudio, StepsGoOnWhileTheServerIsGoneAndAreHeardWhenItIsBack) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  ::testing::internal::CaptureStderr();
  int started = 0;
  TStepPlayer player(SquareTone);
  QObject::connect(&player, &TStepPlayer::StepStarted, [&](qint64) { ++started; });
  player.SetTempo(10);
  player.Play();
  ASSERT_TRUE(PumpUntil([&] { return started >= 5; }, milliseconds(3000)));
  server.Kill();
  const int before = started;
  EXPECT_TRUE(PumpUntil([&] { return started >= before + 15; }, milliseconds(4000))) << started - before;

  ASSERT_TRUE(server.Restart());
  const std::string recording = server.RuntimeDir() + "/back.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  const int restarted = started;
  EXPECT_TRUE(PumpUntil([&] { return started >= restarted + 30; }, milliseconds(5000)));
  player.Stop();
  const auto onsets = FindSharpTones(StopRecording(server, recording), 44100, 4000);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_GE(onsets.size(), 10u) << "heard again within two seconds of the server's return";
  EXPECT_EQ(Count(said, "Tonausgabe verloren"), 1u) << said;
  EXPECT_EQ(Count(said, "Tonausgabe wieder da"), 1u) << said;
}

// A one-shot sound during the stream is mixed with it, and the device's
// volume applies to both.
TEST(PulseAudio, TheStreamMixesWithAOneShotSoundAtTheDevicesVolume) {
  TPulseServer server;
  ASSERT_TRUE(server.Start());
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  const std::string recording = server.RuntimeDir() + "/mixed.wav";
  ASSERT_TRUE(server.StartRecording(recording));
  platform::TSoundSystem& player = platform::SystemSound();
  player.SetVolume(0, 0x7FFF'FFFF);  // right at half
  const auto stream = SquareTone(0, 2 * 44100 * 3 / 2);  // 1.5 s at 441 Hz
  const uint64_t first = player.QueueStream(stream.data(), stream.size(), platform::TStreamFormat::Unsigned8);
  // The tone once the stream has been heard for a while.
  ASSERT_TRUE(PumpUntil([&] { return player.StreamClock() > first + 44100 * 3 / 10; }, milliseconds(3000)));
  tonegen::TToneGen tone(nullptr);
  tone.SetFrequency(1000);
  tone.SetDuration(300);
  tone.SetAsync(false);
  tone.SetRightVolume(50);  // the device's volume as it was
  tone.Play();
  Sleep(1200);
  server.StopRecording();
  player.SetVolume(0, 0xFFFFFFFF);
  const TWav wav = ReadWavFile(recording);
  const auto left = wav.Samples(0), right = wav.Samples(1);
  const auto tones = FindSharpTones(left, 44100, 4000);
  ASSERT_EQ(tones.size(), 1u) << "one stretch of sound: the stream was not cut";
  EXPECT_NEAR(double(tones[0].end - tones[0].begin) / 44100, 1.5, 0.01);
  // Alone, the stream at full and at half volume.
  const size_t alone = tones[0].begin + 44100 / 10, window = 4410;
  EXPECT_NEAR(Peak(left, alone, alone + window), 15360, 300);
  EXPECT_NEAR(Peak(right, alone, alone + window), 7680, 300);
  EXPECT_NEAR(DominantFrequency(left, alone, alone + window, 44100), 441, 3);
  // Where the tone is (found by its pitch), the stream's fundamental is still
  // there beside it: mixed, not replaced; and after the tone the stream goes on.
  const double streamLevel = Amplitude(left, alone, alone + window, 44100, 441);
  size_t withTone = 0, lastTone = 0, streamAfter = 0;
  for (size_t at = alone; at + window <= tones[0].end; at += window / 2) {
    if (std::abs(DominantFrequency(left, at, at + window, 44100) - 1000) < 3) {
      ++withTone;
      lastTone = at;
      EXPECT_GT(Amplitude(left, at, at + window, 44100, 441), 0.7 * streamLevel) << at;
    } else if (withTone > 0 && std::abs(DominantFrequency(left, at, at + window, 44100) - 441) < 3) {
      streamAfter = at;
    }
  }
  EXPECT_GE(withTone, 3u) << "the 300 ms tone is heard";
  EXPECT_GT(streamAfter, lastTone) << "the stream alone again after the tone";
}
