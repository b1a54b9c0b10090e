#pragma once
// The whole state of an explorer view as one short line of text, to copy,
// paste, mail or pass on the command line:
//
//   zweigant-view/1 k=2.8:2.87 p=0:1.5 sel=2.838 p0=0.3 m=50 ff=0 fff=0 tempo=2 wave=sine pitch=log pure=0
//
// Fields are separated by spaces; k and p are needed, every other field may
// be left out and then takes its default (sel=- or no sel: nothing selected).
// Numbers always use a decimal point and are written with as few digits as
// give back the same double. A text is read whole or refused whole, with one
// German sentence that says what is wrong.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace viewstate {

inline constexpr std::string_view Magic = "zweigant-view";
inline constexpr int Version = 1;

// The limits the explorer keeps to.
inline constexpr double KMin = 0, KMax = 3, PMin = -1, PMax = 2;
inline constexpr double SmallestWidth = 1e-10;
inline constexpr double StartMax = 1.5;  // p0 within 0 ... 1.5
inline constexpr int StepsShownMin = 2, StepsShownMax = 1000;
inline constexpr int TempoMin = 1, TempoMax = 10;

enum class TWave { Sine, Square, Triangle, Sawtooth };
// In the order of the orbit panel's lists.
enum class TPitchScale { Logarithmic, Semitones, Major, Linear };

struct TViewState {
  double K0 = 0, K1 = 3, P0 = 0, P1 = 1.5;
  std::optional<double> SelectedK;
  double StartP = 0.3;
  int StepsShown = 50;  // M, the steps of the cobweb and the time series
  bool SecondIterate = false, ThirdIterate = false;  // f∘f and f∘f∘f in the cobweb
  int Tempo = 2;
  TWave Wave = TWave::Sine;
  TPitchScale Pitch = TPitchScale::Logarithmic;
  bool Continuous = false;  // "Reiner Klang"
  bool operator==(const TViewState&) const = default;
};

std::string FormatViewText(const TViewState& state);

struct TViewTextError {
  std::string Message;  // German, one sentence
};

// The state the text describes, or why it is refused.
std::variant<TViewState, TViewTextError> ParseViewText(std::string_view text);

// The names used in the text.
std::string_view WaveName(TWave wave);
std::string_view PitchName(TPitchScale pitch);

}  // namespace viewstate
