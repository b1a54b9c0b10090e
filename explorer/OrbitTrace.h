#pragma once
// The last steps of an orbit, as its owner keeps them and the panel's views
// show them.

#include <deque>

struct TOrbitTrace {
  double k = 0;
  std::deque<double> shown;  // the p of the last steps, newest last
  bool fromStart = false;    // shown.front() is the start value
};
