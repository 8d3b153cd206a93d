/*
 * Reads a terminal's termios into plain values, judges them against the setting the adapter
 * expects, writes that setting, and puts settings into words. Reading and writing have to agree:
 * what setExpectedLine() leaves on a line must come back from lineSettingsOf() as a value for
 * which expected() holds, or the monitor would warn about its own setting. The functions keep no
 * state between calls.
 */
#include "monitor-program/LineSettings.h"

#include <QCoreApplication>

#include <termios.h>

namespace {
class LineSettingsText {
    Q_DECLARE_TR_FUNCTIONS(LineSettingsText)
};
} // namespace

namespace {

// The B constants are codes that need not equal the rate they stand for, so a number to show or
// compare has to come from this table.
struct Rate {
    speed_t code;
    int baud;
};

constexpr Rate Rates[] = {
    {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
    {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
    {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

// The pointer to member says which termios word holds the flag, so one loop can test input, output
// and local flags alike.
struct FlagName {
    tcflag_t termios::*field;
    tcflag_t flag;
    const char* name;
};

// What cfmakeraw switches off: any of these still on changes the bytes on their way.
constexpr FlagName CookedFlags[] = {
    {&termios::c_iflag, IGNBRK, "IGNBRK"}, {&termios::c_iflag, BRKINT, "BRKINT"},
    {&termios::c_iflag, PARMRK, "PARMRK"}, {&termios::c_iflag, ISTRIP, "ISTRIP"},
    {&termios::c_iflag, INLCR, "INLCR"},   {&termios::c_iflag, IGNCR, "IGNCR"},
    {&termios::c_iflag, ICRNL, "ICRNL"},   {&termios::c_iflag, IXON, "IXON"},
    {&termios::c_oflag, OPOST, "OPOST"},   {&termios::c_lflag, ECHO, "ECHO"},
    {&termios::c_lflag, ECHONL, "ECHONL"}, {&termios::c_lflag, ICANON, "ICANON"},
    {&termios::c_lflag, ISIG, "ISIG"},     {&termios::c_lflag, IEXTEN, "IEXTEN"},
};

constexpr int ExpectedBaud = 9600;

} // namespace

bool LineSettings::expected() const {
    return baud == ExpectedBaud && dataBits == 8 && parity == 'N' && stopBits == 1 &&
           cooked.isEmpty();
}

std::optional<LineSettings> lineSettingsOf(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        return std::nullopt;
    }
    LineSettings s;
    // The output speed stands for the line; the input speed is not read. A code missing from
    // Rates, B0 for instance, leaves baud at 0, which lineSettingsText() shows as an unknown rate
    // and expected() rejects.
    const speed_t speed = ::cfgetospeed(&t);
    for (const Rate& r : Rates) {
        if (r.code == speed) {
            s.baud = r.baud;
        }
    }
    switch (t.c_cflag & CSIZE) {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    // PARODD counts only together with PARENB: PARODD alone gives N, both give O, PARENB alone
    // gives E.
    s.parity = (t.c_cflag & PARENB) == 0 ? 'N' : (t.c_cflag & PARODD) != 0 ? 'O' : 'E';
    s.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
    for (const FlagName& f : CookedFlags) {
        if ((t.*f.field & f.flag) != 0) {
            s.cooked << QString::fromLatin1(f.name);
        }
    }
    return s;
}

bool setExpectedLine(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        return false;
    }
    ::cfmakeraw(&t);
    // The size bits must be cleared before CS8 is set. cfmakeraw() leaves CSTOPB and CRTSCTS
    // alone, so a line found at two stop bits would otherwise keep them.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

QString lineSettingsText(const LineSettings& s) {
    const QString rate = s.baud > 0 ? LineSettingsText::tr("%1 Baud").arg(s.baud)
                                    : LineSettingsText::tr("unbekannte Baudrate");
    const QString parity = s.parity == 'N'   ? LineSettingsText::tr("keine Parität")
                           : s.parity == 'E' ? LineSettingsText::tr("Parität gerade")
                                             : LineSettingsText::tr("Parität ungerade");
    const QString stop =
        s.stopBits == 1 ? LineSettingsText::tr("1 Stoppbit") : LineSettingsText::tr("2 Stoppbits");
    const QString raw = s.cooked.isEmpty()
                            ? LineSettingsText::tr("roh")
                            : LineSettingsText::tr("nicht roh (") +
                                  s.cooked.join(QStringLiteral(", ")) + QStringLiteral(")");
    return rate + LineSettingsText::tr(", %1 Datenbits, ").arg(s.dataBits) + parity +
           QStringLiteral(", ") + stop + QStringLiteral(", ") + raw;
}

QString expectedLineText() {
    // Data bits, parity, stop bits and rawness come from the member defaults of LineSettings;
    // changing those changes this text but not what expected() tests.
    LineSettings s;
    s.baud = ExpectedBaud;
    return lineSettingsText(s);
}
