#pragma once
// Files the explorer and `verhulst orbit` write: each goes to a temporary
// file beside its place and replaces it only once all of it is written, so a
// failure leaves an existing file as it was and no new one behind. A pipe or
// a device is written directly.

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "explore/Melody.h"

namespace explore {

// The reason of a failure, or nothing. write returns false when it could not
// produce its content (then the device's own error, if any, is the reason).
std::optional<QString> SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// "n,p" and one row per step from n = 0, p with 17 significant digits.
std::optional<QString> WriteOrbitCsv(const QString& path, const std::vector<double>& orbit);
std::optional<QString> WriteMelodyFile(const QString& path, const std::vector<double>& ps, const TMelody& melody);

}  // namespace explore
