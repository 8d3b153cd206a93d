#pragma once
// The buttons that send the same command text on every click: the button, its
// text, the command word that sends it from the command line and what it asks of
// the clock. The window's handlers send these texts; the command lines read the
// words here; a decoder names the buttons, words and meaning back.

#include <QCoreApplication>
#include <QString>
#include <array>

struct FixedCommand {
    const char* control;
    const char* text;
    const char* word;        // as typed, words separated by one blank
    const char* meaningUtf8; // German; meaning() in the program's language
    QString command() const { return QString::fromLatin1(text); }
    QString meaning() const { return QCoreApplication::translate("FixedCommands", meaningUtf8); }
    QString commandWord() const { return QString::fromLatin1(word); }
};

namespace Fixed {
inline constexpr FixedCommand ZaehlerReset{
    "Z_Reset", "00", "zaehler reset", QT_TRANSLATE_NOOP("FixedCommands", "Zähler: zurücksetzen")};
inline constexpr FixedCommand ZaehlerAnzeigen{
    "Z_Anz", "0-", "zaehler anzeigen", QT_TRANSLATE_NOOP("FixedCommands", "Zähler: anzeigen")};
inline constexpr FixedCommand StoppuhrStart{
    "Command2", "1", "stoppuhr start",
    QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: starten/anzeigen")};
inline constexpr FixedCommand StoppuhrStop{
    "Command1", "10", "stoppuhr stop", QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: anhalten")};
inline constexpr FixedCommand StoppuhrReset{
    "S_Reset", "11", "stoppuhr reset",
    QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: zurücksetzen")};
inline constexpr FixedCommand TimerStart{
    "T_Start", "2", "timer start", QT_TRANSLATE_NOOP("FixedCommands", "Timer: starten/anzeigen")};
inline constexpr FixedCommand TimerStop{"T_Stop", "20", "timer stop",
                                        QT_TRANSLATE_NOOP("FixedCommands", "Timer: anhalten")};
inline constexpr FixedCommand WeckerAnzeigen{
    "A_Anz", "6", "wecker anzeigen",
    QT_TRANSLATE_NOOP("FixedCommands", "Wecker: Weckzeit anzeigen")};
inline constexpr FixedCommand WeckerAus{"A_Aus", "6-", "wecker aus",
                                        QT_TRANSLATE_NOOP("FixedCommands", "Wecker: ausschalten")};
inline constexpr FixedCommand Zeitzeichen{
    "U_00", "7", "zeitzeichen", QT_TRANSLATE_NOOP("FixedCommands", "Uhr stellen: Zeitzeichen :00")};
inline constexpr FixedCommand ZeitAnzeigen{"A_Zeit", "4", "anzeige zeit",
                                           QT_TRANSLATE_NOOP("FixedCommands", "Anzeige: Uhrzeit")};
inline constexpr FixedCommand DatumAnzeigen{"A_Datum", "41", "anzeige datum",
                                            QT_TRANSLATE_NOOP("FixedCommands", "Anzeige: Datum")};
inline constexpr FixedCommand ZufallKurz{
    "R_Kurz", "81", "zufall kurz",
    QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: automatisch kurz")};
inline constexpr FixedCommand ZufallLang{
    "R_Roll", "80", "zufall lang",
    QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: automatisch lang")};
inline constexpr FixedCommand ZufallDauer{
    "R_Zuf", "8-", "zufall", QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: Dauerlauf")};
inline constexpr FixedCommand ZufallStop{
    "R_Stop", "8", "zufall stop",
    QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: Anzeige stoppen")};
inline constexpr FixedCommand Helligkeitssensor{
    "LDR", "9", "sensor", QT_TRANSLATE_NOOP("FixedCommands", "Helligkeitssensor anzeigen")};

inline constexpr std::array All{
    ZaehlerReset, ZaehlerAnzeigen, StoppuhrStart, StoppuhrStop, StoppuhrReset,    TimerStart,
    TimerStop,    WeckerAnzeigen,  WeckerAus,     Zeitzeichen,  ZeitAnzeigen,     DatumAnzeigen,
    ZufallKurz,   ZufallLang,      ZufallDauer,   ZufallStop,   Helligkeitssensor};
} // namespace Fixed
