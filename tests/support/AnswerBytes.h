#pragma once
// The bytes an answer of the clock service says went out, as every face gives them.

#include <QByteArray>
#include <QJsonObject>

// Every frame's bytes in order, one after another.
QByteArray bytesOf(const QJsonObject& answer);
