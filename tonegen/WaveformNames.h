#pragma once
// The waveforms' names where they are written out (the tone tool's options,
// the map tool's, the view text), in the order of TTGWave.

#include <string_view>

#include "tonegen/ToneGen.h"

namespace tonegen {

inline constexpr std::string_view WaveformNames[] = {"sine", "square", "triangle", "sawtooth", "noise"};
static_assert(std::size(WaveformNames) == tgNoise + 1);
// The orbit's melodies take the first ones: noise has no pitch to follow.
inline constexpr int PitchedWaveforms = tgSawtooth + 1;

}  // namespace tonegen
