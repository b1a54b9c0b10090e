/*
 * Computes the landmark parameters of the map p ↦ p + kp(1 − p) numerically and packs them, with
 * their views and German sentences, into the lesson's fixed list. The superstable parameters come
 * from secant searches, and each search starts just past the previous root. The cascade's end is
 * extrapolated geometrically from the last three of them, and the band merging is found by
 * bisection on the critical orbit's third step. Landmarks builds the list on its first call, which
 * is when CascadeEndK and BandMergingK run. SuperstableK and CascadeEndK recompute the whole
 * superstable sequence on every call.
 */
#include "viewstate/Landmarks.h"

#include <cmath>
#include <cstdio>

// Marks the texts for the translation tools; they are translated where shown.
#define QT_TRANSLATE_NOOP(scope, text) text

namespace viewstate {

namespace {

// One step of the map; its fixed points are p = 0 and p = 1.
double Step(double k, double p) { return p + k * p * (1 - p); }
// Where the step's derivative 1 + k(1 − 2p) vanishes, e.g. k = 2 gives c = 0.75.
double Critical(double k) { return (1 + k) / (2 * k); }

// f^(2^n)(c) − c: zero where c lies on a cycle of period 2^n.
double Superstability(double k, int n) {
  const double c = Critical(k);
  double p = c;
  // 2^n steps, so at n = 12 one evaluation costs 4096 iterations; 1L keeps the shift in long.
  for (long i = 0; i < (1L << n); ++i) p = Step(k, p);
  return p - c;
}

// Returns the latest point without checking that it is a root. It stops after 100 rounds, or when
// the last two points or values coincide, which would make the next division by zero. It also
// stops once a step is below 1e-15.
double Secant(double (*g)(double, int), int n, double a, double b) {
  double ga = g(a, n), gb = g(b, n);
  for (int i = 0; i < 100 && gb != ga && a != b; ++i) {
    const double next = b - gb * (b - a) / (gb - ga);
    a = b, ga = gb;
    b = next, gb = g(b, n);
    if (std::fabs(b - a) < 1e-15) break;
  }
  return b;
}

// Past this many doublings the differences drown in the rounding of 2^n steps.
constexpr int CascadeDepth = 12;
// The ratio of successive doubling intervals, only to place each search near
// its root; the extrapolation uses the ratios it measures.
constexpr double DoublingRatioGuess = 4.7;

// ks[n] is the k where c has period 2^n, and entries are added up to index CascadeDepth, 13 values
// in all. Each search starts one guessed gap past the last root. For n = 2, gap = (√5 − 1)/4.7 ≈
// 0.263, so the starts are about 2.499 and 2.502.
std::vector<double> SuperstableKs() {
  std::vector<double> ks{1, std::sqrt(5.0)};  // f(c) = c, and f(f(c)) = c: (k² − 5) = 0
  while (static_cast<int>(ks.size()) <= CascadeDepth) {
    const size_t n = ks.size();
    const double gap = (ks[n - 1] - ks[n - 2]) / DoublingRatioGuess;
    ks.push_back(Secant(Superstability, static_cast<int>(n), ks[n - 1] + gap, ks[n - 1] + gap * 1.01));
  }
  return ks;
}

// Zero where the critical orbit's third step lands on the fixed point p = 1; BandMergingK brackets
// its sign change.
double Landing(double k) {
  double p = Critical(k);
  for (int i = 0; i < 3; ++i) p = Step(k, p);
  return p - 1;
}

// Fields of TViewState not set here keep their defaults.
TViewState At(double k0, double k1, double p0, double p1, double selected) {
  TViewState state;
  state.K0 = k0, state.K1 = k1, state.P0 = p0, state.P1 = p1;
  state.SelectedK = selected;
  return state;
}

// Each entry holds a title, a sentence, Place, the view with its selected k, and the period the
// orbit analysis should find. The intermittency entry keeps Place at √8 for its sentence but
// selects 0.0002 below it, where the three-cycle is not yet born.
std::vector<TLandmark> Make() {
  const double second = std::sqrt(6.0), end = CascadeEndK(), window = std::sqrt(8.0), merging = BandMergingK();
  return {
      {QT_TRANSLATE_NOOP("Landmarks", "Fixpunkt (k = 1,5)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Bei k = %1 läuft jede Bahn in den Fixpunkt p = 1: das Kreuz steht still, man hört einen "
                         "einzigen Ton."),
       1.5, At(0, 3, 0, 1.5, 1.5), 1},
      {QT_TRANSLATE_NOOP("Landmarks", "Erste Verdopplung (k = 2)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Bei k = %1 wird der Fixpunkt instabil und teilt sich: rechts davon springt die Bahn "
                         "zwischen zwei Werten hin und her, zwei Töne im Wechsel."),
       2, At(1.7, 2.5, 0.4, 1.4, 2.1), 2},
      {QT_TRANSLATE_NOOP("Landmarks", "Zweite Verdopplung (k = √6)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Bei k = √6 = %1 teilt sich jeder der beiden Werte noch einmal: eine Melodie aus vier "
                         "Tönen."),
       second, At(2.3, 2.6, 0.3, 1.35, 2.5), 4},
      {QT_TRANSLATE_NOOP("Landmarks", "Ende der Kaskade (k ≈ 2,5699)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Die Verdopplungen folgen immer dichter aufeinander und enden bei k ≈ %1: hier wiederholt "
                         "sich die Bahn nicht mehr, das Chaos beginnt."),
       end, At(2.52, 2.58, 0.3, 1.35, end), 0},
      {QT_TRANSLATE_NOOP("Landmarks", "Dreierfenster (k = √8)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Ab k = √8 = %1 öffnet sich mitten im Chaos ein Fenster mit einem Dreierzyklus: drei Töne, "
                         "die sich stets wiederholen."),
       window, At(2.8, 2.87, 0, 1.4, 2.835), 3},
      {QT_TRANSLATE_NOOP("Landmarks", "Intermittenz (knapp unter √8)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Knapp unter k = %1 ist der Dreierzyklus noch nicht geboren: die Bahn verweilt lange fast "
                         "periodisch und bricht dann kurz chaotisch aus."),
       window, At(2.82, 2.835, 0, 1.4, window - 0.0002), 0},
      {QT_TRANSLATE_NOOP("Landmarks", "Bänder verschmelzen (k ≈ 2,6786)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Bei k ≈ %1 landet die Bahn des höchsten Punkts zwei Schritte später genau auf dem "
                         "abstoßenden Fixpunkt p = 1: die zwei chaotischen Bänder wachsen zu einem zusammen."),
       merging, At(2.6, 2.75, 0, 1.4, merging), 0},
      {QT_TRANSLATE_NOOP("Landmarks", "Volles Chaos (k = 3)"),
       QT_TRANSLATE_NOOP("Landmarks",
                         "Bei k = %1 füllt die Bahn das ganze Band von 0 bis 4/3; der Lyapunov-Exponent ist ln 2, "
                         "jeder Schritt verdoppelt einen kleinen Fehler."),
       3, At(2.5, 3, 0, 1.5, 3), 0},
  };
}

}  // namespace

// Recomputes all 13 superstable values on each call; at throws std::out_of_range for n outside 0 …
// 12.
double SuperstableK(int n) { return SuperstableKs().at(static_cast<size_t>(n)); }

double CascadeEndK() {
  const auto ks = SuperstableKs();
  const size_t n = ks.size() - 1;
  // The ratio of the last two gaps stands for how fast the remaining gaps shrink. Summing them
  // geometrically gives d/r + d/r² + … = d/(r − 1), with d the last gap.
  const double ratio = (ks[n - 1] - ks[n - 2]) / (ks[n] - ks[n - 1]);
  return ks[n] + (ks[n] - ks[n - 1]) / (ratio - 1);
}

double BandMergingK() {
  // Landing changes sign once between the cascade's end and the window.
  double a = 2.6, b = 2.75;
  // Each halving keeps the half whose ends differ in the sign of Landing. The loop ends after 200
  // halvings or once the interval is 1e-15 wide, and the midpoint is returned.
  for (int i = 0; i < 200 && b - a > 1e-15; ++i) {
    const double middle = (a + b) / 2;
    (std::signbit(Landing(middle)) == std::signbit(Landing(a)) ? a : b) = middle;
  }
  return (a + b) / 2;
}

const std::vector<TLandmark>& Landmarks() {
  // A function-local static is initialised once, also when first calls come from several threads
  // at the same time.
  static const std::vector<TLandmark> landmarks = Make();
  return landmarks;
}

// Place 1.5 prints as "1.5000", loses its trailing zeros to "1.5" and becomes "1,5". Place 2 goes
// "2.0000" → "2." → "2". Only the first "%1" is replaced; a sentence without one comes back
// unchanged.
std::string LandmarkSentence(const TLandmark& landmark, char decimalSeparator) {
  char number[32];
  std::snprintf(number, sizeof number, "%.4f", landmark.Place);
  std::string place = number;
  place.erase(place.find_last_not_of('0') + 1);
  if (place.back() == '.') place.pop_back();
  if (const auto dot = place.find('.'); dot != std::string::npos) place[dot] = decimalSeparator;
  std::string sentence = landmark.Sentence;
  if (const auto mark = sentence.find("%1"); mark != std::string::npos) sentence.replace(mark, 2, place);
  return sentence;
}

}  // namespace viewstate
