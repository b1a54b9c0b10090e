// Wave images byte for byte, read back with the tests' own reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/wave_format.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace tonegen;
using testsupport::DeclaredImage;
using testsupport::ReadWav;
using testsupport::TWav;

namespace {

// One row of settings for Build; frequency and duration are narrowed to int16_t when they are set.
struct Tone {
  int frequency, duration;
  TTGWave wave;
  TTGResolution resolution;
  TTGQuality quality;
};

// Keeps the generator in a member so tests can inspect WaveImage() after Build returns. TearDown
// frees it before the base class's own TearDown runs.
struct WaveImageTest : testsupport::RecordingSoundTest {
  std::unique_ptr<TToneGen> tone;
  // Makes a fresh generator with a null owner, applies every setting, builds through the inspector
  // and reads back the image through DeclaredImage. The envelope flag is passed straight to
  // BuildWave.
  TWav Build(const Tone& t, bool envelope = false) {
    tone = std::make_unique<TToneGen>(nullptr);
    tone->SetFrequency(int16_t(t.frequency));
    tone->SetDuration(int16_t(t.duration));
    tone->SetWaveform(t.wave);
    tone->SetResolution(t.resolution);
    tone->SetQuality(t.quality);
    EXPECT_TRUE(TToneGenInspector::BuildWave(*tone, envelope));
    const auto image = DeclaredImage(*tone);
    return ReadWav(image.data(), image.size());
  }
  void TearDown() override {
    tone.reset();
    RecordingSoundTest::TearDown();
  }
};

}  // namespace

