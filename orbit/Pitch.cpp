#include "orbit/Pitch.h"

#include <algorithm>
#include <cmath>

#include "diagram/VerhulstMap.h"

namespace orbit {

namespace {

// The main window's constants, in the same precision, so that the linear
// pitch rounds to exactly its frequencies.
constexpr double PStart = 0.3;
constexpr double PMax = 1.5;

// Semitones above A4, unrounded.
double SemitonesAboveA(double hertz) { return 12 * std::log2(hertz / 440.0); }
double HertzOf(double semitones) { return 440.0 * std::exp2(semitones / 12); }

}  // namespace

long double LinearPitch(double p) {
  const long double perUnit = 3900.0L / (static_cast<long double>(PMax) - PStart);
  return perUnit * (static_cast<long double>(p) - PStart) + 100.0L;
}

namespace {

// The note nearest to hertz among the semitones that are notes of the
// scale and that the tone generator can play.
template <typename InScale>
double NearestNote(double hertz, InScale inScale) {
  const double x = SemitonesAboveA(hertz);
  const int below = int(std::floor(x));
  int best = below;
  double bestDistance = INFINITY;
  for (int s = below - 2; s <= below + 3; ++s) {
    const double note = HertzOf(s);
    if (!inScale(s) || note < 19.5 || note >= 20000.5) continue;
    if (std::fabs(x - s) < bestDistance) bestDistance = std::fabs(x - s), best = s;
  }
  return HertzOf(best);
}

}  // namespace

double NearestSemitone(double hertz) {
  return NearestNote(hertz, [](int) { return true; });
}

double NearestMajorNote(double hertz) {
  // C is 9 semitones below A; C major holds C D E F G A B.
  return NearestNote(hertz, [](int s) {
    const int fromC = ((s + 9) % 12 + 12) % 12;
    return fromC == 0 || fromC == 2 || fromC == 4 || fromC == 5 || fromC == 7 || fromC == 9 || fromC == 11;
  });
}

double BandPitch(double p, TPRange view) {
  if (!(std::isfinite(view.p0) && std::isfinite(view.p1) && view.p1 > view.p0)) view = TPRange{};
  const double x = std::clamp((p - view.p0) / (view.p1 - view.p0), 0.0, 1.0);
  if (std::isnan(x)) return BandLow;
  return BandLow * std::exp2(x * std::log2(BandHigh / BandLow));
}

int16_t ToneFrequency(double p, TPitch pitch, TPRange view) {
  if (pitch == TPitch::Linear) return int16_t(diagram::RoundHalfEven(std::clamp(LinearPitch(p), 20.0L, 20000.0L)));
  const double band = BandPitch(p, view);
  switch (pitch) {
    case TPitch::Semitones: return int16_t(std::lround(NearestSemitone(band)));
    case TPitch::Major: return int16_t(std::lround(NearestMajorNote(band)));
    default: return int16_t(std::lround(band));
  }
}

}  // namespace orbit
