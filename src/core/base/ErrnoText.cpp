/*
 * Turns an errno value into a message by searching a fixed table of untranslated German texts and
 * translating the one found. A number that the table lacks falls back to the system's own
 * description, so the result always says something about the error.
 */
#include "base/ErrnoText.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {

// The reasons a user of the programs can meet, in words that say what happened.
struct Reason {
    int error;
    // The source text that also serves as the key for the translation.
    const char* text;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as it is, which lets
// the table be constexpr. The search stops at the first match, so a second entry for the same
// number would never be reached; two numbers may share a text, as EACCES and EPERM do.
constexpr Reason Reasons[] = {
    {ENOENT, QT_TRANSLATE_NOOP("ErrnoText", "nicht gefunden")},
    {EACCES, QT_TRANSLATE_NOOP("ErrnoText", "Zugriff verweigert")},
    {EPERM, QT_TRANSLATE_NOOP("ErrnoText", "Zugriff verweigert")},
    {EBUSY, QT_TRANSLATE_NOOP("ErrnoText", "belegt")},
    {EIO, QT_TRANSLATE_NOOP("ErrnoText", "Ein-/Ausgabefehler")},
    {ENXIO, QT_TRANSLATE_NOOP("ErrnoText", "kein Gerät oder keine Gegenstelle dahinter")},
    {ENODEV, QT_TRANSLATE_NOOP("ErrnoText", "Gerät nicht vorhanden")},
    {ENOTDIR, QT_TRANSLATE_NOOP("ErrnoText", "kein Ordner")},
    {EISDIR, QT_TRANSLATE_NOOP("ErrnoText", "ist ein Ordner")},
    {ENOSPC, QT_TRANSLATE_NOOP("ErrnoText", "Datenträger voll")},
    {EDQUOT, QT_TRANSLATE_NOOP("ErrnoText", "Speicherkontingent erschöpft")},
    {EFBIG, QT_TRANSLATE_NOOP("ErrnoText", "Dateigrößen-Grenze erreicht")},
    {EROFS, QT_TRANSLATE_NOOP("ErrnoText", "Datenträger schreibgeschützt")},
    {ELOOP, QT_TRANSLATE_NOOP("ErrnoText", "zu viele Verknüpfungen")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("ErrnoText", "Name zu lang")},
    {ENOTTY, QT_TRANSLATE_NOOP("ErrnoText", "keine serielle Schnittstelle")},
    {EAGAIN, QT_TRANSLATE_NOOP("ErrnoText", "vorübergehend nicht verfügbar")},
    {EPIPE, QT_TRANSLATE_NOOP("ErrnoText", "der Leser hat geschlossen")},
    {EEXIST, QT_TRANSLATE_NOOP("ErrnoText", "existiert schon")},
    {EBADF, QT_TRANSLATE_NOOP("ErrnoText", "nicht geöffnet")},
    {EINTR, QT_TRANSLATE_NOOP("ErrnoText", "unterbrochen")},
    {EINVAL, QT_TRANSLATE_NOOP("ErrnoText", "ungültiger Wert")},
    {EMFILE, QT_TRANSLATE_NOOP("ErrnoText", "zu viele offene Dateien")},
    {ENFILE, QT_TRANSLATE_NOOP("ErrnoText", "zu viele offene Dateien im System")},
    {ENOMEM, QT_TRANSLATE_NOOP("ErrnoText", "zu wenig Speicher")},
    {ENOLCK, QT_TRANSLATE_NOOP("ErrnoText", "keine Sperre verfügbar")},
    {ETIMEDOUT, QT_TRANSLATE_NOOP("ErrnoText", "Zeitüberschreitung")},
    {EXDEV, QT_TRANSLATE_NOOP("ErrnoText", "anderes Dateisystem")},
    {ESTALE, QT_TRANSLATE_NOOP("ErrnoText", "veraltete Netzwerkdatei")},
    {ETXTBSY, QT_TRANSLATE_NOOP("ErrnoText", "Datei in Benutzung")},
};

} // namespace

// Takes the number as an argument and does not read errno itself, so a caller must save errno
// before another call can change it. Translating at each call makes the text follow the translator
// installed at that moment.
QString errnoText(int error) {
    for (const auto& [number, text] : Reasons) {
        if (number == error) {
            return QCoreApplication::translate("ErrnoText", text);
        }
    }
    // The system's text comes in the locale's encoding, hence fromLocal8Bit. It is inserted last,
    // so that a percent sign in it cannot be taken for a placeholder.
    return QCoreApplication::translate("ErrnoText", "Systemfehler %1 (%2)")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}
