#pragma once
// The plain rules of the web face: where it listens, which names and origins it
// serves, which paths are page files, which language a browser asks for.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

struct WebListen {
    // Empty: the loopback addresses 127.0.0.1 and ::1 only.
    std::optional<QHostAddress> address;
    quint16 port = 0;
    bool loopbackOnly() const;
};

// "[ADDR:]PORT", "[::1]:PORT"; an error text when it cannot be used.
std::optional<WebListen> parseWebListen(const QString& text, QString* error);

// The names a Host header may carry for this listener (without the port): the
// address itself, the loopback names for a loopback listener, the machine's
// name and, for a listener on every address, the machine's addresses.
// An address as a host name: an IPv6 one in brackets.
QString nameOf(const QHostAddress& address);

QStringList servedNames(const WebListen& listen, const QString& machineName,
                        const QList<QHostAddress>& machineAddresses);

// Host "name[:port]" is one of the names and carries the port served (or none).
bool hostAllowed(const QByteArray& host, const QStringList& names, quint16 port);

// Origin is the page's own: the scheme served and the Host of the request.
bool originAllowed(const QByteArray& origin, const QByteArray& host, bool tls);

// The page's file a path names ("/" is index.html), or empty: no file of the page.
// Only plain names are page files: no folder, no "..", nothing encoded.
QString pageFileOf(const QByteArray& encodedPath);
QByteArray contentTypeOf(const QString& file);

// "de" or "en": the query's lang= first, else the first of Accept-Language that we speak.
QString languageOf(const QByteArray& acceptLanguage, const QString& queryLang);
