#include "base/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool ignored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// &H / &O followed by digits of that base; at most as many as a double holds exactly.
double radixValue(const std::string& s, int base) {
    double value = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0 || digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

} // namespace

double ValueOf(const QString& text) {
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (!ignored(c)) {
            s.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
        }
    }
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H') {
            return radixValue(s, 16);
        }
        if (s[1] == 'o' || s[1] == 'O') {
            return radixValue(s, 8);
        }
        return 0;
    }
    // Collect sign, digits, point, digits and exponent into a form from_chars reads.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string whole;
    while (i < s.size() && isDigit(s[i])) {
        whole.push_back(s[i++]);
    }
    std::string fraction;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            fraction.push_back(s[i++]);
        }
    }
    if (whole.empty() && fraction.empty()) {
        return 0;
    }
    std::string number = whole;
    if (!fraction.empty()) {
        number.push_back('.');
        number.append(fraction);
    }
    long exponent = 0; // saturated; only its sign and size matter beyond a double's range
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        const bool minus = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        const size_t digitsStart = j;
        while (j < s.size() && isDigit(s[j])) {
            exponent = std::min(exponent * 10 + (s[j++] - '0'), 1000000L);
        }
        if (j > digitsStart) {
            number.append(minus ? "e-" : "e");
            number.append(std::to_string(exponent));
            exponent = minus ? -exponent : exponent;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large is infinite (refused by every range test), too small is 0. The
        // decimal place of the first significant digit tells which.
        const size_t firstWhole = whole.find_first_not_of('0');
        const long place = firstWhole != std::string::npos
                               ? static_cast<long>(whole.size() - firstWhole) - 1
                               : -static_cast<long>(fraction.find_first_not_of('0')) - 1;
        value = place + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

QString SignedText(double value) {
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    const double magnitude = std::fabs(value);
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        return sign + QString::number(static_cast<qint64>(magnitude));
    }
    return sign + QString::number(magnitude, 'g', 15);
}

QString PlainDigits(double value) {
    return SignedText(value).mid(1);
}

qint16 RoundToInt16(double value) {
    // Out of range and not a number are kept defined: the nearest end, or 0.
    if (std::isnan(value)) {
        return 0;
    }
    value = std::clamp(value, -32768.0, 32767.0);
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1;
    }
    return static_cast<qint16>(whole);
}

double WholePart(double value) {
    return std::floor(value);
}

QString NumberText(double value) {
    // A value no whole-number type holds (infinite, not a number, huge) is shown
    // as it is rather than cast.
    if (!(std::fabs(value) < 1e15)) {
        return QString::number(value, 'g', 15);
    }
    return QString::number(static_cast<qint64>(value));
}

QString ByteChar(int value) {
    return QString(QChar(static_cast<char16_t>(value & 0xFF)));
}

QString TimeText(const QDateTime& now) {
    return now.toString(QStringLiteral("HH:mm:ss"));
}

QString DateText(const QDateTime& now) {
    return now.toString(QStringLiteral("MM-dd-yyyy"));
}
