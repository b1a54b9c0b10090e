/*
 * Switches the interface language at run time. It swaps in the toolkit's own translation and, for
 * English only, the program's compiled-in one, and records the choice for CurrentLanguage. Windows
 * are retranslated before UseLanguage returns.
 */
#include "program/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

TLanguage Current = TLanguage::German;
QTranslator* Ours = nullptr;
QTranslator* Toolkit = nullptr;

// Uninstalls and deletes a translator and nulls the pointer, so a repeated call or a failed load
// leaves no stale pointer installed.
void Remove(QTranslator*& translator) {
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
  translator = nullptr;
}

}  // namespace

std::optional<TLanguage> LanguageFromCode(const QString& code) {
  if (code == QLatin1String("de")) return TLanguage::German;
  if (code == QLatin1String("en")) return TLanguage::English;
  return std::nullopt;
}

QString LanguageCode(TLanguage language) {
  return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("de");
}

void UseLanguage(TLanguage language) {
  Remove(Ours);
  Remove(Toolkit);
  // Qt's own dialogs (file, colour, message buttons) speak the language too.
  Toolkit = new QTranslator(QCoreApplication::instance());
  const QLocale locale(language == TLanguage::English ? QLocale::English : QLocale::German);
  // Looks for qtbase_de or qtbase_en (prefix "_") in Qt's translation directory. Without it, the
  // toolkit's dialogs stay untranslated.
  if (Toolkit->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(Toolkit);
  else
    Remove(Toolkit);
  if (language == TLanguage::English) {
    Ours = new QTranslator(QCoreApplication::instance());
    if (Ours->load(QStringLiteral(":/i18n/zweigant_en.qm")))
      QCoreApplication::installTranslator(Ours);
    else
      Remove(Ours);
  }
  // Recorded even when a load failed.
  Current = language;
  // Every window has its new texts when this returns, not at the next turn of the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

TLanguage CurrentLanguage() { return Current; }
