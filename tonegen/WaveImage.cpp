// The wave image: a RIFF/WAVE PCM header, the synthesised samples and four
// spare bytes, in one zero-filled block.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "platform/little_endian.h"
#include "platform/memory.h"
#include "platform/sound.h"
#include "tonegen/ToneGen.h"

namespace tonegen {

namespace {

using platform::PutLe16;
using platform::PutLe32;

// The constants of one build, chosen by resolution and quality.
struct TSynthesis {
  bool sixteenBit;
  int bytesPerSample;
  double low;
  double range;
  double sineOffset;
  double squareHigh;
  int samplesPer10ms;
  int sampleRate;
};

TSynthesis SynthesisFor(TTGResolution resolution, TTGQuality quality) {
  const bool sixteen = resolution == tg16Bit;
  const int per10ms = quality == tgHiQ ? 960 : 441;
  return {.sixteenBit = sixteen,
          .bytesPerSample = sixteen ? 2 : 1,
          .low = sixteen ? -32767.0 : 0.0,
          .range = sixteen ? 65534.0 : 255.0,
          .sineOffset = sixteen ? 0.0 : 1.0,
          .squareHigh = sixteen ? 32767.0 : 255.0,
          .samplesPer10ms = per10ms,
          .sampleRate = per10ms * 100};
}

constexpr long double TwoPi = 6.283185307179586477L;

// Every sample's level depends only on its place in the period and on the
// period's length, so each period length that occurs is synthesised once and
// copied for every period of that length.
class TPeriodTables {
 public:
  TPeriodTables(const TSynthesis& synthesis, TTGWave wave, uint32_t firstPeriodLen)
      : FSynthesis(synthesis), FWave(wave) {
    const uint32_t firstHalf = firstPeriodLen >> 1;
    // Divided in extended precision and kept as doubles, like the period
    // lengths below, so that every image stays sample for sample as it is.
    switch (wave) {
      case tgSine: FPhase = static_cast<double>(TwoPi / firstPeriodLen); break;
      case tgTriangle: FStep = static_cast<double>(static_cast<long double>(synthesis.range) / firstHalf); break;
      case tgSawtooth: FStep = static_cast<double>(static_cast<long double>(synthesis.range) / firstPeriodLen); break;
      default: break;
    }
  }

  // The encoded samples of a period of periodLen samples.
  const std::vector<uint8_t>& For(uint32_t periodLen) {
    for (const auto& table : FTables)
      if (table.first == periodLen) return table.second;
    FTables.emplace_back(periodLen, Synthesise(periodLen));
    return FTables.back().second;
  }

  // One sample's level, little-endian in 16 bits or as one byte.
  void Encode(int32_t v, uint8_t* at) const {
    if (FSynthesis.sixteenBit)
      PutLe16(at, uint16_t(v));
    else
      at[0] = uint8_t(v);
  }

 private:
  std::vector<uint8_t> Synthesise(uint32_t periodLen) const {
    const double low = FSynthesis.low, top = FSynthesis.low + FSynthesis.range;
    const uint32_t half = periodLen >> 1;
    std::vector<uint8_t> bytes(size_t(periodLen) * FSynthesis.bytesPerSample);
    double phase = low;
    for (uint32_t j = 0; j < periodLen; ++j) {
      int32_t v = 0;
      switch (FWave) {
        case tgSine:
          v = int32_t(((std::sin(j * FPhase) + FSynthesis.sineOffset) / 2) * FSynthesis.range);
          break;
        case tgSquare: v = int32_t(j < half ? low : FSynthesis.squareHigh); break;
        case tgTriangle:
          // Periods longer than the first overshoot the top by one step; keep them inside.
          v = int32_t(std::min(std::max(phase, low), top));
          phase = j < half ? phase + FStep : phase - FStep;
          break;
        case tgSawtooth:
          v = int32_t(phase);
          phase += FStep;
          break;
        case tgNoise: break;
      }
      Encode(v, &bytes[size_t(j) * FSynthesis.bytesPerSample]);
    }
    return bytes;
  }

