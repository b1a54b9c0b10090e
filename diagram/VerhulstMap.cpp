#include "diagram/VerhulstMap.h"

#include <cfenv>
#include <cmath>

namespace diagram {

double Verhulst(double k, double p) {
  // Extended precision, rounded to double once per step, as the diagram's
  // points were made: in a chaotic column any other rounding soon leads the
  // orbit to other points.
  const long double kl = k, pl = p;
  return static_cast<double>(((kl * pl) * (1.0L - pl)) + pl);
}

int RoundHalfEven(long double value) {
  // llrint follows the current rounding mode, which is to-nearest-even unless
  // someone changed it; only then pay for switching the mode around the call.
  const int saved = std::fegetround();
  if (saved == FE_TONEAREST) return static_cast<int>(std::llrintl(value));
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyintl(value);
  std::fesetround(saved);
  return static_cast<int>(rounded);
}

}  // namespace diagram
