// The continuous-phase synthesis, judged by the spectrum of the image: all
// that is not the tone, against the tone.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace tonegen;

namespace {

// Power spectrum of n samples (a power of two) under a four-term
// Blackman-Harris window, whose side lobes lie 92 dB down.
std::vector<double> PowerSpectrum(const std::vector<int>& samples, size_t n) {
  std::vector<std::complex<double>> x(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = 2 * M_PI * double(i) / double(n);
    const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    x[i] = w * samples[i];
  }
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order, then butterflies
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> power(n / 2 + 1);
  for (size_t b = 0; b < power.size(); ++b) power[b] = std::norm(x[b]);
  return power;
}

// Everything outside the tone's main lobe (and outside the lowest bins, where
// the 8-bit images keep their half-step offset) against the lobe, in dB.
double OutsideTheToneDb(const std::vector<double>& power) {
  const size_t tone = size_t(std::max_element(power.begin() + 5, power.end()) - power.begin());
  double inside = 0, outside = 0;
  for (size_t b = 5; b < power.size(); ++b)
    (b + 4 >= tone && b <= tone + 4 ? inside : outside) += power[b];
  return 10 * std::log10(outside / inside);
}

// One second of a plain tone, as the generator builds it.
std::vector<int> OneSecond(int frequency, TTGResolution resolution, TTGQuality quality, TTGWave wave,
                           bool continuous) {
  TToneGen tone(nullptr);
  tone.SetFrequency(int16_t(frequency));
  tone.SetDuration(1000);
  tone.SetResolution(resolution);
  tone.SetQuality(quality);
  tone.SetWaveform(wave);
  tone.SetContinuous(continuous);
  tone.Prepare();
  const auto image = testsupport::DeclaredImage(tone);
  return testsupport::ReadWav(image.data(), image.size()).Samples();
}

struct ContinuousPhaseTest : testsupport::RecordingSoundTest {
  double Measure(int frequency, TTGResolution resolution, TTGQuality quality, bool continuous) {
    return OutsideTheToneDb(PowerSpectrum(OneSecond(frequency, resolution, quality, tgSine, continuous), 32768));
  }
};

}  // namespace

TEST_F(ContinuousPhaseTest, NothingButTheToneAboveTheFloor) {
  // 8 bits: ideal rounding leaves LSB^2 / 12 of noise against a tone of
  // amplitude 127.5 LSB, 49.9 dB down.
  const double eightBitFloor = 10 * std::log10((1.0 / 12) / (127.5 * 127.5 / 2));
  const struct {
    int frequency;
    TTGResolution resolution;
    TTGQuality quality;
    double atMost;
  } cases[] = {
      {2332, tg16Bit, tgLoQ, -40}, {15000, tg16Bit, tgLoQ, -40},         {440, tg16Bit, tgHiQ, -40},
      {20, tg16Bit, tgHiQ, -40},   {2332, tg8Bit, tgLoQ, eightBitFloor + 3}, {15000, tg8Bit, tgLoQ, eightBitFloor + 3},
      {1000, tg8Bit, tgLoQ, eightBitFloor + 3},
  };
  for (const auto& c : cases) {
    const double db = Measure(c.frequency, c.resolution, c.quality, true);
    EXPECT_LE(db, c.atMost) << c.frequency << " Hz, " << (c.resolution == tg8Bit ? 8 : 16) << " bits";
    std::printf("%5d Hz %2d bits %5d Hz rate: %6.1f dB outside the tone\n", c.frequency,
                c.resolution == tg8Bit ? 8 : 16, c.quality == tgHiQ ? 96000 : 44100, db);
  }
  // The period-by-period synthesis, unchanged, is what this measures.
  const double restarted = Measure(2332, tg16Bit, tgLoQ, false);
  EXPECT_GT(restarted, -30);
  std::printf(" 2332 Hz 16 bits 44100 Hz rate, restarted at every period: %6.1f dB outside the tone\n", restarted);
}

TEST_F(ContinuousPhaseTest, EveryWaveformKeepsItsPitchAndShape) {
  // 44100 / 2332 is 18.9 samples a period: over a second the tone must have
  // exactly 2332 rising zero crossings, whichever shape.
  for (const TTGWave wave : {tgSine, tgSquare, tgTriangle, tgSawtooth}) {
    const std::vector<int> s = OneSecond(2332, tg16Bit, tgLoQ, wave, true);
    ASSERT_EQ(s.size(), 44100u);
    int rising = 0;
    for (size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rising, 2332, 1) << int(wave);
    // Full scale, but a peak between two samples is not sampled: within the
    // triangle's climb of one sample, 2 * 65534 * 2332 / 44100 = 6931.
    const int top = *std::max_element(s.begin(), s.end()), bottom = *std::min_element(s.begin(), s.end());
    EXPECT_LE(top, 32767);
    EXPECT_GE(top, 32767 - 6931) << int(wave);
    EXPECT_GE(bottom, -32767);
    EXPECT_LE(bottom, -32767 + 6931) << int(wave);
  }
}
