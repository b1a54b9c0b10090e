#include "diagram/Verhulst.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdio>

namespace diagram {

double Verhulst(double k, double p) {
  // Extended precision, rounded to double once per step, as the diagram's
  // points were made: in a chaotic column any other rounding soon leads the
  // orbit to other points.
  const long double kl = k, pl = p;
  return static_cast<double>(((kl * pl) * (1.0L - pl)) + pl);
}

int RoundHalfEven(long double value) {
  // llrint follows the current rounding mode, which is to-nearest-even unless
  // someone changed it; only then pay for switching the mode around the call.
  const int saved = std::fegetround();
  if (saved == FE_TONEAREST) return static_cast<int>(std::llrintl(value));
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyintl(value);
  std::fesetround(saved);
  return static_cast<int>(rounded);
}

QString FormatFixed2(long double value, QChar decimalSeparator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2Lf", value);
  QString text = QString::fromLatin1(buffer);
  if (text == QLatin1String("-0.00")) text = QStringLiteral("0.00");
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

QChar UserDecimalSeparator() {
  const QString separator = QLocale().decimalPoint();  // the system locale unless set otherwise
  return separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
}

QString UserFixed(double value, int decimals, QChar decimalSeparator) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), decimalSeparator);
}

QString KText(double k, QChar decimalSeparator) {
  return QStringLiteral("k: ") + FormatFixed2(k, decimalSeparator);
}

QString PText(double p, QChar decimalSeparator) {
  return QStringLiteral("Population: ") + FormatFixed2(static_cast<long double>(p) * 100.0L, decimalSeparator) +
         QStringLiteral(" %");
}

}  // namespace diagram
