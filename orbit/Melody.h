#pragma once
// An orbit as it is heard: one tone a step, each lasting 80 % of the step,
// silence for the rest; with the defaults, the main window's own tone every
// 500 ms (400 ms, 8 bits, 44100 Hz, sine, enveloped, sustain 100).

#include <QIODevice>
#include <cstdint>
#include <vector>

#include "orbit/Pitch.h"
#include "tonegen/ToneGen.h"

namespace orbit {

constexpr int MinTempo = 1, MaxTempo = 10;  // steps a second
constexpr int MelodyRate = 44100;

struct TMelody {
  int tempo = 2;
  tonegen::TTGWave waveform = tonegen::tgSine;
  TPitch pitch = TPitch::Linear;
  bool continuous = false;  // the tone generator's continuous-phase synthesis
};

// The tone's length in a step at tempo, in whole milliseconds.
int ToneMilliseconds(int tempo);
// The most steps one WAV file can hold at tempo.
int64_t MaxMelodySteps(int tempo);

// Writes the WAV file of one tone for each p, step after step. False when
// the device refuses a write, the melody is longer than a WAV file holds or
// a tone gets no memory.
bool WriteMelody(QIODevice& out, const std::vector<double>& ps, const TMelody& melody);

}  // namespace orbit
