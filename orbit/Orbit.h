#pragma once
// One orbit of the Verhulst map at a fixed k: its steps, its period, its
// Lyapunov exponent and what they say together. The steps are the main
// window's own (diagram::Verhulst), so an orbit at a column's k equals what
// its cursor shows.

#include <cstdint>
#include <vector>

namespace orbit {

// Two stretches of an orbit count as the same cycle when every p lies within
// this much of where its repeats are heading. Far below any visible
// difference, yet well above the rounding noise of a converged cycle.
constexpr double PeriodTolerance = 1e-9;
// The longest period looked for.
constexpr int MaxPeriod = 1024;
// The stretch one look for a period takes: every point of its first
// MaxPeriod is compared with its next two repeats.
constexpr int PeriodStretch = 3 * MaxPeriod;
// The period search goes on this many steps past the transient at most: an
// orbit near a doubling takes tens of thousands to settle within the
// tolerance.
constexpr int MaxSearchSteps = 1000000;
// The steps after the transient that the exponent averages unless told
// otherwise; the melody's or the file's length has no say in it.
constexpr int LyapunovSteps = 10000;
constexpr int DefaultTransient = 1000;

// The orbit from p0: steps + 1 values, p0 first.
std::vector<double> OrbitSteps(double k, double p0, int steps);

// Whether the orbit from p0 stays bounded: for k > 0 it runs off to minus
// infinity from below 0 and from above (1 + k) / k.
bool OrbitStaysBounded(double k, double p0);
// The largest start value whose orbit stays bounded (infinite at k = 0).
double LargestBoundedStart(double k);

// What an orbit does once its transient is over.
enum class TVerdict {
  Stable,            // settles on a cycle that attracts (its multiplier below 1 in size)
  Unstable,          // sits exactly on a cycle that repels, e.g. a fixed point it started on
  Neutral,           // on a cycle whose multiplier is 1 in size, e.g. every p at k = 0
  Chaotic,           // no cycle, and neighbouring orbits part (exponent above 0)
  ConvergingSlowly,  // no cycle within the search, yet neighbouring orbits close in
  Escaped,           // runs off to infinity
};

struct TOrbitAnalysis {
  int period = 0;  // smallest n <= MaxPeriod that repeats; 0 for none
  double lyapunov = 0;  // mean ln|f'(p)| over the exponent's steps after the transient
  // Mean ln|f'| over one turn of the cycle found; 0 without a period.
  double cycleLyapunov = 0;
  bool escaped = false;  // the orbit ran off; period and exponents mean nothing
  TVerdict verdict = TVerdict::Stable;
  int64_t searched = 0;  // steps after the transient the period search took
};

// Smallest n <= MaxPeriod by which the stretch, PeriodStretch steps of an
// orbit, repeats at each of its first MaxPeriod points: the next two repeats
// lie within PeriodTolerance and, extrapolated as a geometric series, so does
// where they are heading. A chance coincidence of a chaotic orbit is no
// cycle, and neither is a fixed point still approached with multiplier near
// -1, whose every second step closes in faster than every step does. 0 for
// none.
int SmallestPeriod(const std::vector<double>& stretch);

// The mean of ln|f'(p)| = ln|1 + k (1 - 2p)| over steps after transient
// steps from p0 (a bounded start).
double LyapunovExponent(double k, double p0, int transient, int steps);

// Period, exponent and verdict after transient steps. The period search goes
// on until the orbit repeats, until it has shown itself chaotic (no repeat
// and a positive exponent once the exponent's steps are done) or for
// MaxSearchSteps. The verdict of a cycle follows its own multiplier, not the
// exponent, which may still hold steps from before the orbit settled.
TOrbitAnalysis AnalyseOrbit(double k, double p0, int transient = DefaultTransient,
                            int lyapunovSteps = LyapunovSteps);

// The verdict in German, plain UTF-8: "stabil", "instabil", "neutral",
// "chaotisch", "konvergiert langsam", "läuft ins Unendliche".
const char* VerdictWord(TVerdict verdict);

}  // namespace orbit
