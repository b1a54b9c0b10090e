#pragma once
// From p to the pitch of its tone: the main window's straight line, or that
// line rounded to the nearest semitone or to the nearest note of C major.

#include <cstdint>

namespace orbit {

enum class TPitch { Linear, Semitones, Major };

// The main window's pitch: 100 Hz at p = 0.3 and 3250 Hz more per unit of p,
// unrounded.
long double LinearPitch(double p);

// The frequency the tone generator is given, in whole hertz within its
// 20 ... 20000 Hz.
int16_t ToneFrequency(double p, TPitch pitch);

// The nearest equal-tempered semitone (A = 440 Hz), and the nearest note of
// C major, of a frequency, among those within 20 ... 20000 Hz; in hertz,
// unrounded.
double NearestSemitone(double hertz);
double NearestMajorNote(double hertz);

}  // namespace orbit
