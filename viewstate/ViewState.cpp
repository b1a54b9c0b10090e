/*
 * Reads and writes the one-line text form of a TViewState. FormatViewText writes every field in a
 * fixed order with the shortest round-trip numbers. ParseViewText splits the text at blanks,
 * checks the Magic/Version head, hands each name=value field to the checker for its kind, and
 * builds the state on top of TViewState's defaults. Every checker refuses by throwing TRefusal,
 * which ParseViewText turns into a TViewTextError, so no partly read state leaves the parser. The
 * name tables serve both directions.
 */
#include "viewstate/ViewState.h"

#include <charconv>
#include <cmath>
#include <set>
#include <vector>
#include <system_error>

namespace viewstate {

namespace {

// Position i names the enumerator with value i, both when writing and when reading, so each list
// follows its enum's order.
constexpr std::string_view WaveNames[] = {"sine", "square", "triangle", "sawtooth"};
constexpr std::string_view PitchNames[] = {"log", "semitones", "major", "linear"};

// std::to_chars without a format writes the shortest text that reads back to the same double, with
// '.' whatever the locale: 2.87 gives "2.87", 3 gives "3".
std::string Number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// German quotation marks around the offending text in messages.
std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// Thrown inside the parser only; the caller gets the message.
struct TRefusal {
  std::string Message;
};

// Every message gets the "Ansichtstext: " prefix and a final full stop, so callers pass bare
// clauses.
[[noreturn]] void Refuse(const std::string& message) { throw TRefusal{"Ansichtstext: " + message + "."}; }

// A finite number with a decimal point, the whole text and nothing else.
std::optional<double> ReadReal(std::string_view text) {
  double value = 0;
  // from_chars takes no leading blank or '+', and the whole text must be consumed, so "2,5",
  // "2.5x" and the empty text are refused. "inf" and "nan" parse but fail isfinite.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Example: sel=3.5 parses but lies above KMax, and the message names both limits.
double RealWithin(std::string_view key, std::string_view text, double min, double max) {
  const auto value = ReadReal(text);
  if (!value)
    Refuse(std::string(key) + " braucht eine Zahl mit Dezimalpunkt, nicht " + Quoted(text));
  if (*value < min || *value > max)
    Refuse(std::string(key) + " muss zwischen " + Number(min) + " und " + Number(max) + " liegen, nicht " +
           Quoted(text));
  return *value;
}

int WholeWithin(std::string_view key, std::string_view text, int min, int max) {
  int value = 0;
  // An integer too large for int makes from_chars report an error and is refused like bad text.
  // "50x" or "1e3" fail because text remains after the digits.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min || value > max)
    Refuse(std::string(key) + " braucht eine ganze Zahl von " + std::to_string(min) + " bis " + std::to_string(max) +
           ", nicht " + Quoted(text));
  return value;
}

// Only exactly "0" or "1"; "true" or "01" are refused.
bool Flag(std::string_view key, std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  Refuse(std::string(key) + " ist 0 oder 1, nicht " + Quoted(text));
}

// Returns the enumerator whose value equals the matching name's position. On no match the message
// lists every accepted name, e.g. "sine, square, triangle, sawtooth".
template <typename T, size_t N>
T Named(std::string_view key, std::string_view text, const std::string_view (&names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<T>(i);
  std::string known;
  for (const auto name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  Refuse(std::string(key) + " ist einer von " + known + ", nicht " + Quoted(text));
}

// Splits at the first colon, so "1:2:3" fails because "2:3" is no number. Only first ≥ min and
// second ≤ max are checked directly; the first < second check that follows puts both ends inside
// the limits.
void Range(std::string_view key, std::string_view text, double min, double max, double& a, double& b) {
  const auto colon = text.find(':');
  const auto first = colon == std::string_view::npos ? std::nullopt : ReadReal(text.substr(0, colon));
  const auto second = colon == std::string_view::npos ? std::nullopt : ReadReal(text.substr(colon + 1));
  if (!first || !second)
    Refuse(std::string(key) + " braucht zwei Zahlen A:B mit Dezimalpunkt, nicht " + Quoted(text));
  if (*first < min || *second > max)
    Refuse(std::string(key) + " muss zwischen " + Number(min) + " und " + Number(max) + " liegen, nicht " +
           Quoted(text));
  if (!(*first < *second)) Refuse(std::string(key) + " braucht A < B, nicht " + Quoted(text));
  // The message spells the width out as 1e-10 rather than taking it from SmallestWidth.
  if (*second - *first < SmallestWidth)
    Refuse(std::string(key) + " muss mindestens 1e-10 breit sein, nicht " + Quoted(text));
  a = *first;
  b = *second;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

TViewState Parse(std::string_view text) {
  std::vector<std::string_view> fields;
  // Fields are maximal runs of non-blank characters, and any mix of spaces, tabs and line breaks
  // separates them. The views point into text, which outlives them only for the duration of the
  // call.
  for (size_t i = 0; i < text.size();) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    fields.push_back(text.substr(i, end - i));
    i = end;
  }
  if (fields.empty()) Refuse("der Text ist leer");
  const std::string head = std::string(Magic) + "/";
  // substr clamps, so a first field shorter than the head simply compares unequal.
  if (fields[0].substr(0, head.size()) != head)
    Refuse("ein Ansichtstext beginnt mit " + Quoted(head + std::to_string(Version)) + ", dieser mit " +
           Quoted(fields[0]));
  // The version is compared as text, so "zweigant-view/01" is refused though it reads as 1.
  if (fields[0].substr(head.size()) != std::to_string(Version))
    Refuse("Version " + Quoted(fields[0].substr(head.size())) + " wird nicht verstanden, nur Version " +
           std::to_string(Version));

  TViewState state;
  // Holds the names met so far, both to refuse duplicates and to tell afterwards whether k, p, sel
  // and p0 appeared.
  std::set<std::string_view> seen;
  // sel and p0 are only stored during the loop. p0's upper bound depends on the selected k, so
  // both are checked after all fields are read, whatever their order in the text.
  std::string_view selected, start;
  for (size_t i = 1; i < fields.size(); ++i) {
    const auto field = fields[i];
    const auto equals = field.find('=');
    // An empty name is refused here; an empty value goes on to its field's checker, which refuses
    // it.
    if (equals == std::string_view::npos || equals == 0)
      Refuse("jedes Feld hat die Form name=wert, nicht " + Quoted(field));
    const auto key = field.substr(0, equals), value = field.substr(equals + 1);
    // Duplicates are caught before the name is looked up, so a repeated unknown name gets the
    // duplicate message.
    if (!seen.insert(key).second) Refuse(Quoted(key) + " steht zweimal im Text");
    if (key == "k") {
      Range(key, value, KMin, KMax, state.K0, state.K1);
    } else if (key == "p") {
      Range(key, value, PMin, PMax, state.P0, state.P1);
    } else if (key == "sel") {
      selected = value;
    } else if (key == "p0") {
      start = value;
    } else if (key == "m") {
      state.StepsShown = WholeWithin(key, value, StepsShownMin, StepsShownMax);
    } else if (key == "ff") {
      state.SecondIterate = Flag(key, value);
    } else if (key == "fff") {
      state.ThirdIterate = Flag(key, value);
    } else if (key == "tempo") {
      state.Tempo = WholeWithin(key, value, TempoMin, TempoMax);
    } else if (key == "wave") {
      state.Wave = Named<TWave>(key, value, WaveNames);
    } else if (key == "pitch") {
      state.Pitch = Named<TPitchScale>(key, value, PitchNames);
    } else if (key == "pure") {
      state.Continuous = Flag(key, value);
    } else {
      Refuse("unbekanntes Feld " + Quoted(key));
    }
  }
  if (!seen.count("k")) Refuse("das Feld k=K0:K1 fehlt");
  if (!seen.count("p")) Refuse("das Feld p=P0:P1 fehlt");
  // "sel=-" leaves SelectedK empty, as does leaving sel out.
  if (seen.count("sel") && selected != "-") state.SelectedK = RealWithin("sel", selected, KMin, KMax);
  if (seen.count("p0")) {
    // Beyond (1 + k)/k the orbit of the selected k runs off to minus infinity.
    const double bound =
        state.SelectedK && *state.SelectedK > 0 ? std::fmin(StartMax, (1 + *state.SelectedK) / *state.SelectedK)
                                                : StartMax;
    state.StartP = RealWithin("p0", start, 0, bound);
  }
  return state;
}

}  // namespace

std::string_view WaveName(TWave wave) { return WaveNames[static_cast<int>(wave)]; }
std::string_view PitchName(TPitchScale pitch) { return PitchNames[static_cast<int>(pitch)]; }

// Writes the head and then every field, with sel as "-" when nothing is selected. Because Number's
// digits round-trip, parsing the result of a state within the parser's limits gives back an equal
// state.
std::string FormatViewText(const TViewState& s) {
  std::string text = std::string(Magic) + "/" + std::to_string(Version);
  text += " k=" + Number(s.K0) + ":" + Number(s.K1);
  text += " p=" + Number(s.P0) + ":" + Number(s.P1);
  text += " sel=" + (s.SelectedK ? Number(*s.SelectedK) : std::string("-"));
  text += " p0=" + Number(s.StartP);
  text += " m=" + std::to_string(s.StepsShown);
  text += std::string(" ff=") + (s.SecondIterate ? "1" : "0");
  text += std::string(" fff=") + (s.ThirdIterate ? "1" : "0");
  text += " tempo=" + std::to_string(s.Tempo);
  text += " wave=" + std::string(WaveName(s.Wave));
  text += " pitch=" + std::string(PitchName(s.Pitch));
  text += std::string(" pure=") + (s.Continuous ? "1" : "0");
  return text;
}

// Only TRefusal is caught; any other exception, such as a failed allocation, leaves the function.
std::variant<TViewState, TViewTextError> ParseViewText(std::string_view text) {
  try {
    return Parse(text);
  } catch (const TRefusal& refusal) {
    return TViewTextError{refusal.Message};
  }
}

}  // namespace viewstate
