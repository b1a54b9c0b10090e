/*
 * Maps an errno value from a file save to a German sentence for the windows.
 */
#include "orbit/FileErrors.h"

#include <cerrno>

namespace orbit {

std::string FileErrorText(platform::TFileError error) {
  switch (error) {
    // Success maps to an empty text.
    case 0: return "";
    case ENOENT: return "Den Ordner gibt es nicht.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case EISDIR: return "An dieser Stelle steht ein Ordner.";
    // Related values share one sentence, as EACCES and EPERM do here.
    case EACCES:
    case EPERM: return "Keine Berechtigung zum Schreiben.";
    case EROFS: return "Das Dateisystem ist schreibgeschützt.";
    case ENOSPC: return "Kein Platz mehr auf dem Datenträger.";
    case EDQUOT: return "Das Speicherkontingent ist erschöpft.";
    case EFBIG: return "Die Datei wäre zu groß.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case ELOOP: return "Zu viele symbolische Verknüpfungen im Pfad.";
    case ETXTBSY:
    case EBUSY: return "Die Datei ist gerade in Benutzung.";
    case EIO: return "Ein- oder Ausgabefehler des Datenträgers.";
    case ENOMEM: return "Nicht genug Arbeitsspeicher.";
    case EMFILE:
    case ENFILE: return "Zu viele geöffnete Dateien.";
    case EPIPE: return "Die Gegenseite der Pipe ist geschlossen.";
    case ENXIO:
    case ENODEV: return "Das Gerät ist nicht bereit.";
    case ECANCELED: return "Der Inhalt konnte nicht erzeugt werden.";
    // Any other value is named by its number, in the form "Systemfehler N.".
    default: return "Systemfehler " + std::to_string(error) + ".";
  }
}

}  // namespace orbit