TEST_F(WaveImageTest, HeaderAndLengthFollowTheSettings) {
  struct Row {
    Tone tone;
    uint32_t len, rate, bits;
  } rows[] = {
      {{440, 400, tgSine, tg8Bit, tgLoQ}, 17640, 44100, 8},
      {{440, 100, tgSine, tg16Bit, tgHiQ}, 19200, 96000, 16},
      {{440, 20, tgSine, tg8Bit, tgLoQ}, 882, 44100, 8},
      {{440, 10, tgSine, tg8Bit, tgLoQ}, 441, 44100, 8},
      {{440, 15, tgSine, tg16Bit, tgLoQ}, 1323, 44100, 16},
      {{440, 10, tgSine, tg16Bit, tgHiQ}, 1920, 96000, 16},
  };
  for (const Row& row : rows) {
    const TWav wav = Build(row.tone);
    SCOPED_TRACE(row.len);
    // The RIFF size covers the 36 header bytes after its own field plus the data.
    EXPECT_EQ(wav.riffSize, row.len + 36);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, row.rate);
    EXPECT_EQ(wav.bits, row.bits);
    EXPECT_EQ(wav.byteRate, row.rate * row.bits / 8);
    EXPECT_EQ(wav.blockAlign, row.bits / 8);
    EXPECT_EQ(wav.data.size(), row.len);
    // The reader finds the chunks wherever they are; the header is the fixed
    // 44 bytes only if the data chunk follows the fmt chunk at once.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tone->WaveImage() + 36), 4), "data");
  }
  // The header's own bytes, for a 20 ms example.
  Build({440, 20, tgSine, tg8Bit, tgLoQ});
  // Offsets 4, 24 and 40 are the little-endian RIFF size, sample rate and data length fields of
  // the 44-byte header.
  const uint8_t* image = tone->WaveImage();
  EXPECT_EQ(std::vector<uint8_t>(image + 4, image + 8), (std::vector<uint8_t>{0x96, 0x03, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(image + 24, image + 28), (std::vector<uint8_t>{0x44, 0xAC, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(image + 40, image + 44), (std::vector<uint8_t>{0x72, 0x03, 0, 0}));
}

TEST_F(WaveImageTest, OddSixteenBitLengthSpillsTheLastHighByteIntoTheSpareBytes) {
  const TWav wav = Build({1000, 15, tgSquare, tg16Bit, tgLoQ});
  EXPECT_EQ(wav.data.size(), 1323u);
  EXPECT_EQ(wav.Samples().size(), 661u);
  // spp = 44.1: the 662nd sample (index 661) starts a period, since
  // floor(15 x 44.1) = 661, so it is in the low half: -32767 = 01 80.
  const uint8_t* data = tone->WaveImage() + WaveHeaderSize;
  // data[1322] is the last declared byte, the low byte of the final sample. data[1323] and
  // data[1324] lie past the declared length: the first holds the spilled high byte and the second
  // is still zero.
  EXPECT_EQ(data[1322], 0x01);
  EXPECT_EQ(data[1323], 0x80) << "high byte in the first spare byte";
  EXPECT_EQ(data[1324], 0x00);
}

// 44100 / 441 gives exactly 100 samples per period, so each period's quarter points fall on whole
// samples. Adding 128 compares each sample with its unsigned 8-bit level.
TEST_F(WaveImageTest, SineAt441HzHasPeriodsOf100WithKnownLevels) {
  const auto samples = Build({441, 100, tgSine, tg8Bit, tgLoQ}).Samples();
  ASSERT_EQ(samples.size(), 4410u);
  // Only 44 periods are checked: a 45th would reach index 4475, past the 4410 samples.
  for (size_t period = 0; period < 44; ++period) {
    const size_t at = period * 100;
    EXPECT_EQ(samples[at + 0] + 128, 127);
    EXPECT_EQ(samples[at + 25] + 128, 255);
    EXPECT_EQ(samples[at + 50] + 128, 127);
    EXPECT_EQ(samples[at + 75] + 128, 0);
  }
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_EQ(*low + 128, 0);
  EXPECT_EQ(*high + 128, 255);
}

TEST_F(WaveImageTest, SquareAt1000HzHighQualityBytes) {
  // At 96000 Hz a 1000 Hz period is 96 samples: the first 48 are the low level, stored
  // little-endian as 01 80, and the other 48 the high level, FF 7F.
  Build({1000, 10, tgSquare, tg16Bit, tgHiQ});
  const uint8_t* data = tone->WaveImage() + WaveHeaderSize;
  for (int period = 0; period < 10; ++period)
    for (int j = 0; j < 96; ++j) {
      const uint8_t* s = data + (period * 96 + j) * 2;
      if (j < 48) {
        ASSERT_EQ(s[0], 0x01);
        ASSERT_EQ(s[1], 0x80);
      } else {
        ASSERT_EQ(s[0], 0xFF);
        ASSERT_EQ(s[1], 0x7F);
      }
    }
}

TEST_F(WaveImageTest, TriangleAt441HzClimbsTo254AndFallsTo5) {
  // At 100 samples per period, each sample in the rising half adds 5.1, truncated: index 10 gives
  // 51 and the middle 254. Periods 0, 1 and 5 are sampled.
  const auto samples = Build({441, 20, tgTriangle, tg8Bit, tgLoQ}).Samples();
  for (size_t at : {0u, 100u, 500u}) {
    EXPECT_EQ(samples[at] + 128, 0);
    EXPECT_EQ(samples[at + 1] + 128, 5);  // Trunc(5.1)
    EXPECT_EQ(samples[at + 10] + 128, 51);
    EXPECT_EQ(samples[at + 50] + 128, 254);
    EXPECT_EQ(samples[at + 99] + 128, 5);
  }
}

TEST_F(WaveImageTest, TriangleInLongerPeriodsStaysInsideTheRange) {
  // 436 Hz: periods of 101 and 102 samples; the longer ones would climb one step past the top.
  const auto samples = Build({436, 200, tgTriangle, tg8Bit, tgLoQ}).Samples();
  const double spp = 44100.0 / 436;
  int longPeriods = 0;
  for (int i = 1;; ++i) {
    // Period i spans floor((i − 1) × spp) up to floor(i × spp), with spp ≈ 101.15, so it is 101 or
    // 102 samples long. The loop stops at the first period that would reach past the data.
    const size_t begin = size_t(std::floor((i - 1) * spp)), end = size_t(std::floor(i * spp));
    if (end > samples.size()) break;
    const size_t half = (end - begin) / 2;
    longPeriods += end - begin == 102;
    for (size_t j = begin + 1; j <= begin + half; ++j)
      ASSERT_GE(samples[j], samples[j - 1]) << "rises to the middle, period " << i;
    for (size_t j = begin + half + 1; j < end; ++j)
      ASSERT_LE(samples[j], samples[j - 1]) << "falls after it, period " << i;
    // The middle sample is the peak and must still reach 250 or more.
    EXPECT_GE(samples[begin + half] + 128, 250);
  }
  // More than five 102-sample periods must occur, so the long case is actually exercised.
  EXPECT_GT(longPeriods, 5);
}

TEST_F(WaveImageTest, TopFrequencyPeriodsOfTwoAndThreeSamples) {
  // spp = 2.205: periods of 2, 2, 2, 2, 3 samples; the square's low half comes first.
  const auto samples = Build({20000, 10, tgSquare, tg8Bit, tgLoQ}).Samples();
  // The boundaries floor(i × 2.205) are 0, 2, 4, 6, 8, 11, so samples 8 to 10 form the
  // three-sample period: one low sample, then two high. That is why 255 appears at both index 9
  // and index 10.
  const std::vector<int> start = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 255};
  for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(samples[i] + 128, start[i]) << i;
}

TEST_F(WaveImageTest, FractionalPeriodsRestartTheSineAtEveryPeriod) {
  const auto samples = Build({440, 100, tgSine, tg8Bit, tgLoQ}).Samples();
  const double spp = 44100.0 / 440;  // 100.227...
  int longer = 0;
  // Each period begins at floor(i × 100.227), a start that drifts from one period to the next. The
  // sine must be at its midlevel 127 there, and at least one period must run 101 samples.
  for (int i = 1; i * spp < samples.size(); ++i) {
    const size_t start = size_t(std::floor(i * spp));
    EXPECT_EQ(samples[start] + 128, 127) << "period " << i;
    longer += size_t(std::floor(i * spp)) - size_t(std::floor((i - 1) * spp)) == 101;
  }
  EXPECT_GT(longer, 0);
}

TEST_F(WaveImageTest, SawtoothRampsFromTheBottomEachPeriod) {
  const auto samples = Build({441, 10, tgSawtooth, tg16Bit, tgLoQ}).Samples();
  // Each 100-sample period starts at -32767 and rises 655.34 per sample, so index 99 is int(-32767
  // + 64878.66) = 32111 and index 50 lies near zero.
  EXPECT_EQ(samples[0], -32767);
  EXPECT_EQ(samples[100], -32767);
  EXPECT_EQ(samples[99], int(-32767 + 99 * 655.34));
  EXPECT_LT(samples[50], 100);
  EXPECT_GT(samples[50], -100);
}

TEST_F(WaveImageTest, RebuildingGivesTheSameImageExceptForNoise) {
  // Each deterministic wave, built twice with the same settings, must give an identical image.
  for (TTGWave wave : {tgSine, tgSquare, tgTriangle, tgSawtooth}) {
    Build({523, 50, wave, tg16Bit, tgHiQ});
    const auto first = DeclaredImage(*tone);
    ASSERT_TRUE(TToneGenInspector::BuildWave(*tone, false));
    EXPECT_EQ(DeclaredImage(*tone), first) << int(wave);
  }
  const auto noise8 = Build({440, 100, tgNoise, tg8Bit, tgLoQ});
  ASSERT_TRUE(TToneGenInspector::BuildWave(*tone, false));
  EXPECT_NE(DeclaredImage(*tone), std::vector<uint8_t>(noise8.data.begin(), noise8.data.end()));
  // Noise covers the whole range: 8-bit bytes 0 ... 255, 16-bit 0 ... 65534 stored as words.
  const auto bytes = noise8.Samples();
  EXPECT_EQ(*std::min_element(bytes.begin(), bytes.end()), -128);
  EXPECT_EQ(*std::max_element(bytes.begin(), bytes.end()), 127);
  const auto words = Build({440, 100, tgNoise, tg16Bit, tgHiQ}).Samples();
  EXPECT_LT(*std::min_element(words.begin(), words.end()), -32000) << "levels above 32767 wrap";
  EXPECT_GT(*std::max_element(words.begin(), words.end()), 32000);
}

TEST_F(WaveImageTest, EveryKindOfImagePassesThePlayersCheckWithItsDeclaredLength) {
  // All 5 × 2 × 2 × 3 × 3 = 180 combinations are built with the envelope on. Passing SIZE_MAX as
  // the size leaves only the header to bound the check, and its length and data pointer must match
  // the generator's own.
  for (TTGWave wave : {tgSine, tgSquare, tgTriangle, tgSawtooth, tgNoise})
    for (TTGResolution resolution : {tg16Bit, tg8Bit})
      for (TTGQuality quality : {tgHiQ, tgLoQ})
        for (int duration : {10, 15, 333})
          for (int frequency : {20, 440, 20000}) {
            Build({frequency, duration, wave, resolution, quality}, true);
            const auto info = platform::ReadWaveImage(tone->WaveImage(), SIZE_MAX);
            ASSERT_TRUE(info) << platform::WaveFaultText(info.fault);
            ASSERT_EQ(int32_t(info->dataLength), tone->WaveDataLength());
            ASSERT_EQ(info->data, tone->WaveImage() + WaveHeaderSize);
          }
}

TEST_F(WaveImageTest, FailedAllocationStillStopsThePlayerAndLeavesNoImage) {
  Build({440, 100, tgSine, tg8Bit, tgLoQ});
  // Clearing the recorded calls from the first build means only the failed rebuild's calls are
  // counted: exactly one Stop, no image afterwards, and the dirty flag from SetFrequency still
  // set.
  sound.Clear();
  platform::SetAllocationFailure([](size_t) { return true; });
  tone->SetFrequency(880);
  EXPECT_FALSE(TToneGenInspector::BuildWave(*tone, true));
  EXPECT_EQ(tone->WaveImage(), nullptr);
  ASSERT_EQ(sound.Calls.size(), 1u);
  EXPECT_EQ(sound.Calls[0].kind, testsupport::Kind::Stop);
  EXPECT_TRUE(tone->WaveDirty()) << "flags stay as they were";
}

TEST_F(WaveImageTest, TheLargestImageIsWholeAndZeroFilledPastItsData) {
  const TWav wav = Build({440, 32767, tgSine, tg16Bit, tgHiQ});
  // 32767 ms at 96000 Hz and 2 bytes per sample is 96000 × 32767 × 2 / 1000 = 6291264 bytes.
  EXPECT_EQ(wav.data.size(), 6291264u);
  const auto samples = wav.Samples();
  EXPECT_EQ(samples.front(), 0);
  EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 32700);
  const uint8_t* spare = tone->WaveImage() + WaveHeaderSize + 6291264;
  EXPECT_EQ(std::vector<uint8_t>(spare, spare + WaveSpareBytes), std::vector<uint8_t>(4, 0));
  // Rebuilding small after large gives the block back and takes a new one.
  tone->SetDuration(10);
  ASSERT_TRUE(TToneGenInspector::BuildWave(*tone, false));
  // 10 ms at these settings is 1920 bytes, as in the header table above.
  EXPECT_EQ(tone->WaveDataLength(), 1920);
}
