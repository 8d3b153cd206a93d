#pragma once
// The buttons that send the same command text on every click: the button, its
// text, the command word that sends it from the command line and what it asks of
// the clock. The window's handlers send these texts; the command lines read the
// words here; a decoder names the buttons, words and meaning back.

#include <QString>
#include <array>

struct FixedCommand {
    const char* control;
    const char* text;
    const char* word; // as typed, words separated by one blank
    const char* meaningUtf8;
    QString command() const { return QString::fromLatin1(text); }
    QString meaning() const { return QString::fromUtf8(meaningUtf8); }
    QString commandWord() const { return QString::fromLatin1(word); }
};

namespace Fixed {
inline constexpr FixedCommand ZaehlerReset{"Z_Reset", "00", "zaehler reset",
                                           "Zähler: zurücksetzen"};
inline constexpr FixedCommand ZaehlerAnzeigen{"Z_Anz", "0-", "zaehler anzeigen",
                                              "Zähler: anzeigen"};
inline constexpr FixedCommand StoppuhrStart{"Command2", "1", "stoppuhr start",
                                            "Stoppuhr: starten/anzeigen"};
inline constexpr FixedCommand StoppuhrStop{"Command1", "10", "stoppuhr stop", "Stoppuhr: anhalten"};
inline constexpr FixedCommand StoppuhrReset{"S_Reset", "11", "stoppuhr reset",
                                            "Stoppuhr: zurücksetzen"};
inline constexpr FixedCommand TimerStart{"T_Start", "2", "timer start", "Timer: starten/anzeigen"};
inline constexpr FixedCommand TimerStop{"T_Stop", "20", "timer stop", "Timer: anhalten"};
inline constexpr FixedCommand WeckerAnzeigen{"A_Anz", "6", "wecker anzeigen",
                                             "Wecker: Weckzeit anzeigen"};
inline constexpr FixedCommand WeckerAus{"A_Aus", "6-", "wecker aus", "Wecker: ausschalten"};
inline constexpr FixedCommand Zeitzeichen{"U_00", "7", "zeitzeichen",
                                          "Uhr stellen: Zeitzeichen :00"};
inline constexpr FixedCommand ZeitAnzeigen{"A_Zeit", "4", "anzeige zeit", "Anzeige: Uhrzeit"};
inline constexpr FixedCommand DatumAnzeigen{"A_Datum", "41", "anzeige datum", "Anzeige: Datum"};
inline constexpr FixedCommand ZufallKurz{"R_Kurz", "81", "zufall kurz",
                                         "Zufallszahlen: automatisch kurz"};
inline constexpr FixedCommand ZufallLang{"R_Roll", "80", "zufall lang",
                                         "Zufallszahlen: automatisch lang"};
inline constexpr FixedCommand ZufallDauer{"R_Zuf", "8-", "zufall", "Zufallszahlen: Dauerlauf"};
inline constexpr FixedCommand ZufallStop{"R_Stop", "8", "zufall stop",
                                         "Zufallszahlen: Anzeige stoppen"};
inline constexpr FixedCommand Helligkeitssensor{"LDR", "9", "sensor", "Helligkeitssensor anzeigen"};

inline constexpr std::array All{
    ZaehlerReset, ZaehlerAnzeigen, StoppuhrStart, StoppuhrStop, StoppuhrReset,    TimerStart,
    TimerStop,    WeckerAnzeigen,  WeckerAus,     Zeitzeichen,  ZeitAnzeigen,     DatumAnzeigen,
    ZufallKurz,   ZufallLang,      ZufallDauer,   ZufallStop,   Helligkeitssensor};
} // namespace Fixed
