#pragma once
// One orbit of the Verhulst map at a fixed k: its steps, its period and its
// Lyapunov exponent. The steps are the main window's own (diagram::Verhulst),
// so an orbit at a column's k equals what its cursor shows.

#include <vector>

namespace orbit {

// Two stretches of an orbit count as the same cycle when every p differs by
// at most this much. Far below any visible difference, yet well above the
// rounding noise of a converged cycle.
constexpr double PeriodTolerance = 1e-9;
// The longest period looked for.
constexpr int MaxPeriod = 1024;

// The orbit from p0: steps + 1 values, p0 first.
std::vector<double> OrbitSteps(double k, double p0, int steps);

// Whether the orbit from p0 stays bounded: for k > 0 it runs off to minus
// infinity from below 0 and from above (1 + k) / k.
bool OrbitStaysBounded(double k, double p0);
// The largest start value whose orbit stays bounded (infinite at k = 0).
double LargestBoundedStart(double k);

struct TOrbitAnalysis {
  int period = 0;  // smallest n <= MaxPeriod that repeats; 0 for none
  double lyapunov = 0;
  bool escaped = false;  // the orbit ran off; period and exponent mean nothing
};

// Smallest n <= MaxPeriod by which the stretch, 2 * MaxPeriod steps of an
// orbit, repeats within PeriodTolerance at each of its first MaxPeriod
// points, so that one chance coincidence of a chaotic orbit is no cycle;
// 0 for none.
int SmallestPeriod(const std::vector<double>& stretch);

// The mean of ln|f'(p)| = ln|1 + k (1 - 2p)| over steps after transient
// steps from p0 (a bounded start).
double LyapunovExponent(double k, double p0, int transient, int steps);

// Period and exponent after transient steps; the exponent is the mean of
// ln|f'(p)| = ln|1 + k (1 - 2p)| over the following steps.
TOrbitAnalysis AnalyseOrbit(double k, double p0, int transient, int steps);

}  // namespace orbit
