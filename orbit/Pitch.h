#pragma once
// From p to the pitch of its tone. By default the p range in view spans four
// octaves, 110 ... 1760 Hz, on a musical (logarithmic) scale: every note is
// audible and a zoom spreads small differences of p over the same band. That
// band's pitch may be rounded to the nearest semitone or note of C major.
// "Linear" is the main window's own straight line.

#include <cstdint>

namespace orbit {

enum class TPitch {
  Logarithmic,  // the view's p range onto BandLow ... BandHigh, equal steps of p equal intervals
  Semitones,    // Logarithmic, on the nearest equal-tempered semitone
  Major,        // Logarithmic, on the nearest note of C major
  Linear,       // the main window's tone, whatever the view
};

// The band's ends: A2 and A6, both semitones and notes of C major, so that
// rounding never leaves the band.
constexpr double BandLow = 110, BandHigh = 1760;

// The p range the band spans: the view's, 0 ... 1.5 unless zoomed.
struct TPRange {
  double p0 = 0, p1 = 1.5;
};

// The main window's pitch: 100 Hz at p = 0.3 and 3250 Hz more per unit of p,
// unrounded.
long double LinearPitch(double p);

// The band's pitch of p, unrounded: p0 at BandLow, p1 at BandHigh, p outside
// the range at the nearer end. An empty or malformed range is the whole
// 0 ... 1.5.
double BandPitch(double p, TPRange view);

// The frequency the tone generator is given, in whole hertz: within the band
// for Logarithmic, Semitones and Major (view is the p range in view); within
// the generator's 20 ... 20000 Hz for Linear, which ignores the view.
int16_t ToneFrequency(double p, TPitch pitch, TPRange view = {});

// The nearest equal-tempered semitone (A = 440 Hz), and the nearest note of
// C major, of a frequency, among those within 20 ... 20000 Hz; in hertz,
// unrounded.
double NearestSemitone(double hertz);
double NearestMajorNote(double hertz);

}  // namespace orbit
