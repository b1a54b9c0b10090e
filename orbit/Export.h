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

#include "orbit/Melody.h"
#include "platform/file_device.h"

namespace orbit {

// "n,p" and one row per step from n = 0, p with 17 significant digits.
std::optional<QString> WriteOrbitCsv(const QString& path, const std::vector<double>& orbit);
std::optional<QString> WriteMelodyFile(const QString& path, const std::vector<double>& ps, const TMelody& melody);

}  // namespace orbit
