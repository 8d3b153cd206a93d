/*
 * Keeps one adapter port open for as long as the link runs and reports its state as JSON. Timer,
 * device watch and start all lead to tryOpen, which either opens the port or arms the next retry.
 * Failures come back through onFailed, which tells a failed attempt from the loss of an open port.
 * Both record the outcome through setState, whose stored state also supplies the refusal texts of
 * write and the fields of stateJson.
 */
#include "service/AdapterLink.h"

#include "base/FileAccess.h"
#include "base/Language.h"
#include "link/Frame.h"
#include "service/ServiceText.h"

QString adapterReason(PortFailure kind) {
    switch (kind) {
    case PortFailure::Missing:
        return QStringLiteral("missing");
    case PortFailure::Busy:
        return QStringLiteral("busy");
    case PortFailure::NoAccess:
        return QStringLiteral("permission");
    case PortFailure::Lost:
        return QStringLiteral("lost");
    case PortFailure::ForeignLink:
    case PortFailure::OpenFailed:
        break;
    }
    return QStringLiteral("error");
}

AdapterLink::AdapterLink(int portNumber, TxPort::Resolver resolver, QObject* parent)
    : QObject(parent), port(std::move(resolver)), watch(port) {
    port.setCommPort(static_cast<qint16>(portNumber));
    connect(&port, &TxPort::failed, this, &AdapterLink::onFailed);
    connect(&port, &TxPort::noted, this, &AdapterLink::noted);
    connect(&watch, &PortWatch::returned, this, &AdapterLink::tryOpen);
    retry.setSingleShot(true);
    connect(&retry, &QTimer::timeout, this, &AdapterLink::tryOpen);
}

void AdapterLink::start() {
    stopped = false;
    tryOpen();
}

void AdapterLink::stop() {
    // Set before the port closes: from here on onFailed ignores reports and tryOpen returns at
    // once, so nothing replaces the "stopped" state.
    stopped = true;
    retry.stop();
    watch.stop();
    port.setPortOpen(false);
    setState({false,
              QStringLiteral("stopped"),
              port.device(),
              {ServiceText::tr("Die Brücke ist beendet."), QString()}});
}

void AdapterLink::tryOpen() {
    if (stopped || port.PortOpen()) {
        return;
    }
    // After a loss only the device that went counts: a fallback that the name
    // leads to meanwhile, or another program's terminal under the old number, is
    // no adapter of this clock.
    if (!watch.awaiting() || watch.isBack()) {
        // Marks a failure reported during this call as a failed attempt; without it onFailed would
        // take it for a loss and start awaiting the device's return.
        opening = true;
        port.setPortOpen(true);
        opening = false;
    }
    if (port.PortOpen()) {
        pause.reset();
        retry.stop();
        watch.watchOpen();
        setState({true, QString(), port.device(), {}});
        return;
    }
    // Reached after a failed attempt and also while the lost device is still away; the timer is
    // single-shot, so each round must arm the next.
    retry.start(pause.next());
}

void AdapterLink::onFailed(const QString& text, const QString& details, PortFailure kind) {
    if (stopped) {
        return;
    }
    if (opening) {
        const QString reason = adapterReason(kind);
        // A device that went away stays "lost" until it is back, or another reason shows.
        if (!(reason == QLatin1String("missing") && current.reason == QLatin1String("lost"))) {
            setState({false, reason, port.device(), {text, details}});
        }
        return;
    }
    setState({false, QStringLiteral("lost"), current.device, {text, details}});
    watch.awaitReturn();
    // The waits start over after a loss instead of going on from where earlier attempts left them.
    pause.reset();
    retry.start(pause.next());
}

QString AdapterLink::closedText() const {
    return (shownText("Frame", NoPortText).trimmed() + u' ' + current.message.text.trimmed())
        .trimmed();
}

std::optional<QString> AdapterLink::write(const QByteArray& bytes) {
    if (!port.PortOpen()) {
        return closedText();
    }
    // Taken whole or refused whole: with 10 bytes of room left under the limit, 10 bytes are
    // queued and 11 are refused. No value returned means queued, not yet sent.
    if (const qint64 waiting = port.queuedBytes(); waiting + bytes.size() > MaxWaitingBytes) {
        return ServiceText::tr("Das Gerät %1 nimmt nichts an: %2 Byte warten noch; abgelehnt.")
            .arg(shownPath(current.device))
            .arg(waiting);
    }
    port.write(bytes);
    if (!port.PortOpen()) {
        // The port closed itself and reports why once this handler is done.
        return lostConnectionMessage(port.CommPort(), current.device, QString(), Retry::ByItself)
            .text.trimmed();
    }
    return std::nullopt;
}

qint64 AdapterLink::drain(int capMs) {
    return port.PortOpen() ? port.drain(capMs) : 0;
}

void AdapterLink::setState(AdapterState next) {
    // The details are not compared: if they alone differ, they are stored but changed is not
    // emitted.
    const bool same = next.open == current.open && next.reason == current.reason &&
                      next.device == current.device && next.message.text == current.message.text;
    current = std::move(next);
    if (!same) {
        emit changed();
    }
}

QJsonObject AdapterLink::stateJson() const {
    QJsonObject o{{QStringLiteral("open"), current.open},
                  {QStringLiteral("device"), current.device}};
    if (port.CommPort() != 0) {
        o.insert(QStringLiteral("port"), port.CommPort());
    }
    if (!current.open) {
        o.insert(QStringLiteral("reason"), current.reason);
        o.insert(QStringLiteral("text"), current.message.text.trimmed());
        if (!current.message.details.isEmpty()) {
            o.insert(QStringLiteral("details"), current.message.details);
        }
    }
    return o;
}
