#include "MqttProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

#include <mosquitto.h>

QJsonObject Received::json() const {
    return QJsonDocument::fromJson(payload).object();
}

MqttProbe::MqttProbe(int port, const QStringList& topics) {
    mosquitto_lib_init();
    // Random, because a broker throws off the older of two clients with the same id.
    const QByteArray id = "probe-" + QUuid::createUuid().toByteArray(QUuid::Id128).left(12);
    // The callbacks get this pointer back as self, so the probe must stay at its address while the
    // client lives.
    client = mosquitto_new(id.constData(), true, this);
    mosquitto_message_callback_set(client, [](mosquitto*, void* self, const mosquitto_message* m) {
        auto* probe = static_cast<MqttProbe*>(self);
        const std::lock_guard<std::mutex> guard(probe->lock);
        // Copied, since libmosquitto frees the message after the callback. The length is given
        // because a payload may hold zero bytes.
        probe->got.push_back({QString::fromUtf8(m->topic),
                              QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                              m->retain});
    });
    mosquitto_subscribe_callback_set(client, [](mosquitto*, void* self, int, int, const int*) {
        auto* probe = static_cast<MqttProbe*>(self);
        const std::lock_guard<std::mutex> guard(probe->lock);
        // Each topic is subscribed by a call of its own and confirmed by its own answer, so this
        // count can be compared with topics.size().
        ++probe->subscriptions;
    });
    if (mosquitto_connect(client, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS) {
        return;
    }
    mosquitto_loop_start(client);
    for (const QString& topic : topics) {
        mosquitto_subscribe(client, nullptr, topic.toUtf8().constData(), 1);
    }
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        {
            // The inner block releases the lock before the sleep; otherwise the callbacks would be
            // held up.
            const std::lock_guard<std::mutex> guard(lock);
            if (subscriptions == topics.size()) {
                isReady = true;
                return;
            }
        }
        QThread::msleep(5);
    }
}

MqttProbe::~MqttProbe() {
    // Disconnecting comes first because loop_stop without force waits for the thread, which ends
    // only after a disconnect. The client is destroyed when no callback can run any more.
    mosquitto_disconnect(client);
    mosquitto_loop_stop(client, false);
    mosquitto_destroy(client);
}

void MqttProbe::publish(const QString& topic, const QByteArray& payload, bool retain) {
    mosquitto_publish(client, nullptr, topic.toUtf8().constData(), static_cast<int>(payload.size()),
                      payload.constData(), 1, retain);
}

std::vector<Received> MqttProbe::all() const {
    const std::lock_guard<std::mutex> guard(lock);
    return got;
}

std::vector<Received> MqttProbe::on(const QString& topic) const {
    std::vector<Received> out;
    // all() takes the lock itself, and the mutex is not recursive, so it must not be held here.
    for (const Received& r : all()) {
        if (r.topic == topic) {
            out.push_back(r);
        }
    }
    return out;
}

std::vector<Received> MqttProbe::waitFor(const QString& topic, std::size_t count,
                                         const std::function<bool(const Received&)>& test,
                                         int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    std::vector<Received> matching;
    // Looks at least once, even with a timeout of 0, and counts messages that came before the
    // call. After the timeout it returns what matched, possibly fewer than count.
    do {
        matching.clear();
        for (const Received& r : on(topic)) {
            if (!test || test(r)) {
                matching.push_back(r);
            }
        }
        if (matching.size() >= count) {
            break;
        }
        // Lets Qt objects living in this thread go on working during the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    return matching;
}

std::optional<Received> MqttProbe::waitForOne(const QString& topic,
                                              const std::function<bool(const Received&)>& test,
                                              int timeoutMs) const {
    const std::vector<Received> found = waitFor(topic, 1, test, timeoutMs);
    if (found.empty()) {
        return std::nullopt;
    }
    // The newest match. Call clear() beforehand if an older message must not count.
    return found.back();
}

void MqttProbe::clear() {
    const std::lock_guard<std::mutex> guard(lock);
    got.clear();
}
