#pragma once
// The Verhulst map's step and the main window's rounding, without Qt: the
// orbit engine and the map tool take them from here.

namespace diagram {

// One step of the iteration, p + k * p * (1 - p), evaluated in extended
// precision and rounded to double on return.
double Verhulst(double k, double p);

// Round to nearest, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(long double value);

}  // namespace diagram
