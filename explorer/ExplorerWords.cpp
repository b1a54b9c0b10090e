/*
 * Turns what the user types into a k and an orbit analysis into German words: the verdict, λ, and
 * a sentence about the view and the selection. Every sentence goes through
 * QCoreApplication::translate under its own context, so a translation can replace it. SceneText
 * builds on VerdictWord and LambdaNumber.
 */
#include "explorer/ExplorerWords.h"

#include <QCoreApplication>
#include <cmath>

#include "diagram/Verhulst.h"

std::optional<double> ParseK(const QString& text) {
  QString plain = text.trimmed();
  // With the comma made a point, "2,83" and "2.83" both parse, while "1.000,5" becomes "1.000.5"
  // and fails.
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double k = plain.toDouble(&ok);  // the C format: one point, no group separators
  // NaN, infinity and any k outside KMin … KMax give nothing rather than a clamped value.
  if (!ok || !std::isfinite(k) || k < density::KMin || k > density::KMax) return std::nullopt;
  return k;
}

namespace {
// The engine's verdict words, marked for the translation tools.
[[maybe_unused]] const char* const VerdictWords[] = {
    QT_TRANSLATE_NOOP("Verdict", "stabil"),    QT_TRANSLATE_NOOP("Verdict", "instabil"),
    QT_TRANSLATE_NOOP("Verdict", "neutral"),   QT_TRANSLATE_NOOP("Verdict", "chaotisch"),
    QT_TRANSLATE_NOOP("Verdict", "konvergiert langsam"), QT_TRANSLATE_NOOP("Verdict", "läuft ins Unendliche"),
};

}  // namespace

QString VerdictWord(const orbit::TOrbitAnalysis& analysis) {
  // An escaped orbit has no verdict, so its word is empty.
  if (analysis.escaped) return {};
  return QCoreApplication::translate("Verdict", orbit::VerdictWord(analysis.verdict));
}

QString LambdaNumber(const orbit::TOrbitAnalysis& analysis, QChar decimalSeparator) {
  const double lambda = analysis.lyapunov;
  // An infinite λ cannot be given decimals, so it is written by its sign alone.
  if (std::isinf(lambda)) return lambda < 0 ? QStringLiteral("−∞") : QStringLiteral("∞");
  QString number = diagram::UserFixed(std::fabs(lambda), 3, decimalSeparator);
  // The true minus appears only when the value shows a nonzero digit: −0.318 gives "−0,318", while
  // −0.0004 rounds to "0,000" and stays unsigned.
  if (lambda < 0 && std::fabs(lambda) >= 0.0005) number.prepend(QChar(0x2212));
  return number;
}

namespace {
// Fixed decimals without trailing zeros ("0", "1,4").
QString Short(double value, int decimals, QChar separator) {
  QString text = diagram::UserFixed(value, decimals, separator);
  // Zeros are stripped only after a separator, so "10" keeps its zero while "1,400" becomes "1,4"
  // and "0,000" becomes "0".
  if (text.contains(separator)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(separator)) text.chop(1);
  }
  // A small negative such as −0.0001 with no decimals comes out "-0" and is shown as "0".
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
}  // namespace

QString SceneText(const density::TDensityView& view, int kDigits, int pDigits, std::optional<double> k,
                  const orbit::TOrbitAnalysis& analysis, QChar separator) {
  // k keeps all kDigits so both bounds line up, while p is shortened ("0 … 1,4").
  QString text = QCoreApplication::translate("SceneText", "Ansicht k %1 … %2, p %3 … %4.")
                     .arg(diagram::UserFixed(view.K0, kDigits, separator),
                          diagram::UserFixed(view.K1, kDigits, separator), Short(view.P0, pDigits, separator),
                          Short(view.P1, pDigits, separator));
  if (!k) return text + QCoreApplication::translate("SceneText", " Kein k gewählt.");
  text += QCoreApplication::translate("SceneText", " Gewählt k = %1: ").arg(diagram::UserFixed(*k, kDigits, separator));
  if (analysis.escaped) return text + QCoreApplication::translate("SceneText", "die Bahn läuft ins Unendliche.");
  // Without a period found the sentence names the limit the engine searched up to.
  text += analysis.period > 0 ? QCoreApplication::translate("SceneText", "Periode %1").arg(analysis.period)
                              : QCoreApplication::translate("SceneText", "keine Periode bis %1").arg(orbit::MaxPeriod);
  return text + QStringLiteral(", %1, λ = %2.").arg(VerdictWord(analysis), LambdaNumber(analysis, separator));
}
