#include "orbit/Orbit.h"

#include <algorithm>
#include <cmath>

#include "diagram/VerhulstMap.h"

namespace orbit {

using diagram::Verhulst;

std::vector<double> OrbitSteps(double k, double p0, int steps) {
  std::vector<double> orbit;
  orbit.reserve(size_t(steps) + 1);
  double p = p0;
  orbit.push_back(p);
  for (int n = 0; n < steps; ++n) orbit.push_back(p = Verhulst(k, p));
  return orbit;
}

double LargestBoundedStart(double k) { return k > 0 ? (1 + k) / k : INFINITY; }

bool OrbitStaysBounded(double k, double p0) {
  if (!std::isfinite(p0)) return false;
  return k <= 0 || (p0 >= 0 && p0 <= LargestBoundedStart(k));
}

namespace {

// Differences this small are the rounding noise of a settled cycle (some
// tens of ulps at p = 1): no extrapolation needed.
constexpr double RoundingNoise = 1e-14;

// Whether x[0] lies on a cycle of n: within the tolerance of where its
// repeats after n, 2n, ... steps are heading. Those close in geometrically,
// x[n] - x[0] = d1, x[2n] - x[n] = d2 = d1 r, so they head for
// x[0] + d1 / (1 - r). A repeat that comes close only because n is long
// (a fixed point approached with multiplier -0.99 looks alike after 758
// steps) still has x[0] itself too far away.
bool OnCycle(const double* x, int n) {
  const double d1 = x[n] - x[0], d2 = x[2 * n] - x[n];
  if (std::fabs(d1) <= RoundingNoise && std::fabs(d2) <= RoundingNoise) return true;
  // |1 - r| <= 2 while the repeats do not move away: x[0] is at least |d1| / 2 off.
  if (std::fabs(d1) > 2 * PeriodTolerance || std::fabs(d2) > std::fabs(d1)) return false;
  return d1 * d1 <= PeriodTolerance * std::fabs(d1 - d2);
}

double LogSlope(double k, double p) { return std::log(std::fabs(1 + k * (1 - 2 * p))); }

}  // namespace

int SmallestPeriod(const std::vector<double>& x) {
  if (x.size() < size_t(PeriodStretch)) return 0;
  for (int n = 1; n <= MaxPeriod; ++n) {
    bool repeats = true;
    for (int i = 0; i < MaxPeriod && repeats; ++i) repeats = OnCycle(x.data() + i, n);
    if (repeats) return n;
  }
  return 0;
}

double LyapunovExponent(double k, double p0, int transient, int steps) {
  double p = p0, sum = 0;
  for (int n = 0; n < transient; ++n) p = Verhulst(k, p);
  for (int n = 0; n < steps; ++n) {
    sum += LogSlope(k, p);
    p = Verhulst(k, p);
  }
  return steps > 0 ? sum / steps : 0;
}

namespace {

// The orbit after its transient, step by step, summing ln|f'| over its first
// lyapunovSteps and noting whether it ever turns: an orbit that only climbs
// or only falls converges, however slowly, whatever its exponent says (at
// k = 1e-6 it climbs away from 0 with ln|f'| > 0 for a million steps).
class TWalk {
 public:
  TWalk(double k, double p, int lyapunovSteps) : FK(k), FP(p), FLyapunovSteps(lyapunovSteps) {}
  double P() const { return FP; }
  int64_t Steps() const { return FSteps; }
  void Step() {
    if (FSteps < FLyapunovSteps) FSum += LogSlope(FK, FP);
    const double next = Verhulst(FK, FP);
    if (next != FP) {
      const int direction = next > FP ? 1 : -1;
      FTurned = FTurned || direction == -FDirection;
      FDirection = direction;
    }
    FP = next;
    ++FSteps;
  }
  bool Turned() const { return FTurned; }
  void StepTo(int64_t steps) {
    while (FSteps < steps) Step();
  }
  bool ExponentDone() const { return FSteps >= FLyapunovSteps; }
  double Exponent() const { return FLyapunovSteps > 0 ? FSum / FLyapunovSteps : 0; }

 private:
  double FK, FP;
  int FLyapunovSteps;
  int64_t FSteps = 0;
  double FSum = 0;
  int FDirection = 0;
  bool FTurned = false;
};

// Where the next look for a period ends: soon after the transient for a
// cycle settled early, once the exponent is known (is it chaos?), then at
// doubling distances up to the search's end.
int64_t NextLook(int64_t look, int lyapunovSteps) {
  int64_t next = 2 * look;
  if (look < lyapunovSteps && next > lyapunovSteps) next = lyapunovSteps;
  return std::min<int64_t>(next, MaxSearchSteps);
}

}  // namespace

TOrbitAnalysis AnalyseOrbit(double k, double p0, int transient, int lyapunovSteps) {
  TOrbitAnalysis result;
  if (!OrbitStaysBounded(k, p0)) {
    result.escaped = true;
    result.lyapunov = INFINITY;
    result.verdict = TVerdict::Escaped;
    return result;
  }
  lyapunovSteps = std::max(lyapunovSteps, 0);
  double p = p0;
  for (int n = 0; n < transient; ++n) p = Verhulst(k, p);
  TWalk walk(k, p, lyapunovSteps);
  std::vector<double> stretch(static_cast<size_t>(PeriodStretch));
  for (int64_t look = PeriodStretch;; look = NextLook(look, lyapunovSteps)) {
    walk.StepTo(look - PeriodStretch);
    for (double& value : stretch) {
      value = walk.P();
      walk.Step();
    }
    result.period = SmallestPeriod(stretch);
    if (result.period > 0) break;
    if (walk.ExponentDone() && walk.Exponent() > 0 && walk.Turned()) break;  // shown itself chaotic
    if (look >= MaxSearchSteps) break;
  }
  result.searched = walk.Steps();
  walk.StepTo(lyapunovSteps);
  result.lyapunov = walk.Exponent();

  if (result.period > 0) {
    // The last turn of the stretch: the points nearest to the cycle.
    double sum = 0;
    for (int j = PeriodStretch - result.period; j < PeriodStretch; ++j) sum += LogSlope(k, stretch[size_t(j)]);
    result.cycleLyapunov = sum / result.period;
    result.verdict = result.cycleLyapunov < 0   ? TVerdict::Stable
                     : result.cycleLyapunov > 0 ? TVerdict::Unstable
                                                : TVerdict::Neutral;
  } else {
    result.verdict = result.lyapunov > 0 && walk.Turned() ? TVerdict::Chaotic : TVerdict::ConvergingSlowly;
  }
  return result;
}

const char* VerdictWord(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::Stable: return "stabil";
    case TVerdict::Unstable: return "instabil";
    case TVerdict::Neutral: return "neutral";
    case TVerdict::Chaotic: return "chaotisch";
    case TVerdict::ConvergingSlowly: return "konvergiert langsam";
    case TVerdict::Escaped: return "läuft ins Unendliche";
  }
  return "";
}

}  // namespace orbit
