// The view text: what it keeps, what it refuses; and the landmarks, whose
// places are known from the literature of the map and whose periods must be
// the ones the orbit analysis finds.

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/Orbit.h"
#include "viewstate/Landmarks.h"
#include "viewstate/ViewState.h"

using namespace viewstate;

namespace {

// Parses a text the test expects to be accepted. A refusal is recorded as a non-fatal failure
// showing the text and its message, and a default TViewState is returned so the calling comparison
// still runs and reports what differs.
TViewState Parsed(const std::string& text) {
  auto result = ParseViewText(text);
  if (auto* error = std::get_if<TViewTextError>(&result)) ADD_FAILURE() << text << ": " << error->Message;
  return std::holds_alternative<TViewState>(result) ? std::get<TViewState>(result) : TViewState{};
}

// The counterpart of Parsed for texts that must be refused. An accepted text is recorded as a
// failure and yields an empty message, so the caller's search for its expected phrase fails as
// well.
std::string Refusal(const std::string& text) {
  const auto result = ParseViewText(text);
  if (std::holds_alternative<TViewState>(result)) {
    ADD_FAILURE() << "accepted: " << text;
    return {};
  }
  return std::get<TViewTextError>(result).Message;
}

}  // namespace

// The values are chosen to catch lossy number formatting: 2.8000000000000003 and nextafter(2.838,
// 3.0) lie one ulp off short decimals, and 0.1 + 0.2 is not 0.3. The round trip therefore passes
// only if every double is written with enough digits to read back to the same bits.
TEST(ViewText, EveryFieldSurvivesTheRoundTripExactly) {
  TViewState state;
  state.K0 = 2.8000000000000003, state.K1 = 2.87, state.P0 = -0.1, state.P1 = 1.0 / 3;
  state.SelectedK = std::nextafter(2.838, 3.0);
  state.StartP = 0.1 + 0.2;  // 0.30000000000000004
  state.StepsShown = 1000;
  state.SecondIterate = true, state.ThirdIterate = true;
  state.Tempo = 10;
  state.Wave = TWave::Sawtooth, state.Pitch = TPitchScale::Major, state.Continuous = true;
  // The comparison uses TViewState's own equality, so the enum and flag fields must survive too,
  // not just the numbers.
  EXPECT_EQ(Parsed(FormatViewText(state)), state);

  // The default state must both round-trip and have one fixed spelling. The literal pins the field
  // order, "-" for an empty selection and 0/1 for the flags, so any change to the format shows up
  // here.
  const TViewState defaults;
  EXPECT_EQ(Parsed(FormatViewText(defaults)), defaults);
  EXPECT_EQ(FormatViewText(defaults),
            "zweigant-view/1 k=0:3 p=0:1.5 sel=- p0=0.3 m=50 ff=0 fff=0 tempo=2 wave=sine pitch=log pure=0");
}

TEST(ViewText, LeftOutFieldsTakeTheirDefaultsAndSpacesAreFree) {
  // Only the header and the two required ranges are given, in reverse order and separated by a
  // tab, newlines and a CR-LF. The checks show that order does not matter, that this whitespace
  // counts as separation, and that p0, m and pitch keep their defaults of 0.3, 50 and log.
  const TViewState state = Parsed("  zweigant-view/1\tp=0.5:1.25\n k=2:2.5 sel=2.2 wave=square \r\n");
  EXPECT_EQ(state.K0, 2);
  EXPECT_EQ(state.K1, 2.5);
  EXPECT_EQ(state.P0, 0.5);
  EXPECT_EQ(state.P1, 1.25);
  EXPECT_EQ(state.SelectedK, 2.2);
  EXPECT_EQ(state.Wave, TWave::Square);
  EXPECT_EQ(state.StartP, 0.3);
  EXPECT_EQ(state.StepsShown, 50);
  EXPECT_EQ(state.Pitch, TPitchScale::Logarithmic);
}

