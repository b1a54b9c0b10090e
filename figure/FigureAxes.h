#pragma once
// The ticks of a figure's axis: a step of 1, 2 or 5 times a power of ten,
// about five to nine labels, each written with the digits its step needs.

#include <QLocale>
#include <QString>
#include <vector>

namespace figure {

struct TTick {
  double Value;
  QString Label;
};

std::vector<TTick> AxisTicks(double low, double high, const QLocale& locale);

}  // namespace figure
