#pragma once
// What the explorer remembers across runs: its window's geometry, the orbit
// panel's options (p₀, M, the overlays, the sound) and the interface
// language, in an INI file at the desktop's usual place
// (~/.config/Zweigant/zweigant.ini). The main window keeps nothing: it
// starts as it always does.
//
// The options are kept in the view text's own words (p0=0.3, wave=sine, …)
// and read by its parser, so a file holds what a view text may hold or is
// refused. A file that cannot be read or holds nonsense is passed over with
// one warning; whatever in it was sound is still used.

#include <QByteArray>
#include <QString>
#include <optional>

#include "program/Language.h"
#include "viewstate/ViewState.h"

struct TRemembered {
  std::optional<QByteArray> Geometry;  // QWidget::saveGeometry of the explorer
  // Only the panel's options are used: p₀, M, f∘f, f∘f∘f, tempo, waveform, pitch, "Reiner Klang".
  std::optional<viewstate::TViewState> Options;
  std::optional<TLanguage> Language;
};

// The usual place of the file.
QString RememberedSettingsPath();

struct TRememberedRead {
  TRemembered Remembered;
  QString Warning;  // one line for standard error, empty when all was sound
};

TRememberedRead ReadRemembered(const QString& path);
// Writes what is set in remembered in place of what the file held; returns
// false when the file could not be written.
bool WriteRemembered(const QString& path, const TRemembered& remembered);

// The options of state in the view text's words, for WriteRemembered's file.
QString OptionsText(const viewstate::TViewState& state);