  const TSynthesis& FSynthesis;
  TTGWave FWave;
  double FPhase = 0;
  double FStep = 0;
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> FTables;
};

// The level at phase m / rate of the tone, m = 0 ... rate - 1: the same
// shapes as the period tables, rounded to the nearest level.
int32_t ContinuousLevel(const TSynthesis& synthesis, TTGWave wave, int64_t m) {
  const double phase = double(m) / synthesis.sampleRate;
  const double low = synthesis.low, range = synthesis.range;
  double level = 0;
  switch (wave) {
    case tgSine:
      level = ((std::sin(static_cast<double>(TwoPi * m / synthesis.sampleRate)) + synthesis.sineOffset) / 2) * range;
      break;
    case tgSquare: level = phase < 0.5 ? low : synthesis.squareHigh; break;
    case tgTriangle: level = low + range * (phase < 0.5 ? 2 * phase : 2 - 2 * phase); break;
    case tgSawtooth: level = low + range * phase; break;
    case tgNoise: break;
  }
  return int32_t(std::lround(level));
}

std::mt19937& NoiseSource() {
  static std::mt19937 source{std::random_device{}()};
  return source;
}

// The length of period periodIndex (from 1): where it ends less where the
// previous one ended, each end cut to a whole sample. Computed in extended
// precision: in double, the cut lands on the other side of a whole sample
// for about a third of the frequencies at 44100 Hz, and the images differ.
uint32_t NextPeriodLen(uint32_t periodIndex, double spp) {
  const long double index = periodIndex;
  const long double previousEnd = static_cast<int64_t>((index - 1) * spp);
  return static_cast<uint32_t>(index * spp - previousEnd);
}

}  // namespace

void FillWaveHeader(bool stereo, bool sixteenBit, bool highQuality, int32_t len,
                    uint8_t (&header)[WaveHeaderSize]) {
  const uint32_t channels = stereo ? 2 : 1;
  const uint32_t rate = highQuality ? 96000 : 44100;
  const uint32_t bits = sixteenBit ? 16 : 8;
  std::memcpy(header + 0, "RIFF", 4);
  PutLe32(header + 4, uint32_t(len) + 36);
  std::memcpy(header + 8, "WAVE", 4);
  std::memcpy(header + 12, "fmt ", 4);
  PutLe32(header + 16, 16);
  PutLe16(header + 20, 1);
  PutLe16(header + 22, channels);
  PutLe32(header + 24, rate);
  PutLe32(header + 28, channels * rate * (bits / 8));
  PutLe16(header + 32, (bits / 8) * channels);
  PutLe16(header + 34, bits);
  std::memcpy(header + 36, "data", 4);
  PutLe32(header + 40, uint32_t(len));
}

int32_t TToneGen::WaveDataLength() const {
  if (!FWave) return 0;
  return int32_t(platform::GetLe32(FWave + 40));
}

void TToneGen::ReleaseWave() {
  platform::FreeBlock(FWave, FWaveSize);
  FWave = nullptr;
  FWaveSize = 0;
}

bool TToneGen::BuildWave(bool withEnvelope) {
  const TSynthesis synthesis = SynthesisFor(FResolution, FQuality);
  const int64_t len64 = int64_t(synthesis.bytesPerSample) * FDuration * synthesis.samplesPer10ms / 10;
  const int32_t len = int32_t(len64);
  uint8_t header[WaveHeaderSize];
  FillWaveHeader(false, FResolution == tg16Bit, FQuality == tgHiQ, len, header);

  // An asynchronous or looping sound still reads the old image: stop it
  // before the image goes, even if no new one can be had.
  platform::SystemSound().PlaySound(nullptr, 0);
  ReleaseWave();
  const size_t size = size_t(len) + WaveHeaderSize + WaveSpareBytes;
  try {
    FWave = static_cast<uint8_t*>(platform::AllocZeroed(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  FWaveSize = size;
  std::memcpy(FWave, header, WaveHeaderSize);
  uint8_t* data = FWave + WaveHeaderSize;

  // Samples per period, divided in extended precision and kept as a double.
  const double spp = static_cast<double>(static_cast<long double>(synthesis.sampleRate) / FFrequency);
  uint32_t periodLen = static_cast<uint32_t>(spp);
  uint32_t periodIndex = 1;
  // The last sample of an odd-length 16-bit image spills into the spare bytes.
  int64_t remaining = (int64_t(len) + synthesis.bytesPerSample - 1) / synthesis.bytesPerSample;

  TPeriodTables tables(synthesis, FWaveform, periodLen);
  if (FWaveform == tgNoise) {
    std::uniform_int_distribution<int32_t> level(0, int32_t(synthesis.range + 1) - 1);
    for (int64_t s = 0; s < remaining; ++s)
      tables.Encode(level(NoiseSource()), data + s * synthesis.bytesPerSample);
  } else if (FContinuous) {
    // The phase of sample s is s * f / rate periods; its fraction is kept
    // exactly in integers, so the tone never drifts.
    for (int64_t s = 0; s < remaining; ++s)
      tables.Encode(ContinuousLevel(synthesis, FWaveform, s * FFrequency % synthesis.sampleRate),
                    data + s * synthesis.bytesPerSample);
  } else {
    while (remaining > 0) {
      const std::vector<uint8_t>& period = tables.For(periodLen);
      const int64_t samples = std::min<int64_t>(periodLen, remaining);
      std::memcpy(data, period.data(), size_t(samples) * synthesis.bytesPerSample);
      data += samples * synthesis.bytesPerSample;
      remaining -= samples;
      periodLen = NextPeriodLen(++periodIndex, spp);
    }
  }

  FEnvelopeDirty = true;
  FWaveDirty = false;
  FEnveloped = false;
  if (withEnvelope) ApplyEnvelope(FWave + WaveHeaderSize, len);
  return true;
}

}  // namespace tonegen
