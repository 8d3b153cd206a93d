#pragma once
// Home Assistant's MQTT discovery for one clock: one retained configuration per
// entity, every entity bound to the clock's device with an entity id that does
// not depend on the language, available while its bridge says "online" and, for
// the controls, while the adapter is open too.

#include <QByteArray>
#include <QString>
#include <vector>

#include "mqtt/BridgeTopics.h"

struct RetainedMessage {
    QString topic;
    QByteArray payload;
};

// Every configuration, each under DISCOVERY/COMPONENT/glimmora_ID/OBJECT/config.
std::vector<RetainedMessage> discoveryMessages(const BridgeTopics& topics, const QString& version);
// The same topics with empty payloads: Home Assistant then removes the entities.
std::vector<RetainedMessage> discoveryRemovals(const BridgeTopics& topics);
