// The explorer's words: the k a user types, and the text alternative of the
// picture, checked against what is known by hand.

#include <gtest/gtest.h>

#include "explorer/ExplorerWords.h"

TEST(ExplorerWords, ATypedKWithCommaOrPointWithinZeroToThree) {
  const struct {
    const char* typed;
    std::optional<double> k;
  } rows[] = {
      {"2,83", 2.83}, {"2.83", 2.83}, {" 3 ", 3.0},       {"0", 0.0},         {"0,0000001", 1e-7},
      {"3,0001", {}}, {"-0,1", {}},   {"1.234,5", {}},    {"2,8,3", {}},      {"", {}},
      {"abc", {}},    {"nan", {}},    {"inf", {}},        {"2,83 k", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseK(QString::fromUtf8(row.typed)), row.k) << row.typed;
}

TEST(ExplorerWords, ThePictureAsText) {
  const density::TDensityView whole = density::WholeView;
  EXPECT_EQ(SceneText(whole, 2, 2, std::nullopt, {}, QLatin1Char(',')),
            QStringLiteral("Ansicht k 0,00 … 3,00, p 0 … 1,5. Kein k gewählt."));
  // At k = 3 the orbit is chaotic with λ = ln 2.
  orbit::TOrbitAnalysis chaos;
  chaos.lyapunov = 0.6931;
  chaos.verdict = orbit::TVerdict::Chaotic;
  EXPECT_EQ(SceneText({2.8, 2.87, 0, 1.4}, 4, 2, 3.0, chaos, QLatin1Char(',')),
            QStringLiteral("Ansicht k 2,8000 … 2,8700, p 0 … 1,4. Gewählt k = 3,0000: keine Periode bis 1024, "
                           "chaotisch, λ = 0,693."));
  // The fixed point 1 at k = 1.5: multiplier 1 − k = −0.5, λ = ln 0.5.
  orbit::TOrbitAnalysis fixed;
  fixed.period = 1;
  fixed.lyapunov = -0.6931;
  EXPECT_EQ(SceneText(whole, 2, 2, 1.5, fixed, QLatin1Char('.')),
            QStringLiteral("Ansicht k 0.00 … 3.00, p 0 … 1.5. Gewählt k = 1.50: Periode 1, stabil, λ = −0.693."));
  orbit::TOrbitAnalysis escaped;
  escaped.escaped = true;
  EXPECT_TRUE(SceneText(whole, 2, 2, 2.0, escaped, QLatin1Char(',')).endsWith(QStringLiteral("läuft ins Unendliche.")));
}
