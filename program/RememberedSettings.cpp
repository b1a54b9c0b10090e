/*
 * Reads and writes the remembered settings' INI file. ReadRemembered checks the file, its keys,
 * the geometry, the explorer options and the language in turn, and keeps whatever is sound along
 * with only the first complaint. The options are put back together into a view text, so the
 * view-state parser judges them. WriteRemembered clears the file and stores the options by
 * splitting OptionsText into key=value pairs, so both directions use the view text's words.
 */
#include "program/RememberedSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <variant>

namespace {

// The options as the view text names them, in the file's [explorer] group.
const char* const OptionKeys[] = {"p0", "m", "ff", "fff", "tempo", "wave", "pitch", "pure"};

}  // namespace

QString RememberedSettingsPath() {
  // A QSettings is made only to ask where the desktop keeps the user-scope INI file for this
  // organisation and application.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zweigant"), QStringLiteral("zweigant"))
      .fileName();
}

QString OptionsText(const viewstate::TViewState& state) {
  // The view text without its head, view and selection: "p0=0.3 m=50 …".
  const QString text = QString::fromStdString(viewstate::FormatViewText(state));
  return text.mid(text.indexOf(QStringLiteral(" p0=")) + 1);
}

TRememberedRead ReadRemembered(const QString& path) {
  TRememberedRead read;
  // Only the first problem becomes the warning; later ones are dropped while reading goes on.
  const auto warn = [&](const QString& why) {
    if (read.Warning.isEmpty())
      read.Warning = QStringLiteral("zweigant: Die gespeicherten Einstellungen in %1 werden übergangen: %2").arg(path, why);
  };
  const QFileInfo file(path);
  // A missing file gives an empty read with no warning.
  if (!file.exists()) return read;
  if (!file.isFile() || !file.isReadable()) {
    warn(QStringLiteral("die Datei ist nicht lesbar."));
    return read;
  }
  QSettings settings(path, QSettings::IniFormat);
  const QStringList keys = settings.allKeys();
  if (settings.status() != QSettings::NoError) {
    warn(settings.status() == QSettings::AccessError ? QStringLiteral("die Datei ist nicht lesbar.")
                                                     : QStringLiteral("die Datei ist keine INI-Datei."));
    return read;
  }

  QStringList known{QStringLiteral("language"), QStringLiteral("explorer/geometry")};
  for (const char* key : OptionKeys) known << QStringLiteral("explorer/") + QLatin1String(key);
  // An unknown key only warns; the known keys are still read.
  for (const QString& key : keys)
    if (!known.contains(key)) warn(QStringLiteral("unbekannter Eintrag „%1“.").arg(key));

  settings.beginGroup(QStringLiteral("explorer"));
  if (settings.contains(QStringLiteral("geometry"))) {
    const QVariant geometry = settings.value(QStringLiteral("geometry"));
    if (geometry.canConvert<QByteArray>() && !geometry.toByteArray().isEmpty())
      read.Remembered.Geometry = geometry.toByteArray();
    else
      warn(QStringLiteral("geometry ist keine Fenstergeometrie."));
  }
  QString options;
  for (const char* key : OptionKeys)
    if (settings.contains(QLatin1String(key)))
      // An INI value with a comma reads as a list: "0,5" is given back as it was written.
      options += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') +
                 settings.value(QLatin1String(key)).toStringList().join(QLatin1Char(',')).simplified().remove(QLatin1Char(' '));
  if (!options.isEmpty()) {
    // The parser needs a whole view text, so a fixed head with k and p is put before the options.
    // For example, keys p0=0.3 and m=50 give "zweigant-view/1 k=0:3 p=0:1.5 p0=0.3 m=50". Only the
    // parsed options are kept.
    const auto parsed =
        viewstate::ParseViewText(("zweigant-view/1 k=0:3 p=0:1.5" + options).toStdString());
    if (const auto* state = std::get_if<viewstate::TViewState>(&parsed))
      read.Remembered.Options = *state;
    else
      warn(QString::fromStdString(std::get<viewstate::TViewTextError>(parsed).Message)
               .remove(QStringLiteral("Ansichtstext: ")));
  }
  settings.endGroup();

  if (settings.contains(QStringLiteral("language"))) {
    const QString code = settings.value(QStringLiteral("language")).toString();
    if (const auto language = LanguageFromCode(code))
      read.Remembered.Language = *language;
    else
      warn(QStringLiteral("language ist de oder en, nicht „%1“.").arg(code));
  }
  return read;
}

bool WriteRemembered(const QString& path, const TRemembered& remembered) {
  QSettings settings(path, QSettings::IniFormat);
  settings.clear();  // what a passed-over file held is not kept
  if (remembered.Language) settings.setValue(QStringLiteral("language"), LanguageCode(*remembered.Language));
  settings.beginGroup(QStringLiteral("explorer"));
  if (remembered.Geometry) settings.setValue(QStringLiteral("geometry"), *remembered.Geometry);
  if (remembered.Options)
    for (const QString& field : OptionsText(*remembered.Options).split(QLatin1Char(' '))) {
      // Each field of "p0=0.3 m=50 …" is split at its first '=' into the key and value stored
      // under the explorer group.
      const auto equals = field.indexOf(QLatin1Char('='));
      settings.setValue(field.left(equals), field.mid(equals + 1));
    }
  settings.endGroup();
  settings.sync();
  // sync writes the file now; its status tells whether the write succeeded.
  return settings.status() == QSettings::NoError;
}
