#pragma once
// The built programs as the tests of this folder call them.

struct Program {
    const char* name;
    const char* path;
};

inline const Program Window{"glimmora", GLIMMORA_PROGRAM};
inline const Program Send{"glimmora-send", GLIMMORA_SEND_PROGRAM};
inline const Program Monitor{"glimmora-monitor", GLIMMORA_MONITOR_PROGRAM};
inline const Program Mqtt{"glimmora-mqtt", GLIMMORA_MQTT_PROGRAM};
