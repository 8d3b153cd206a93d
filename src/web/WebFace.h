#pragma once
// The web face of the bridge: the page and its HTTP API and WebSocket on Qt's HTTP
// server, on the bridge's event loop. It decides no rule of the clock: every
// command goes to the clock service as a command line, every answer comes back
// from it and reaches every open page.

#include <QAbstractHttpServer>
#include <QJsonObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "service/ClockService.h"
#include "web/WebGuard.h"
#include "web/WebLogin.h"
#include "web/WebRules.h"

class QWebSocket;
class QHttpServerRequest;

// What the face asks of the clock service and, with a broker, of the MQTT face.
struct WebClock {
    std::function<void(const QByteArray& payload, const QString& source)> submit;
    std::function<void(const QString& source)> pressKey;
    std::function<void(const QString& source)> releaseKey;
    std::function<QJsonObject()> adapter;
    std::function<QList<QJsonObject>()> recentAnswers;
    // Other clocks on the broker: a command for a clock's id or "alle" (false: no
    // broker or no such clock), and the ids of the bridges online. Empty without a broker.
    std::function<bool(const QString& clock, const QByteArray& payload)> sendToClock;
    std::function<QStringList()> clocks;
};

struct WebSetup {
    WebListen listen;
    QByteArray passwordHash; // empty: no login (loopback only)
    std::optional<QSslConfiguration> tls;
    QString id;     // the bridge's id, empty without a broker
    QString folder; // of tavello.ini
    std::function<void(const QString& line)> err;
};

// Why the web options cannot be used together, or empty.
QString webSetupProblem(const WebListen& listen, bool passwordGiven, bool certGiven, bool keyGiven);
// The certificate and key of --web-cert and --web-key, or why they cannot be used.
std::optional<QSslConfiguration> loadWebTls(const QString& certFile, const QString& keyFile,
                                            QString* error);

inline constexpr qsizetype MaxCommandBytes = 1024;
inline constexpr int AnswerWaitMs = 15000;
inline constexpr int MaxWaitingRequests = 64;
inline constexpr int MaxWebSockets = 128;
inline constexpr int MaxOpenWebCommands = 64;
inline constexpr qint64 MaxPushBacklog = 1024 * 1024;
inline constexpr int WebSocketSilentMs = 90000;

class WebFace : public QAbstractHttpServer {
    Q_OBJECT
  public:
    WebFace(WebSetup setup, WebClock clock, QObject* parent = nullptr);
    ~WebFace() override;

    // Listens; false with the reason when no address could be taken.
    bool start(QString* problem);
    quint16 port() const { return setup.listen.port; }
    // Ends: a key held from a page goes up, every connection closes.
    void stop();

    // Every answer of this clock (clock empty) or of another one seen on the broker.
    void pushAnswer(const QJsonObject& answer, const QString& clock = {});
    void pushAdapter(const QJsonObject& adapter);
    void pushClocks(const QStringList& clocks);

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray type = "application/json";
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    static Reply failure(int status, const char* error,
                         QList<std::pair<QByteArray, QByteArray>> headers = {});
    static Reply answerReply(int status, const QByteArray& body);
    static Reply tooManyFailures();
    void answerWrongPassword(const QHostAddress& from, QTcpSocket* socket, bool close);
    struct Waiting {
        QPointer<QTcpSocket> socket;
        QTimer* deadline = nullptr;
        bool close = false;
    };
    struct Page : QObject {
        QWebSocket* socket = nullptr;
        QTimer silent;
    };

    enum class Access { Allowed, Forbidden, LoginNeeded, Slowed };
    Access accessOf(const QHttpServerRequest& request, bool changing, bool* basicFailed);
    Reply page(const QString& file) const;
    Reply state(const QHttpServerRequest& request) const;
    void login(const QHttpServerRequest& request, QTcpSocket* socket, bool close);
    void command(const QHttpServerRequest& request, QTcpSocket* socket, bool close);
    void write(QTcpSocket* socket, const Reply& reply, bool api, bool close);
    void takeWebSockets();
    void onPageMessage(Page* page, const QString& text);
    void pageGone(Page* page);
    void releaseHeldKey();
    void sendTo(Page* page, const QJsonObject& message);
    void sendError(Page* page, const QString& error);
    void sendToAll(const QJsonObject& message);
    void finishWaiting(const QJsonObject& answer);
    QByteArray sessionOf(const QHttpServerRequest& request) const;
    void say(const QString& line) const;

    WebSetup setup;
    WebClock clock;
    WebLogin logins;
    WebGuard guard;
    QStringList names;
    std::vector<QPointer<WebListener>> listeners;
    std::deque<Waiting> waiting;   // HTTP commands, in the order they went to the service
    Waiting* submitting = nullptr; // the one whose answer may come at once
    std::vector<std::unique_ptr<Page>> pages;
    Page* keyHolder = nullptr;
    int openWebCommands = 0;
};
