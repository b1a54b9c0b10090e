/*
 * Maps the errno of a failed write to a German sentence in the "FileErrors" translation context,
 * falling back to the bare number.
 */
#include "explorer/FileErrors.h"

#include <QCoreApplication>
#include <cerrno>

QString FileErrorText(int error) {
  switch (error) {
    case ENOENT: return QCoreApplication::translate("FileErrors", "Der Ordner existiert nicht.");
    case ENOTDIR: return QCoreApplication::translate("FileErrors", "Ein Teil des Pfades ist kein Ordner.");
    // EACCES and EPERM both mean the write was refused and share one sentence.
    case EACCES:
    case EPERM: return QCoreApplication::translate("FileErrors", "Keine Berechtigung, dort zu schreiben.");
    case EROFS: return QCoreApplication::translate("FileErrors", "Der Datenträger ist schreibgeschützt.");
    case ENOSPC: return QCoreApplication::translate("FileErrors", "Auf dem Datenträger ist kein Platz mehr.");
    case EDQUOT: return QCoreApplication::translate("FileErrors", "Das Speicherkontingent ist erschöpft.");
    case EISDIR: return QCoreApplication::translate("FileErrors", "Unter diesem Namen steht ein Ordner.");
    case ENAMETOOLONG: return QCoreApplication::translate("FileErrors", "Der Name ist zu lang.");
    case ELOOP: return QCoreApplication::translate("FileErrors", "Zu viele symbolische Verknüpfungen.");
    case EFBIG: return QCoreApplication::translate("FileErrors", "Die Datei wäre zu groß.");
    case EIO: return QCoreApplication::translate("FileErrors", "Ein Ein-/Ausgabefehler ist aufgetreten.");
    case ENOMEM: return QCoreApplication::translate("FileErrors", "Nicht genug Speicher.");
    // ECANCELED is worded as content that could not be produced, not as a fault of the disk.
    case ECANCELED: return QCoreApplication::translate("FileErrors", "Der Inhalt konnte nicht erzeugt werden.");
    // Any errno not listed is still reported, with its number in a general write-error sentence.
    default: return QCoreApplication::translate("FileErrors", "Schreibfehler (Fehlernummer %1).").arg(error);
  }
}
