/*
 * Turns orbit values into tones: TMelodySteps builds each step's bytes, and WriteMelody writes a
 * WAV header sized from StepStart followed by those steps. Tones are cached by frequency in one
 * TToneGen, whose settings the constructor fixes.
 */
#include "orbit/Melody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orbit {

using namespace tonegen;

// At tempo 2 a step lasts 500 ms and the tone 400 ms; at tempo 3 the tone is 266.7 ms, rounded to
// 267.
int ToneMilliseconds(int tempo) { return int(std::lround(800.0 / tempo)); }

int64_t MaxMelodySteps(int tempo) {
  const int64_t maxData = std::numeric_limits<int32_t>::max() - 36;  // the RIFF size must fit too
  // The data's byte count, one byte a sample, must fit an int32 after the header's 36 bytes.
  return maxData * tempo / MelodyRate;
}

// At tempo 8, steps start at 0, 5512 and 11025, so the steps are 5512 and 5513 samples long.
int64_t StepStart(int64_t step, int tempo) { return step * MelodyRate / tempo; }

TMelodySteps::TMelodySteps(const TMelody& melody)
    : FMelody(melody), FTempo(std::clamp(melody.tempo, MinTempo, MaxTempo)), FTone(nullptr) {
  // The main window's tone, but for its length and the chosen sound.
  FTone.SetDuration(int16_t(ToneMilliseconds(FTempo)));
  FTone.SetSustain(100);
  FTone.SetResolution(tg8Bit);
  FTone.SetQuality(tgLoQ);
  FTone.SetWaveform(melody.waveform);
  FTone.SetContinuous(melody.continuous);
}

const std::vector<uint8_t>& TMelodySteps::Tone(int16_t frequency) {
  auto found = FTones.find(frequency);
  if (found != FTones.end()) return found->second;
  FTone.SetFrequency(frequency);
  FTone.PrepareADSR();
  std::vector<uint8_t> data;
  // Only the data after the WAV header is kept. A missing image caches an empty tone, so later
  // steps at that frequency also fail.
  if (const uint8_t* image = FTone.WaveImage())
    data.assign(image + WaveHeaderSize, image + WaveHeaderSize + FTone.WaveDataLength());
  return FTones.emplace(frequency, std::move(data)).first->second;
}

bool TMelodySteps::Step(int64_t n, double p, std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t>& tone = Tone(ToneFrequency(p, FMelody.pitch, FMelody.view));
  if (tone.empty()) {
    bytes.clear();
    return false;
  }
  // The tone is copied to the front of the step and cut off if it is longer than the step.
  bytes.assign(size_t(StepStart(n + 1, FTempo) - StepStart(n, FTempo)), 128);  // 8-bit silence
  std::memcpy(bytes.data(), tone.data(), std::min(tone.size(), bytes.size()));
  return true;
}

TMelodyFailure WriteMelody(platform::TFileSink& out, const std::vector<double>& ps, const TMelody& melody) {
  TMelodySteps steps(melody);
  const int64_t count = int64_t(ps.size());
  if (count > MaxMelodySteps(steps.Tempo())) return TMelodyFailure::TooLong;
  uint8_t header[WaveHeaderSize];
  // The header's data length is StepStart(count), which equals the sum of all the steps' lengths.
  FillWaveHeader(false, false, false, int32_t(StepStart(count, steps.Tempo())), header);
  if (!out.Write(header, WaveHeaderSize)) return TMelodyFailure::WriteRefused;
  std::vector<uint8_t> bytes;
  for (int64_t n = 0; n < count; ++n) {
    if (!steps.Step(n, ps[size_t(n)], bytes)) return TMelodyFailure::NoMemory;
    if (!out.Write(bytes.data(), bytes.size())) return TMelodyFailure::WriteRefused;
  }
  return TMelodyFailure::None;
}

}  // namespace orbit
