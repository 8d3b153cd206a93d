// The service buttons that address the adapter itself: single pulses and the key.
#include "adapter/AdapterFrames.h"
#include "window/Form1.h"

void Form1::i1000_Click() {
    apply(pulseFrame(Pulse::Ms1000));
}

void Form1::I200_Click() {
    apply(pulseFrame(Pulse::Ms200));
}

void Form1::IStart_Click() {
    apply(pulseFrame(Pulse::Start));
}

void Form1::Ta_Mousedown() {
    apply(keyFrame(true));
}

void Form1::Ta_Mouseup() {
    apply(keyFrame(false));
}
