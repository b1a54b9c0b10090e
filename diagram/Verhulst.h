#pragma once
// The Verhulst map and the status texts that show its values.

#include <QChar>
#include <QString>

#include "diagram/VerhulstMap.h"

namespace diagram {

// value with at least one integer digit and exactly two rounded decimals
// ("0.00"), the decimal separator given.
QString FormatFixed2(long double value, QChar decimalSeparator);
// The user's decimal separator, from the default (normally the system) locale.
QChar UserDecimalSeparator();
// value with the given number of decimals and, unless told otherwise, the
// user's separator ("2.334", or "2,334" in a German locale).
QString UserFixed(double value, int decimals, QChar decimalSeparator = UserDecimalSeparator());

// "k: 2.20" and "Population: 30.00 %".
QString KText(double k, QChar decimalSeparator = UserDecimalSeparator());
QString PText(double p, QChar decimalSeparator = UserDecimalSeparator());

}  // namespace diagram
