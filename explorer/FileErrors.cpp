#include "explorer/FileErrors.h"

#include <cerrno>

QString GermanFileError(int error) {
  switch (error) {
    case ENOENT: return QStringLiteral("Der Ordner existiert nicht.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung, dort zu schreiben.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case EDQUOT: return QStringLiteral("Das Speicherkontingent ist erschöpft.");
    case EISDIR: return QStringLiteral("Unter diesem Namen steht ein Ordner.");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang.");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen.");
    case EFBIG: return QStringLiteral("Die Datei wäre zu groß.");
    case EIO: return QStringLiteral("Ein Ein-/Ausgabefehler ist aufgetreten.");
    case ENOMEM: return QStringLiteral("Nicht genug Speicher.");
    case ECANCELED: return QStringLiteral("Der Inhalt konnte nicht erzeugt werden.");
    default: return QStringLiteral("Schreibfehler (Fehlernummer %1).").arg(error);
  }
}
