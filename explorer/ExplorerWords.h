#pragma once
// What the explorer says in words: the k a user types, the verdict and the
// exponent of an orbit, and one or two German sentences about what is on
// screen, for a screen reader and for copying.

#include <QChar>
#include <QString>
#include <optional>

#include "density/Density.h"
#include "orbit/Orbit.h"

// A k typed with a decimal comma or point (either, whatever the locale),
// within 0 ... 3; nothing for anything else.
std::optional<double> ParseK(const QString& text);

// The orbit engine's verdict in the interface's language ("stabil", "instabil",
// "neutral", "chaotisch", "konvergiert langsam"); empty for an orbit that escaped.
QString VerdictWord(const orbit::TOrbitAnalysis& analysis);
// λ with three decimals and a true minus sign ("−0,318", "−∞").
QString LambdaNumber(const orbit::TOrbitAnalysis& analysis, QChar decimalSeparator);

// "Ansicht k 2,80 … 2,87, p 0 … 1,4. Gewählt k = 2,8342: Periode 3, stabil, λ = −0,318."
// kDigits and pDigits are the decimals the view resolves; no analysis: nothing selected.
QString SceneText(const density::TDensityView& view, int kDigits, int pDigits, std::optional<double> k,
                  const orbit::TOrbitAnalysis& analysis, QChar decimalSeparator);
