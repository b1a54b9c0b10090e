#pragma once
// The interface's language. German is the source and the default on every
// locale; English comes from the translation compiled into the program.
// Choosing a language switches every window at once (Qt sends each widget a
// LanguageChange event).

#include <QString>
#include <optional>

enum class TLanguage { German, English };

// "de" and "en"; nothing for anything else.
std::optional<TLanguage> LanguageFromCode(const QString& code);
QString LanguageCode(TLanguage language);

// Installs the texts of language (ours and those of Qt's own dialogs) in
// place of the ones before. Needs the application object.
void UseLanguage(TLanguage language);
TLanguage CurrentLanguage();
