/*
 * Measures sound held as centred integer samples: where tones lie, their pitch and their level.
 * FindTones joins loud 5 ms windows, judged through Rms, into spans. FindSharpTones marks spans
 * sample by sample against a plain amplitude threshold. DominantFrequency and Amplitude both rest
 * on GoertzelPower, the power of one frequency bin over a half-open index range. No state is kept
 * between calls.
 */
#include "tests/support/signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {

std::vector<TToneSpan> FindTones(const std::vector<int>& samples, int rate, double threshold,
                                 double minSeconds) {
  // Integer division: at 44100 Hz a window is 220 samples, and samples after the last whole window
  // are never examined.
  const size_t window = size_t(rate / 200);  // 5 ms
  std::vector<TToneSpan> spans;
  bool inTone = false;
  TToneSpan current;
  size_t quietSince = 0;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    const bool loud = Rms(samples, at, at + window) > threshold;
    if (loud) {
      if (!inTone) {
        current.begin = at;
        inTone = true;
      }
      current.end = at + window;
      quietSince = 0;
    } else if (inTone && ++quietSince * window > size_t(rate) / 20) {  // 50 ms of quiet ends a tone
      inTone = false;
      spans.push_back(current);
    }
  }
  // A tone still loud when the recording ends is kept.
  if (inTone) spans.push_back(current);
  // At 44100 Hz the default 0.05 s drops spans shorter than 2205 samples.
  const size_t minLength = size_t(minSeconds * rate);
  spans.erase(std::remove_if(spans.begin(), spans.end(),
                             [&](const TToneSpan& s) { return s.end - s.begin < minLength; }),
              spans.end());
  return spans;
}

std::vector<TToneSpan> FindSharpTones(const std::vector<int>& samples, int rate, int threshold,
                                      double quietSeconds) {
  const size_t quietNeeded = size_t(quietSeconds * rate);
  std::vector<TToneSpan> tones;
  // Starting at quietNeeded lets a sound at sample 0 open a span, so tones.back() below always has
  // a span to extend.
  size_t quiet = quietNeeded;  // the recording's start counts as quiet
  for (size_t at = 0; at < samples.size(); ++at) {
    if (std::abs(samples[at]) <= threshold) {
      ++quiet;
      continue;
    }
    // A loud sample after a shorter gap extends the previous span instead. At 44100 Hz the default
    // needs 882 quiet samples.
    if (quiet >= quietNeeded) tones.push_back({at, at});
    tones.back().end = at + 1;
    quiet = 0;
  }
  return tones;
}

namespace {
double GoertzelPower(const std::vector<int>& samples, size_t begin, size_t end, int rate, double f) {
  // The recurrence uses coefficient c = 2cos(w). The result is the bin's squared magnitude,
  // unnormalised, so it grows with the square of the range length.
  const double w = 2 * M_PI * f / rate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = begin; i < end; ++i) {
    const double s0 = samples[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}
}  // namespace

double DominantFrequency(const std::vector<int>& samples, size_t begin, size_t end, int rate) {
  // Coarse scan in 5 Hz steps, then refine to 0.25 Hz around the best.
  double best = 20, bestPower = -1;
  for (double f = 15; f <= 6000; f += 5) {
    const double power = GoertzelPower(samples, begin, end, rate, f);
    if (power > bestPower) bestPower = power, best = f;
  }
  const double coarse = best;
  // bestPower carries over from the coarse scan, so a refined step wins only when it is strictly
  // stronger.
  for (double f = coarse - 5; f <= coarse + 5; f += 0.25) {
    const double power = GoertzelPower(samples, begin, end, rate, f);
    if (power > bestPower) bestPower = power, best = f;
  }
  return best;
}

double Amplitude(const std::vector<int>& samples, size_t begin, size_t end, int rate, double f) {
  if (end <= begin) return 0;
  // For a component of amplitude A over whole periods, the Goertzel magnitude is about A·N/2, so
  // 2·sqrt(power)/N recovers A.
  return 2 * std::sqrt(GoertzelPower(samples, begin, end, rate, f)) / double(end - begin);
}

double Rms(const std::vector<int>& samples, size_t begin, size_t end) {
  // end is clamped to the vector, so an overlong range is measured over the samples that exist,
  // and an empty range gives 0.
  end = std::min(end, samples.size());
  if (end <= begin) return 0;
  double sum = 0;
  for (size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(end - begin));
}

int Peak(const std::vector<int>& samples, size_t begin, size_t end) {
  int peak = 0;
  for (size_t i = begin; i < std::min(end, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

}  // namespace testsupport
