/*
 * Picks tick positions and labels for one axis from its value range.
 */
#include "figure/FigureAxes.h"

#include <algorithm>
#include <cmath>

namespace figure {

std::vector<TTick> AxisTicks(double low, double high, const QLocale& locale) {
  const double width = high - low;
  // An empty, reversed, NaN or infinite range gives no ticks.
  if (!(width > 0) || !std::isfinite(width)) return {};
  const double rough = width / 8;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // For 0 to 1.5, rough is 0.1875 and power 0.1; 1·0.1 falls short, so the step is 0.2.
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  // For step 0.2 this gives one decimal, for step 5 none.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 16);
  std::vector<TTick> ticks;
  // Tick n sits at n·step, which stays exact where low is far from zero.
  for (double n = std::ceil(low / step - 1e-9); n * step <= high + step * 1e-9; ++n) {
    double value = n * step;
    if (value == 0) value = 0;  // no "-0"
    QString label = locale.toString(value, 'f', decimals);
    ticks.push_back({value, label});
  }
  return ticks;
}

}  // namespace figure
