#pragma once
// Measuring recorded sound by its signal: where tones are, their pitch and level.

#include <cstddef>
#include <vector>

namespace testsupport {

struct TToneSpan {
  std::size_t begin = 0, end = 0;  // sample indices, end exclusive
};

// Stretches whose short-time RMS exceeds threshold (absolute, in sample units),
// joined across quiet gaps of up to 50 ms; those shorter than minSeconds dropped.
std::vector<TToneSpan> FindTones(const std::vector<int>& samples, int rate, double threshold,
                                 double minSeconds = 0.05);

// Sounds to the sample: each begins at the first sample whose |value|
// exceeds threshold after at least quietSeconds at or below it, and ends
// after its last such sample. Exact for sounds that start at full level (a
// square wave, a sine from its crest).
std::vector<TToneSpan> FindSharpTones(const std::vector<int>& samples, int rate, int threshold,
                                      double quietSeconds = 0.02);

// Dominant frequency in [begin, end) by the strongest Goertzel bin, refined.
double DominantFrequency(const std::vector<int>& samples, std::size_t begin, std::size_t end, int rate);

// The amplitude of the component at frequency f in [begin, end).
double Amplitude(const std::vector<int>& samples, std::size_t begin, std::size_t end, int rate, double f);

double Rms(const std::vector<int>& samples, std::size_t begin, std::size_t end);
int Peak(const std::vector<int>& samples, std::size_t begin, std::size_t end);

}  // namespace testsupport
