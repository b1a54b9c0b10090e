#include "orbit/Melody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace orbit {

using namespace tonegen;

namespace {

int64_t StepStart(int64_t step, int tempo) { return step * MelodyRate / tempo; }

// The data bytes of each pitch's tone, built once: cycles repeat them.
class TToneCache {
 public:
  explicit TToneCache(const TMelody& melody) : FTone(nullptr) {
    // The main window's tone, but for its length and the chosen sound.
    FTone.SetDuration(int16_t(ToneMilliseconds(melody.tempo)));
    FTone.SetSustain(100);
    FTone.SetResolution(tg8Bit);
    FTone.SetQuality(tgLoQ);
    FTone.SetWaveform(melody.waveform);
    FTone.SetContinuous(melody.continuous);
  }
  // Empty when there was no memory for the tone.
  const std::vector<uint8_t>& For(int16_t frequency) {
    auto found = FTones.find(frequency);
    if (found != FTones.end()) return found->second;
    FTone.SetFrequency(frequency);
    FTone.PrepareADSR();
    std::vector<uint8_t> data;
    if (const uint8_t* image = FTone.WaveImage())
      data.assign(image + WaveHeaderSize, image + WaveHeaderSize + FTone.WaveDataLength());
    return FTones.emplace(frequency, std::move(data)).first->second;
  }

 private:
  TToneGen FTone;
  std::map<int16_t, std::vector<uint8_t>> FTones;
};

}  // namespace

int ToneMilliseconds(int tempo) { return int(std::lround(800.0 / tempo)); }

int64_t MaxMelodySteps(int tempo) {
  const int64_t maxData = std::numeric_limits<int32_t>::max() - 36;  // the RIFF size must fit too
  return maxData * tempo / MelodyRate;
}

bool WriteMelody(QIODevice& out, const std::vector<double>& ps, const TMelody& melody) {
  const int tempo = std::clamp(melody.tempo, MinTempo, MaxTempo);
  const int64_t steps = int64_t(ps.size());
  if (steps > MaxMelodySteps(tempo)) return false;
  uint8_t header[WaveHeaderSize];
  FillWaveHeader(false, false, false, int32_t(StepStart(steps, tempo)), header);
  if (out.write(reinterpret_cast<const char*>(header), WaveHeaderSize) != WaveHeaderSize) return false;

  TToneCache tones(TMelody{tempo, melody.waveform, melody.pitch, melody.continuous});
  std::vector<uint8_t> step;
  for (int64_t i = 0; i < steps; ++i) {
    step.assign(size_t(StepStart(i + 1, tempo) - StepStart(i, tempo)), 128);  // 8-bit silence
    const std::vector<uint8_t>& tone = tones.For(ToneFrequency(ps[size_t(i)], melody.pitch));
    if (tone.empty()) return false;
    std::memcpy(step.data(), tone.data(), std::min(tone.size(), step.size()));
    if (out.write(reinterpret_cast<const char*>(step.data()), qint64(step.size())) != qint64(step.size()))
      return false;
  }
  return true;
}

}  // namespace orbit
