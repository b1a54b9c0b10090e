#include "orbit/Orbit.h"

#include <cmath>

#include "diagram/Verhulst.h"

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

int SmallestPeriod(const std::vector<double>& x) {
  for (int n = 1; n <= MaxPeriod; ++n) {
    bool repeats = true;
    for (int i = 0; i < MaxPeriod && repeats; ++i) repeats = std::fabs(x[size_t(i + n)] - x[size_t(i)]) <= PeriodTolerance;
    if (repeats) return n;
  }
  return 0;
}

namespace {

double Advanced(double k, double p, int steps) {
  for (int n = 0; n < steps; ++n) p = Verhulst(k, p);
  return p;
}

}  // namespace

double LyapunovExponent(double k, double p0, int transient, int steps) {
  double p = Advanced(k, p0, transient), sum = 0;
  for (int n = 0; n < steps; ++n) {
    sum += std::log(std::fabs(1 + k * (1 - 2 * p)));
    p = Verhulst(k, p);
  }
  return steps > 0 ? sum / steps : 0;
}

TOrbitAnalysis AnalyseOrbit(double k, double p0, int transient, int steps) {
  TOrbitAnalysis result;
  if (!OrbitStaysBounded(k, p0)) {
    result.escaped = true;
    result.lyapunov = INFINITY;
    return result;
  }
  result.lyapunov = LyapunovExponent(k, p0, transient, steps);
  std::vector<double> x(2 * size_t(MaxPeriod));
  double p = Advanced(k, p0, transient);
  for (double& value : x) {
    value = p;
    p = Verhulst(k, p);
  }
  result.period = SmallestPeriod(x);
  return result;
}

}  // namespace orbit
