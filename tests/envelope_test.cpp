// The envelope's phase boundaries and levels, on a constant signal so that
// every sample shows the gain directly.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/tonegen_fixture.h"

using namespace tonegen;

namespace {

struct Checkpoint {
  int64_t index;
  int value;  // centred value after shaping
};

struct Case {
  const char* name;
  int attack, decay, sustain, release;
  TTGResolution resolution;
  int32_t len;
  std::vector<Checkpoint> checkpoints;
};

// A buffer of len bytes holding the constant centred value w, plus spare bytes.
std::vector<uint8_t> Constant(TTGResolution resolution, int32_t len, int w) {
  std::vector<uint8_t> data(size_t(len) + WaveSpareBytes, 0);
  if (resolution == tg8Bit) {
    std::fill(data.begin(), data.begin() + len, uint8_t(w + 128));
  } else {
    for (int32_t i = 0; i + 1 < len; i += 2) {
      data[i] = uint8_t(w);
      data[i + 1] = uint8_t(w >> 8);
    }
  }
  return data;
}

int CentredAt(const std::vector<uint8_t>& data, TTGResolution resolution, int64_t index) {
  if (resolution == tg8Bit) return int(data[index]) - 128;
  return int16_t(uint16_t(data[index * 2] | data[index * 2 + 1] << 8));
}

const int W8 = 100, W16 = 10000;

std::vector<Case> Cases() {
  return {
      // Defaults on the program's 400 ms 8-bit tone: N = 17640.
      {"defaults 8-bit", 10, 20, 50, 30, tg8Bit, 17640,
       {{0, 0}, {882, 50}, {1764, 100}, {1765, 100}, {5293, 50}, {5294, 50}, {12350, 50},
        {12351, 50}, {17639, 0}}},
      {"defaults 16-bit", 10, 20, 50, 30, tg16Bit, 35280,
       {{0, 0}, {882, 5000}, {1764, 10000}, {1765, 10000}, {5293, 5000}, {5294, 5000},
        {12350, 5000}, {12351, 5000}, {17639, 0}}},
      // The program's own settings: decay and sustain leave the samples alone.
      {"sustain 100", 10, 20, 100, 30, tg8Bit, 17640,
       {{0, 0}, {1764, 100}, {3000, 100}, {5293, 100}, {12350, 100}, {12351, 100}, {17639, 0}}},
      {"no ramps, half sustain", 0, 0, 50, 0, tg8Bit, 17640, {{0, 50}, {8000, 50}, {17639, 50}}},
      {"no ramps, full sustain", 0, 0, 100, 0, tg16Bit, 882, {{0, 10000}, {440, 10000}}},
      {"release only is silence", 0, 0, 50, 100, tg8Bit, 17640, {{0, 0}, {8000, 0}, {17639, 0}}},
      {"release only is silence 16-bit", 0, 0, 50, 100, tg16Bit, 35280, {{0, 0}, {17639, 0}}},
      // 60/60/60 scales to 33/33/34: attack 0..5821, decay 5822..11643 falls to silence.
      {"ramps overrun", 60, 60, 50, 60, tg8Bit, 17640,
       {{0, 0}, {5821, 100}, {5822, 100}, {11643, 0}, {11644, 0}, {17639, 0}}},
      // 70/50/0 scales to 58/41 and a 1 % release: attack 0..10231, decay to 17463.
      {"overrun without release", 70, 50, 50, 0, tg8Bit, 17640,
       {{0, 0}, {10231, 100}, {10232, 100}, {17463, 0}, {17464, 0}, {17639, 0}}},
      // Odd 16-bit length: share(90) = 90 * 1323 div 200 = 595, one more than 90 % of 661.
      {"odd 16-bit share", 90, 0, 50, 10, tg16Bit, 1323, {{0, 0}, {595, 10000}, {596, 0}, {660, 0}}},
  };
}

}  // namespace

struct EnvelopeTest : testsupport::RecordingSoundTest {};

TEST_F(EnvelopeTest, PhaseBoundariesAndLevels) {
  TToneGen tone(nullptr);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    tone.SetResolution(c.resolution);
    tone.SetAttack(int16_t(c.attack));
    tone.SetDecay(int16_t(c.decay));
    tone.SetSustain(int16_t(c.sustain));
    tone.SetRelease(int16_t(c.release));
    const int w = c.resolution == tg8Bit ? W8 : W16;
    auto data = Constant(c.resolution, c.len, w);
    TToneGenInspector::ApplyEnvelope(tone, data.data(), c.len);
    for (const Checkpoint& point : c.checkpoints) {
      const int got = CentredAt(data, c.resolution, point.index);
      // Each product is cut toward zero, so a ramp may sit one unit below the ideal.
      EXPECT_NEAR(got, point.value, 1) << "sample " << point.index;
    }
    EXPECT_FALSE(tone.EnvelopeDirty());
    EXPECT_TRUE(tone.Enveloped());
  }
}

TEST_F(EnvelopeTest, RampsAreMonotoneWithinTheirPhases) {
  TToneGen tone(nullptr);
  tone.SetResolution(tg8Bit);
  auto data = Constant(tg8Bit, 17640, W8);
  TToneGenInspector::ApplyEnvelope(tone, data.data(), 17640);
  for (int64_t i = 1; i <= 1764; ++i) ASSERT_GE(CentredAt(data, tg8Bit, i), CentredAt(data, tg8Bit, i - 1));
  for (int64_t i = 1766; i <= 5293; ++i) ASSERT_LE(CentredAt(data, tg8Bit, i), CentredAt(data, tg8Bit, i - 1));
  for (int64_t i = 12352; i < 17640; ++i) ASSERT_LE(CentredAt(data, tg8Bit, i), CentredAt(data, tg8Bit, i - 1));
}

TEST_F(EnvelopeTest, TouchesOneSamplePastTheDataAndKeepsSilenceSilent) {
  TToneGen tone(nullptr);
  tone.SetResolution(tg8Bit);
  auto data = Constant(tg8Bit, 17640, 0);  // 8-bit silence: every byte 128
  TToneGenInspector::ApplyEnvelope(tone, data.data(), 17640);
  for (int64_t i = 0; i < 17640; ++i) ASSERT_EQ(data[i], 128) << i;
  // The release's last sample is the first spare byte: zero, read as -128, shaped to silence.
  EXPECT_EQ(data[17640], 128);
  EXPECT_EQ(data[17641], 0);
}
