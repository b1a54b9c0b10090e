// The real player through SDL's dummy driver, which consumes sound at the
// pace of a real device: synchronous, asynchronous, looping, stopped and
// replaced sounds, and images it must refuse.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sound.h"
#include "platform/wave_format.h"
#include "tests/support/process.h"
#include "tonegen/ToneGen.h"

using namespace std::chrono;
using platform::SND_ASYNC;
using platform::SND_LOOP;
using platform::SND_MEMORY;

namespace {

// Builds a whole WAV image: the header from FillWaveHeader, then len bytes of the constant sample
// 0x40, then WaveSpareBytes more. len is rate times duration times bytes per sample. For example,
// 500 ms, 16-bit at 96000 Hz gives 96000 * 500 / 1000 * 2 = 96000 bytes, computed in 64 bits
// before narrowing.
std::vector<uint8_t> Image(int milliseconds, bool sixteenBit = false, bool highQuality = false) {
  const int rate = highQuality ? 96000 : 44100;
  const int32_t len = int32_t(int64_t(rate) * milliseconds / 1000 * (sixteenBit ? 2 : 1));
  std::vector<uint8_t> image(tonegen::WaveHeaderSize + len + tonegen::WaveSpareBytes, 0x40);
  uint8_t header[tonegen::WaveHeaderSize];
  tonegen::FillWaveHeader(false, sixteenBit, highQuality, len, header);
  std::copy(header, header + sizeof header, image.begin());
  return image;
}

// Polls IsPlaying every 5 ms. It returns true as soon as the player is quiet, and false if sound
// is still playing at the bound.
bool WaitUntilQuiet(milliseconds bound) {
  const auto deadline = steady_clock::now() + bound;
  while (steady_clock::now() < deadline) {
    if (!platform::SystemSound().IsPlaying()) return true;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return false;
}

// All tests share the one system player. TearDown stops whatever a test left playing, since a null
// image ends the current sound.
struct SdlSoundTest : ::testing::Test {
  platform::TSoundSystem& sound = platform::SystemSound();
  void TearDown() override { sound.PlaySound(nullptr, 0); }
};

}  // namespace

TEST_F(SdlSoundTest, SynchronousPlayReturnsWhenTheSoundHasEnded) {
  // Formats in turn, each after another: a player that read one image with
  // the previous image's format would take twice as long or more.
  const struct {
    bool sixteenBit, highQuality;
  } formats[] = {{false, false}, {true, true}, {false, false}, {true, false}, {false, true}};
  for (const auto& f : formats) {
    const auto image = Image(500, f.sixteenBit, f.highQuality);
    const auto start = steady_clock::now();
    EXPECT_EQ(sound.PlaySound(image.data(), SND_MEMORY), platform::TPlayResult::Played);
    const auto took = steady_clock::now() - start;
    // A 500 ms image must take between 450 and 900 ms. Playing it with a wrong rate or sample size
    // would fall outside that range.
    EXPECT_GE(took, milliseconds(450)) << f.sixteenBit << f.highQuality;
    EXPECT_LT(took, milliseconds(900)) << f.sixteenBit << f.highQuality;
    EXPECT_FALSE(sound.IsPlaying());
  }
}

TEST_F(SdlSoundTest, AsynchronousPlayRunsOnAndEndsByItself) {
  for (bool sixteen : {false, true})
    for (bool high : {false, true}) {
      const auto image = Image(200, sixteen, high);
      // With SND_ASYNC the call returns at once, so the sound must still be playing right after
      // it. Each 200 ms image must then end by itself within 3 s.
      sound.PlaySound(image.data(), SND_MEMORY | SND_ASYNC);
      EXPECT_TRUE(sound.IsPlaying());
      EXPECT_TRUE(WaitUntilQuiet(seconds(3)));
    }
}

TEST_F(SdlSoundTest, LoopRepeatsUntilStoppedAndStopIsImmediate) {
  const auto image = Image(50);
  sound.PlaySound(image.data(), SND_MEMORY | SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_TRUE(sound.IsPlaying()) << "six times its length later";
  // Stopping takes effect before PlaySound returns, with no wait.
  sound.PlaySound(nullptr, 0);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SdlSoundTest, ANewPlayReplacesTheSoundThatIsPlaying) {
  // The long image loops and would never end by itself. Quiet within 2 s is possible only if the
  // second call replaced it and its 100 ms then ran out.
  const auto longImage = Image(5000), shortImage = Image(100);
  sound.PlaySound(longImage.data(), SND_MEMORY | SND_ASYNC | SND_LOOP);
  sound.PlaySound(shortImage.data(), SND_MEMORY | SND_ASYNC);
  EXPECT_TRUE(WaitUntilQuiet(seconds(2))) << "the long loop was replaced";
}

TEST_F(SdlSoundTest, ReleasingTheImageRightAfterStopIsSafe) {
  for (int round = 0; round < 20; ++round) {
    // The image is on the heap so it can be overwritten and freed straight after the stop, 3 ms
    // into playback. Twenty rounds give any late read of the freed block repeated chances to show.
    auto* block = new std::vector<uint8_t>(Image(500, true, true));
    sound.PlaySound(block->data(), SND_MEMORY | SND_ASYNC | SND_LOOP);
    std::this_thread::sleep_for(milliseconds(3));
    sound.PlaySound(nullptr, 0);
    std::fill(block->begin(), block->end(), 0xEE);  // would be heard if still read
    delete block;
  }
  // A short wait lets any playback still under way settle before the final check.
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SdlSoundTest, MalformedImagesAreRefusedWithTheirReason) {
  auto good = Image(100);
  struct Row {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
    platform::TWaveFault fault;
  } rows[] = {
      {"not RIFF", 0, {'R', 'I', 'F', 'X'}, platform::TWaveFault::NotRiffWave},
      {"not PCM", 20, {3, 0}, platform::TWaveFault::NotPcm},
      {"no channels", 22, {0, 0}, platform::TWaveFault::Channels},
      {"12 bits", 34, {12, 0}, platform::TWaveFault::Bits},
      {"zero rate", 24, {0, 0, 0, 0}, platform::TWaveFault::Rate},
      {"data beyond the RIFF extent", 40, {0xFF, 0xFF, 0, 0}, platform::TWaveFault::ChunkPastEnd},
  };
  for (const Row& row : rows) {
    auto bad = good;
    std::copy(row.bytes.begin(), row.bytes.end(), bad.begin() + row.offset);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sound.PlaySound(bad.data(), SND_MEMORY), platform::TPlayResult::Refused) << row.what;
    // Stderr is captured so the refusal can be matched in full: the fixed prefix, the fault's
    // text, a period and a newline.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string("Tonbild abgelehnt: ") + platform::WaveFaultText(row.fault) + ".\n") << row.what;
    // A refused image starts nothing.
    EXPECT_FALSE(sound.IsPlaying()) << row.what;
  }
}

TEST_F(SdlSoundTest, DeviceVolumeStartsFullAndKeepsWhatIsSet) {
  platform::TWaveOutCaps caps;
  ASSERT_TRUE(sound.GetDevCaps(0, caps));
  // The volume is one 32-bit word, and all ones is full. The value set must read back unchanged.
  EXPECT_TRUE(caps.dwSupport & platform::WAVECAPS_LRVOLUME);
  uint32_t volume = 0;
  sound.GetVolume(0, volume);
  EXPECT_EQ(volume, 0xFFFFFFFFu);
  sound.SetVolume(0, 0x12345678);
  sound.GetVolume(0, volume);
  EXPECT_EQ(volume, 0x12345678u);
  // Full volume is restored, so later tests in this process start from it.
  sound.SetVolume(0, 0xFFFFFFFF);
}

// --- The stream --------------------------------------------------------------

namespace {

std::vector<uint8_t> Block(int frames) { return std::vector<uint8_t>(size_t(frames), 0xC0); }

// Returns the stream frame at which the block starts. With Unsigned8, each byte is one frame.
uint64_t Queue(platform::TSoundSystem& sound, int frames) {
  const auto block = Block(frames);
  return sound.QueueStream(block.data(), block.size(), platform::TStreamFormat::Unsigned8);
}

// Polls the clock until it reaches frame; false at the (scaled) bound.
bool WaitForClock(platform::TSoundSystem& sound, uint64_t frame, milliseconds bound) {
  // The bound is stretched by SlowBuildMs for slower builds.
  const auto deadline = steady_clock::now() + milliseconds(testsupport::SlowBuildMs(int(bound.count())));
  while (sound.StreamClock() < frame) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

struct SdlStreamTest : SdlSoundTest {
  void TearDown() override {
    // The queued stream is cleared too, so leftover frames cannot carry into the next test.
    sound.ClearStream();
    SdlSoundTest::TearDown();
  }
};

}  // namespace

TEST_F(SdlStreamTest, BlocksPlayBackToBackAtTheDevicesPaceAndTheClockWaitsWhereTheyRanDry) {
  const auto queued = steady_clock::now();
  const uint64_t first = Queue(sound, 4410);
  // Each block of 4410 frames, 100 ms at 44100 Hz, starts where the previous one ended. Five of
  // them end at first + 22050, half a second later.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Queue(sound, 4410), first + uint64_t(i) * 4410);
  const uint64_t end = first + 5 * 4410;
  // Half a second of frames: heard no faster than real time, never going back.
  uint64_t last = first;
  const auto deadline = queued + milliseconds(testsupport::SlowBuildMs(3000));
  while (last < end && steady_clock::now() < deadline) {
    const uint64_t heard = sound.StreamClock();
    const double elapsed = duration<double>(steady_clock::now() - queued).count();
    ASSERT_GE(heard, last);
    // The clock may never pass elapsed time times 44100, with 100 frames of slack.
    ASSERT_LE(double(heard - first), elapsed * 44100 + 100) << "ahead of real time";
    last = heard;
    std::this_thread::sleep_for(milliseconds(3));
  }
  ASSERT_EQ(last, end) << "the whole stream was heard";
  EXPECT_GE(steady_clock::now() - queued, milliseconds(480));
  std::this_thread::sleep_for(milliseconds(200));
  // Once the queue runs dry, the clock stays at end rather than counting silence.
  EXPECT_EQ(sound.StreamClock(), end) << "dry: the clock waits";

  // A block after the dry spell plays from when it is queued, in its own time.
  const auto again = steady_clock::now();
  // The new block starts at end, not at a frame counted from the wall clock. Its 8820 frames last
  // 200 ms, so at least 190 ms must pass.
  EXPECT_EQ(Queue(sound, 8820), end);
  EXPECT_LT(sound.StreamClock(), end + 8820);
  ASSERT_TRUE(WaitForClock(sound, end + 8820, seconds(2)));
  EXPECT_GE(steady_clock::now() - again, milliseconds(190));
}

TEST_F(SdlStreamTest, ClearingStopsTheStreamAtOnce) {
  const uint64_t first = Queue(sound, 44100 * 10);
  ASSERT_TRUE(WaitForClock(sound, first + 1, seconds(2)));
  sound.ClearStream();
  // What follows is heard next, not ten seconds later; the dropped frames are skipped.
  const auto cleared = steady_clock::now();
  const uint64_t next = Queue(sound, 4410);
  // Stream positions still count the 441000 dropped frames. The next block starts after them, yet
  // it is heard within 800 ms.
  EXPECT_EQ(next, first + 44100 * 10);
  ASSERT_TRUE(WaitForClock(sound, next + 4410, seconds(2)));
  EXPECT_LT(steady_clock::now() - cleared, milliseconds(testsupport::SlowBuildMs(800)));
}

TEST_F(SdlStreamTest, AOneShotSoundPlaysBesideTheStreamWithoutStoppingIt) {
  const uint64_t first = Queue(sound, 44100 * 2);
  ASSERT_TRUE(WaitForClock(sound, first + 1, seconds(2)));
  const uint64_t before = sound.StreamClock();
  const auto image = Image(300);
  const auto start = steady_clock::now();
  EXPECT_EQ(sound.PlaySound(image.data(), SND_MEMORY), platform::TPlayResult::Played);
  EXPECT_GE(steady_clock::now() - start, milliseconds(270));
  const uint64_t after = sound.StreamClock();
  // The 300 ms one-shot call blocks, yet the stream must advance at least 11025 frames, 250 ms'
  // worth, meanwhile.
  EXPECT_GE(after - before, 44100u * 250 / 1000) << "the stream went on meanwhile";
  sound.PlaySound(nullptr, 0);  // stops the one-shot sound only
  std::this_thread::sleep_for(milliseconds(100));
  // After the one-shot stop, the stream clock still rises.
  EXPECT_GT(sound.StreamClock(), after);
}
