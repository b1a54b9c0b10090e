#pragma once
// The places a lesson on the map visits ("Sehenswürdigkeiten"): each a view
// with a selected k and one German sentence on what is seen and heard there.
// The places are computed from the map, not typed in: the doublings where a
// cycle's multiplier reaches −1, the end of the cascade from the superstable
// parameters, the band merging where the critical orbit lands on the
// repelling fixed point.

#include <string>
#include <vector>

#include "viewstate/ViewState.h"

namespace viewstate {

struct TLandmark {
  std::string Title;     // the menu's text, German
  std::string Sentence;  // German, "%1" stands for the place, to four decimals
  double Place;          // the k the sentence is about
  TViewState State;      // the view and the selected k
  int Period;            // what the orbit analysis finds at the selected k; 0 for none
};

const std::vector<TLandmark>& Landmarks();

// The sentence with the place filled in, decimalSeparator between the digits.
std::string LandmarkSentence(const TLandmark& landmark, char decimalSeparator = ',');

// The parameters themselves, for the landmarks and their tests.
// The k at which the critical point c = (1 + k)/(2k) is periodic with period
// 2^n (n = 0: k = 1).
double SuperstableK(int n);
// The end of the period-doubling cascade, extrapolated from SuperstableK.
double CascadeEndK();
// Where the two chaotic bands merge: f³(c) = 1, the repelling fixed point.
double BandMergingK();

}  // namespace viewstate
