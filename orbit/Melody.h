#pragma once
// An orbit as it is heard: one tone a step, each lasting 80 % of the step,
// silence for the rest; 8 bits, mono, 44100 Hz, sine, enveloped, sustain
// 100. With the linear pitch at tempo 2 each step is the main window's own
// tone every 500 ms.

#include <cstdint>
#include <map>
#include <vector>

#include "orbit/Pitch.h"
#include "platform/file_replace.h"
#include "tonegen/ToneGen.h"

namespace orbit {

constexpr int MinTempo = 1, MaxTempo = 10;  // steps a second
constexpr int MelodyRate = 44100;

struct TMelody {
  int tempo = 2;
  tonegen::TTGWave waveform = tonegen::tgSine;
  TPitch pitch = TPitch::Logarithmic;
  TPRange view;  // the p range the pitch's band spans
  bool continuous = false;  // the tone generator's continuous-phase synthesis
};

// The tone's length in a step at tempo, in whole milliseconds.
int ToneMilliseconds(int tempo);
// The most steps one WAV file can hold at tempo.
int64_t MaxMelodySteps(int tempo);
// The sample step n starts on: n * 44100 / tempo, rounded down, so that the
// steps keep the tempo exactly however long the melody.
int64_t StepStart(int64_t step, int tempo);

// The steps of a melody one by one, each exactly as the WAV file holds it:
// the tone from the step's first sample, then 8-bit silence (128) up to the
// next step's start. Queued one after another they play the file gaplessly.
// One object serves one thread.
class TMelodySteps {
 public:
  explicit TMelodySteps(const TMelody& melody);
  int Tempo() const { return FTempo; }
  // The bytes of step n at p: StepStart(n + 1) - StepStart(n) of them, which
  // differ by one sample between steps at tempos that do not divide 44100.
  // False, with no bytes, when the tone got no memory.
  bool Step(int64_t n, double p, std::vector<uint8_t>& bytes);

 private:
  // The tone's data bytes for a frequency, built once; empty without memory.
  const std::vector<uint8_t>& Tone(int16_t frequency);

  TMelody FMelody;
  int FTempo;
  tonegen::TToneGen FTone;
  std::map<int16_t, std::vector<uint8_t>> FTones;
};

// Why a melody was not made, beyond a failed write (which the sink reports).
enum class TMelodyFailure { None, TooLong, NoMemory, WriteRefused };

// Writes the WAV file of one tone for each p, step after step, to out.
TMelodyFailure WriteMelody(platform::TFileSink& out, const std::vector<double>& ps, const TMelody& melody);

}  // namespace orbit