TEST(ViewText, MalformedTextsAreRefusedWithAGermanSentenceNamingTheFault) {
  // Each case pairs a text with a phrase its refusal must contain. Checking a fragment rather than
  // the whole sentence lets the wording around the named fault change.
  const std::string ok = "zweigant-view/1 k=2:2.5 p=0:1.5";
  const struct {
    std::string text, named;
  } cases[] = {
      {"", "leer"},
      {"   \n", "leer"},
      {"k=0:3 p=0:1.5", "beginnt mit „zweigant-view/1“"},
      {"zweigant-view/2 k=0:3 p=0:1.5", "Version „2“"},
      {"zweigant-view/1 p=0:1.5", "k=K0:K1 fehlt"},
      {"zweigant-view/1 k=0:3", "p=P0:P1 fehlt"},
      {ok + " k=0:3", "„k“ steht zweimal"},
      {ok + " zoom=2", "unbekanntes Feld „zoom“"},
      {ok + " sel", "name=wert"},
      {ok + " =1", "name=wert"},
      {"zweigant-view/1 k=2,5:2,8 p=0:1.5", "Dezimalpunkt"},
      {"zweigant-view/1 k=2.5 p=0:1.5", "zwei Zahlen"},
      {"zweigant-view/1 k=2.8:2.5 p=0:1.5", "A < B"},
      {"zweigant-view/1 k=2.5:2.5 p=0:1.5", "A < B"},
      {"zweigant-view/1 k=-0.5:2 p=0:1.5", "zwischen 0 und 3"},
      {"zweigant-view/1 k=0:3.5 p=0:1.5", "zwischen 0 und 3"},
      {"zweigant-view/1 k=1:1.00000000001 p=0:1.5", "1e-10"},
      {"zweigant-view/1 k=0:3 p=0:2.5", "zwischen -1 und 2"},
      {"zweigant-view/1 k=0:inf p=0:1.5", "zwei Zahlen"},
      {"zweigant-view/1 k=nan:3 p=0:1.5", "zwei Zahlen"},
      {ok + " sel=3.1", "sel muss zwischen 0 und 3"},
      {ok + " sel=2,2", "sel braucht eine Zahl"},
      {ok + " sel=", "sel braucht eine Zahl"},
      {ok + " p0=", "p0 braucht eine Zahl"},
      {ok + " sel=+2", "sel braucht eine Zahl"},
      {ok + " p0=1.6", "p0 muss zwischen 0 und 1.5"},
      // At k = 3 an orbit from above (1 + k)/k = 4/3 runs off.
      {ok + " sel=3 p0=1.4", "p0 muss zwischen 0 und 1.333"},
      {ok + " m=1", "m braucht eine ganze Zahl von 2 bis 1000"},
      {ok + " m=1001", "von 2 bis 1000"},
      {ok + " m=50.0", "ganze Zahl"},
      {ok + " tempo=0", "tempo braucht eine ganze Zahl von 1 bis 10"},
      {ok + " ff=yes", "ff ist 0 oder 1"},
      {ok + " pure=2", "pure ist 0 oder 1"},
      {ok + " wave=noise", "wave ist einer von sine, square, triangle, sawtooth"},
      {ok + " pitch=Linear", "pitch ist einer von log, semitones, major, linear"},
  };
  for (const auto& c : cases) {
    const std::string message = Refusal(c.text);
    EXPECT_NE(message.find(c.named), std::string::npos) << c.text << " -> " << message;
    // rfind starting at 0 only tries position 0, so it returns 0 exactly when the message begins
    // with the "Ansichtstext: " prefix, which every refusal must carry.
    EXPECT_EQ(message.rfind("Ansichtstext: ", 0), 0u) << message;
  }
}

TEST(Landmarks, PlacesAreTheKnownParametersOfTheMap) {
  // With r = 1 + k the map is the logistic map r·x·(1 − x): its superstable
  // two-cycle at r = 1 + √5, the cascade's end at r = 3.5699456718…, the
  // band merging at r = 3.6785735104….
  EXPECT_EQ(SuperstableK(0), 1);
  EXPECT_NEAR(SuperstableK(1), std::sqrt(5.0), 1e-12);
  // The 1e-9 tolerance fits the ten decimals quoted for each constant.
  EXPECT_NEAR(CascadeEndK(), 2.5699456718, 1e-9);
  EXPECT_NEAR(BandMergingK(), 2.6785735104, 1e-9);
}

TEST(Landmarks, EachPeriodIsTheOneTheAnalysisFindsAndEachViewHoldsItsSelection) {
  // ASSERT rather than EXPECT, so a changed count stops the test before the loop checks a
  // different set.
  ASSERT_EQ(Landmarks().size(), 8u);
  for (const TLandmark& landmark : Landmarks()) {
    const TViewState& state = landmark.State;
    // The dereferences below need a selection, so an empty one ends the test here.
    ASSERT_TRUE(state.SelectedK) << landmark.Title;
    // The period is taken from the analysis of the view's own selected k and start value, with the
    // same counts for every landmark, so the stored Period must agree with what the analysis
    // finds.
    const auto analysis = orbit::AnalyseOrbit(*state.SelectedK, state.StartP, 1000, 10000);
    EXPECT_EQ(analysis.period, landmark.Period) << landmark.Title;
    // Only landmarks with a positive period must show a negative Lyapunov exponent; those with
    // period 0 are not checked for sign.
    if (landmark.Period > 0) {
      EXPECT_LT(analysis.lyapunov, 0) << landmark.Title;
    }
    // The view's k range must hold both the selected k and the landmark's place, since the two
    // need not be equal.
    EXPECT_LE(state.K0, *state.SelectedK) << landmark.Title;
    EXPECT_GE(state.K1, *state.SelectedK) << landmark.Title;
    EXPECT_LE(state.K0, landmark.Place) << landmark.Title;
    EXPECT_GE(state.K1, landmark.Place) << landmark.Title;
    // Each landmark is a valid view text.
    EXPECT_EQ(Parsed(FormatViewText(state)), state) << landmark.Title;
    // No "%1" may remain, so each sentence's placeholder has been filled in.
    EXPECT_EQ(LandmarkSentence(landmark).find("%1"), std::string::npos) << landmark.Title;
  }
}

TEST(Landmarks, SentencesCarryThePlaceWithTheGivenSeparator) {
  const auto& second = Landmarks()[2];  // √6
  // By default the place is written with a decimal comma; passing '.' switches the separator.
  EXPECT_NE(LandmarkSentence(second).find("√6 = 2,4495"), std::string::npos) << LandmarkSentence(second);
  EXPECT_NE(LandmarkSentence(second, '.').find("√6 = 2.4495"), std::string::npos);
  // The trailing space after "1,5" and "3" checks that nothing follows the number, so k = 3 is
  // written with no fractional part.
  EXPECT_NE(LandmarkSentence(Landmarks()[0]).find("k = 1,5 "), std::string::npos);
  EXPECT_NE(LandmarkSentence(Landmarks()[7]).find("k = 3 "), std::string::npos);
}
