#pragma once
// The dialogs the explorer's exports share: the file, the picture's size, and
// the message when a file could not be saved.

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

// The file the user chose, with the suffix added when there was none; empty
// when the dialog was cancelled.
QString AskFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix);

// The size dialog of "Bild speichern…": the view's size to start with,
// 1 ... 16384 pixels a side.
std::optional<QSize> AskImageSize(QWidget* parent, QSize viewSize);

// Says why path could not be saved; nothing for no reason or an empty one.
void ReportSaveFailure(QWidget* parent, const QString& title, const QString& path,
                       const std::optional<QString>& reason);
