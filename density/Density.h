#pragma once
// The density picture of the Verhulst map over a view of k and p: how often
// the orbits of each pixel column visit each row, shaded column by column.
//
// Column x of a W-wide view covers k from K0 + x·dk to K0 + (x + 1)·dk,
// dk = (K1 − K0)/W, sampled at K0 + (x + (s + 0.5)/S)·dk, s = 0 … S − 1. Each
// sample starts at p = 0.3, takes T transient steps of p + k·p·(1 − p) in
// double precision and then N recorded steps; a recorded p counts in row
// floor((P1 − p)·H/(P1 − P0)) when that lies in 0 … H − 1.

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace density {

struct TDensityView {
  double K0 = 0, K1 = 3, P0 = 0, P1 = 1.5;
  bool operator==(const TDensityView&) const = default;
};

struct TDensitySettings {
  int Width = 0, Height = 0;
  int Subcolumns = 4;
  int Transient = 1000;
  int Steps = 10000;
};

// The whole diagram, and the limits every view keeps to.
inline constexpr TDensityView WholeView{0, 3, 0, 1.5};
inline constexpr double KMin = 0, KMax = 3, PMin = -1, PMax = 2;
inline constexpr double SmallestWidth = 1e-10;
inline constexpr int LargestSide = 16384;
inline constexpr double StartP = 0.3;

// The picture of a view at width × height as the explorer shows it and saves
// it: a thin p range takes more recorded steps (up to 8 × 10000), so that its
// fewer visits a row still shade smoothly.
TDensitySettings PictureSettings(const TDensityView& view, int width, int height);
// Its coarse preview: a divisor-th of the size, one sample a column, a tenth
// of the steps.
TDensitySettings PreviewSettings(const TDensitySettings& full, int divisor);

// The k at columnPosition columns from the view's left edge: sample s of
// column x is at x + (s + 0.5)/S, and x + 0.5 is the column's middle.
double SampleK(const TDensityView& view, int width, double columnPosition);

// How the counts are made. Every way gives the same counts, bit for bit:
// the vector kernel where the machine has it, else the plain one; an orbit
// whose state comes back exactly is finished from its cycle without stepping.
enum class TKernel { Best, Plain };
struct TCountPath {
  TKernel Kernel = TKernel::Best;
  bool SkipCycles = true;
};

// What cycle skipping saved, added up over calls.
struct TCountStats {
  std::int64_t ColumnsSkipped = 0;  // columns whose every sample finished from its cycle
  std::int64_t StepsSkipped = 0;    // steps of the map those samples did not take
};

// Counts of columns [x0, x1): counts[(x − x0)·H + y], which the caller has
// zeroed.
// Returns false when stop was requested before the end.
bool CountColumns(const TDensityView& view, const TDensitySettings& settings, int x0, int x1,
                  std::uint32_t* counts, std::stop_token stop = {}, const TCountPath& path = {},
                  TCountStats* stats = nullptr);

// One column's counts as 8-bit grey, 255 for none, darker for more, scaled to
// the column's largest count: out[y·stride].
void ShadeColumn(const std::uint32_t* counts, int height, std::uint8_t* out, std::ptrdiff_t stride);

// The columns per work item.
int BlockColumns(const TDensitySettings& settings);

}  // namespace density
