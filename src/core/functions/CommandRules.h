#pragma once
// The rules of the clock-function buttons: which command text a button sends,
// or why it sends nothing. Plain values in, plain values out; the handlers on
// Form1 apply the answer to the window.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "link/Frame.h"

// What every rule answers: a command text for TxKdo, or a refusal for the
// status line in its colour (red through FehlerMeldung, or Unchanged).
struct CommandOrRefusal {
    QString command;
    QString refusal;
    StatusColour colour = StatusColour::Red;
    bool refused() const { return !refusal.isEmpty(); }
};

// The command as its function frame, or the refusal in its colour (made before
// the port is asked).
Frame frameFor(const CommandOrRefusal& answer);

// Each rule's command word stands beside it: the word by which the command lines
// ask for the rule (with the box's text after it) and the decoder names it.

// --- Counter, stopwatch, timer ---

// The answer, and the step that ZaehlSchritt holds afterwards (the last one when refused).
struct CounterCount : CommandOrRefusal {
    qint16 step = 0;
};
// v: the step typed (already 1 in place of a missing step); lastStep: ZaehlSchritt.
CounterCount countStep(double v, qint16 lastStep);
// The step that "Zählen" counts for the value of its box: 1 in place of none (0).
double stepToCount(double typed);
inline constexpr char CountWord[] = "zaehlen";
inline constexpr char CountAgainWord[] = "zaehlen nochmal"; // the same step: the digit alone
CommandOrRefusal stopwatchStart(const QString& text);
inline constexpr char StopwatchWord[] = "stoppuhr";
CommandOrRefusal timerRunTime(const QString& text);
inline constexpr char RunTimeWord[] = "timer";

// --- Alarm ---

CommandOrRefusal alarmSet(const QString& text);
inline constexpr char AlarmWord[] = "wecker";
// timeText: the PC time as hh:mm:ss; target: the text of T_Zeit as hhmm.
CommandOrRefusal alarmCountdown(const QString& timeText, const QString& target);
inline constexpr char AlarmInWord[] = "timer alarm";

// --- Clock setting ---

CommandOrRefusal clockSet(const QString& text);
inline constexpr char ClockSetWord[] = "uhr stellen";
// "Uhr" and "Dat.": the PC's time and date.
inline constexpr char ClockWord[] = "uhr";
inline constexpr char DateWord[] = "datum";
// The clock takes the seconds this long after hours and minutes.
inline constexpr int SecondsDelayMs = 2000;
// hh:mm:ss -> "7hhmm"
QString clockTimeCommand(const QString& timeText);
// hh:mm:ss -> "ss"
QString secondsOf(const QString& timeText);
// "ss" -> "7ss": the seconds, sent SecondsDelayMs after clockTimeCommand
QString clockSecondsCommand(const QString& seconds);
// What the tick sends, in order: "7ss" of now, after "7hhmm" of now when that is
// another minute than the one of sentTime (hh:mm:ss, sent at the click).
QStringList clockTickCommands(const QString& sentTime, const QString& now);
// mm-dd-yyyy -> "7ddmmyy"
QString clockDateCommand(const QString& dateText);

// --- Display brightness and colours ---

constexpr int LastColour = 14;

// The colour names, four characters each, for the time and date display.
// Shown translated, four characters a name in every language.
inline constexpr char ColourNamesText[] = QT_TRANSLATE_NOOP(
    "CommandRules", " rt  or  ge  gn gnblblgnhlbl vi  rs  ws   @  @@ dIDX1RGBdRGB");

// The captions of the brightness buttons A_Hell(0..9): automatic, automatic with a
// least brightness, then the brightness in percent.
inline const std::array<QString, 10> BrightnessCaptions{
    QStringLiteral("Auto"), QStringLiteral("°Auto"), QStringLiteral("1"),  QStringLiteral("5"),
    QStringLiteral("10"),   QStringLiteral("20"),    QStringLiteral("33"), QStringLiteral("50"),
    QStringLiteral("75"),   QStringLiteral("99")};

QString brightnessCommand(int k);
// How the command lines name brightness button k: its caption, or for the two
// automatic ones a word in plain ASCII.
QString brightnessWord(int k);
inline constexpr char BrightnessWord[] = "helligkeit";
int colourUp(int index);
int colourDown(int index);
// Name n of a colour-name text: its four characters from position 4n on, blanks kept.
QString colourName(const QString& names, int n);
// The caption of a display's "Set" button.
QString colourCaption(const QString& names, int n);
// The parameter of the display colour command: display digit and index as two digits.
QString displayColourParameter(int display, int index);
// What "Set" of display 0 (time) or 1 (date) sends: "4" and that parameter.
QString displayColourCommand(int display, int index);
inline constexpr std::array<const char*, 2> DisplayColourWords{"farbe zeit", "farbe datum"};
// Colour n as the command lines name it: its name without blanks, in small letters.
QString colourWord(int n);
// The same of the name the English window shows; the command lines take both.
QString englishColourWord(int n);
// The RGB command of digit position k: "43", k and the value as three digits.
CommandOrRefusal rgbCommand(int k, const QString& text);
inline constexpr char RgbWord[] = "rgb";
// The six per-digit indexes in a row (the command is "5" + it).
QString digitIndexParameter(const std::array<quint8, 6>& indexes);
// What "Set" of the per-digit indexes sends; too long for the encoder as soon as
// an index has two digits.
QString digitIndexCommand(const std::array<quint8, 6>& indexes);
inline constexpr char DigitColoursWord[] = "farbindex";

// --- Data, random pattern, direct commands ---

CommandOrRefusal dataCommand(const QString& text);
inline constexpr char DataWord[] = "daten";
CommandOrRefusal patternCommand(const QString& text);
inline constexpr char PatternWord[] = "zufall muster";
// A direct command's text, named as such.
inline constexpr char DirectWord[] = "kdo";
// What the data, pattern and direct-command buttons send: the echo line is
// blanked before anything else.
Frame typedCommandFrame(const CommandOrRefusal& answer);

// "Set Ta": not yet there.
inline const QString NotAvailableText =
    QStringLiteral(QT_TRANSLATE_NOOP("CommandRules", "Funktion noch nicht verfügbar!"));
inline constexpr char NotAvailableWord[] = "tasten belegen";
