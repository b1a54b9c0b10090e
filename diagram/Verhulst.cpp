/*
 * Formats the map's values for the status texts: fixed two decimals with the user's decimal
 * separator, plus the k and population labels.
 */
#include "diagram/Verhulst.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

namespace diagram {

QString FormatFixed2(long double value, QChar decimalSeparator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2Lf", value);
  QString text = QString::fromLatin1(buffer);
  // Small negative values round to "-0.00" and are shown as zero.
  if (text == QLatin1String("-0.00")) text = QStringLiteral("0.00");
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

QChar UserDecimalSeparator() {
  const QString separator = QLocale().decimalPoint();  // the system locale unless set otherwise
  // Falls back to '.' when the locale gives no separator.
  return separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
}

QString UserFixed(double value, int decimals, QChar decimalSeparator) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), decimalSeparator);
}

QString KText(double k, QChar decimalSeparator) {
  return QStringLiteral("k: ") + FormatFixed2(k, decimalSeparator);
}

QString PText(double p, QChar decimalSeparator) {
  // p is scaled to percent before rounding: 0.3 shows as "30.00".
  return QStringLiteral("Population: ") + FormatFixed2(static_cast<long double>(p) * 100.0L, decimalSeparator) +
         QStringLiteral(" %");
}

}  // namespace diagram
