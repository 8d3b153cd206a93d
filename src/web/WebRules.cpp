/*
 * Pure rules of the web face, without state or sockets: where to listen, which Host and Origin a
 * request may carry, which path names a page file, and its type and language. The parsed listen
 * address decides the list of served names, and the Host header is checked against that list. Text
 * from outside is either matched whole or refused, and refusal shows as false, an empty string or
 * no value. The names are kept in lower case with IPv6 in brackets, the form the Host check
 * compares with.
 */
#include "web/WebRules.h"

#include <algorithm>

#include "base/Language.h"
#include "web/WebText.h"

// No address given counts as loopback too, so a bare port is not reachable from other machines by
// this rule.
bool WebListen::loopbackOnly() const {
    // 127.0.0.1 and ::1 only: any other address, even 127.0.0.2, is a place others may share.
    return !address || *address == QHostAddress(QHostAddress::LocalHost) ||
           *address == QHostAddress(QHostAddress::LocalHostIPv6);
}

std::optional<WebListen> parseWebListen(const QString& text, QString* error) {
    QString host;
    QString portText = text;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(QStringLiteral("]:"));
        if (close < 0) {
            *error = WebText::tr("--web: „%1“ ist kein [ADRESSE:]PORT.").arg(text);
            return std::nullopt;
        }
        host = text.mid(1, close - 1);
        portText = text.mid(close + 2);
    } else if (const qsizetype colon = text.lastIndexOf(u':'); colon >= 0) {
        host = text.left(colon);
        portText = text.mid(colon + 1);
    }
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // The range is checked on the uint, before the cast to quint16 could wrap 65537 to 1. toUInt
    // would accept a leading '+', so that is refused separately.
    if (!ok || port < 1 || port > 65535 || portText.startsWith(u'+')) {
        *error = WebText::tr("--web: „%1“ ist kein Port (1...65535).").arg(portText);
        return std::nullopt;
    }
    WebListen listen;
    listen.port = static_cast<quint16>(port);
    if (!host.isEmpty()) {
        QHostAddress address;
        // setAddress accepts an IPv6 scope such as "fe80::1%eth0"; the '%' test keeps those out.
        if (!address.setAddress(host) || host.contains(u'%')) {
            *error = WebText::tr("--web: „%1“ ist keine IP-Adresse.").arg(host);
            return std::nullopt;
        }
        listen.address = address;
    }
    return listen;
}

namespace {} // namespace

// IPv6 needs the brackets, as in a Host header, where its colons would otherwise run into the
// port.
QString nameOf(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + address.toString() + u']'
                                                               : address.toString();
}

QStringList servedNames(const WebListen& listen, const QString& machineName,
                        const QList<QHostAddress>& machineAddresses) {
    QStringList names;
    if (listen.loopbackOnly()) {
        names << QStringLiteral("localhost") << QStringLiteral("127.0.0.1")
              << QStringLiteral("[::1]");
    }
    if (listen.address) {
        names << nameOf(*listen.address);
        // A wildcard is no address a browser would name, so the machine's own addresses are listed
        // as well.
        if (*listen.address == QHostAddress::AnyIPv4 || *listen.address == QHostAddress::AnyIPv6) {
            for (const QHostAddress& a : machineAddresses) {
                names << nameOf(a);
            }
        }
    }
    if (!machineName.isEmpty()) {
        // Lower case is required here, since hostAllowed lowers the header before it looks the
        // name up.
        names << machineName.toLower() << machineName.toLower() + QStringLiteral(".local");
    }
    names.removeDuplicates();
    return names;
}

bool hostAllowed(const QByteArray& host, const QStringList& names, quint16 port) {
    const QString text = QString::fromLatin1(host).toLower();
    QString name = text;
    const qsizetype colon = text.lastIndexOf(u':');
    // A colon before the ']' belongs to an IPv6 address: "[::1]" has no port, while "[::1]:8080"
    // has one. A port that is present must equal ours as text; a header without one is judged by
    // its name alone.
    if (colon >= 0 && colon > text.lastIndexOf(u']')) {
        if (text.mid(colon + 1) != QString::number(port)) {
            return false;
        }
        name = text.left(colon);
    }
    if (name.endsWith(u'.') && !name.startsWith(u'[')) {
        name.chop(1); // the fully qualified form of a name
    }
    return !name.isEmpty() && names.contains(name);
}

bool originAllowed(const QByteArray& origin, const QByteArray& host, bool tls) {
    const QByteArray own =
        (tls ? QByteArrayLiteral("https://") : QByteArrayLiteral("http://")) + host.toLower();
    return !host.isEmpty() && origin.toLower() == own;
}

// Works on the still encoded path, so a '%' escape is refused like any other foreign character and
// no slash or dot can hide in one. "/../x" fails on its empty stem and "/a.b.c" on the dot in its
// ending. A returned name does not mean that the file exists.
QString pageFileOf(const QByteArray& encodedPath) {
    if (encodedPath == "/") {
        return QStringLiteral("index.html");
    }
    // "/name" or "/name.ext" of letters, digits, '_' and '-': nothing else is a page file.
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    };
    const QByteArray name = encodedPath.mid(1);
    const qsizetype dot = name.indexOf('.');
    const QByteArray stem = dot < 0 ? name : name.left(dot);
    const QByteArray ending = dot < 0 ? QByteArray("x") : name.mid(dot + 1);
    if (!encodedPath.startsWith('/') || stem.isEmpty() || ending.isEmpty() ||
        !std::all_of(stem.begin(), stem.end(), plain) ||
        !std::all_of(ending.begin(), ending.end(),
                     [&plain](char c) { return plain(c) && c != '_' && c != '-'; })) {
        return {};
    }
    return QString::fromLatin1(name);
}

QByteArray contentTypeOf(const QString& file) {
    static const std::pair<const char*, const char*> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
    };
    for (const auto& [ending, type] : types) {
        // Upper and lower case matter: "app.JS" falls through to the general type.
        if (file.endsWith(QLatin1String(ending))) {
            return type;
        }
    }
    return "application/octet-stream";
}

// A language named in the query wins over the header. "en-US,en;q=0.9" becomes the ranges "en-US"
// and "en", with the weights cut off. Whatever is chosen other than English is served as "de".
QString languageOf(const QByteArray& acceptLanguage, const QString& queryLang) {
    std::optional<Language> chosen = languageNamed(queryLang);
    if (!chosen) {
        // Ranges in the order given; weights are taken as that order (browsers send them sorted).
        QStringList ranges;
        for (const QByteArray& part : acceptLanguage.split(',')) {
            ranges << QString::fromLatin1(part.split(';').value(0).trimmed());
        }
        chosen = languageOf(ranges);
    }
    return *chosen == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}
