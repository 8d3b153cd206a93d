#pragma once
// The buttons that send the same command text on every click: the button, its
// text and what it asks of the clock. The window's handlers send these texts; a
// decoder names the buttons and their meaning back.

#include <QCoreApplication>
#include <QString>
#include <array>

struct FixedCommand {
    const char* control;
    const char* text;
    const char* words; // UTF-8, German; meaning() in the program's language
    QString command() const { return QString::fromLatin1(text); }
    QString meaning() const { return QCoreApplication::translate("FixedCommands", words); }
};

namespace Fixed {
inline constexpr FixedCommand ZaehlerReset{
    "Z_Reset", "00", QT_TRANSLATE_NOOP("FixedCommands", "Zähler: zurücksetzen")};
inline constexpr FixedCommand ZaehlerAnzeigen{
    "Z_Anz", "0-", QT_TRANSLATE_NOOP("FixedCommands", "Zähler: anzeigen")};
inline constexpr FixedCommand StoppuhrStart{
    "Command2", "1", QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: starten/anzeigen")};
inline constexpr FixedCommand StoppuhrStop{
    "Command1", "10", QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: anhalten")};
inline constexpr FixedCommand StoppuhrReset{
    "S_Reset", "11", QT_TRANSLATE_NOOP("FixedCommands", "Stoppuhr: zurücksetzen")};
inline constexpr FixedCommand TimerStart{
    "T_Start", "2", QT_TRANSLATE_NOOP("FixedCommands", "Timer: starten/anzeigen")};
inline constexpr FixedCommand TimerStop{"T_Stop", "20",
                                        QT_TRANSLATE_NOOP("FixedCommands", "Timer: anhalten")};
inline constexpr FixedCommand WeckerAnzeigen{
    "A_Anz", "6", QT_TRANSLATE_NOOP("FixedCommands", "Wecker: Weckzeit anzeigen")};
inline constexpr FixedCommand WeckerAus{"A_Aus", "6-",
                                        QT_TRANSLATE_NOOP("FixedCommands", "Wecker: ausschalten")};
inline constexpr FixedCommand Zeitzeichen{
    "U_00", "7", QT_TRANSLATE_NOOP("FixedCommands", "Uhr stellen: Zeitzeichen :00")};
inline constexpr FixedCommand ZeitAnzeigen{"A_Zeit", "4",
                                           QT_TRANSLATE_NOOP("FixedCommands", "Anzeige: Uhrzeit")};
inline constexpr FixedCommand DatumAnzeigen{"A_Datum", "41",
                                            QT_TRANSLATE_NOOP("FixedCommands", "Anzeige: Datum")};
inline constexpr FixedCommand ZufallKurz{
    "R_Kurz", "81", QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: automatisch kurz")};
inline constexpr FixedCommand ZufallLang{
    "R_Roll", "80", QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: automatisch lang")};
inline constexpr FixedCommand ZufallDauer{
    "R_Zuf", "8-", QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: Dauerlauf")};
inline constexpr FixedCommand ZufallStop{
    "R_Stop", "8", QT_TRANSLATE_NOOP("FixedCommands", "Zufallszahlen: Anzeige stoppen")};
inline constexpr FixedCommand Helligkeitssensor{
    "LDR", "9", QT_TRANSLATE_NOOP("FixedCommands", "Helligkeitssensor anzeigen")};

inline constexpr std::array All{
    ZaehlerReset, ZaehlerAnzeigen, StoppuhrStart, StoppuhrStop, StoppuhrReset,    TimerStart,
    TimerStop,    WeckerAnzeigen,  WeckerAus,     Zeitzeichen,  ZeitAnzeigen,     DatumAnzeigen,
    ZufallKurz,   ZufallLang,      ZufallDauer,   ZufallStop,   Helligkeitssensor};
} // namespace Fixed
