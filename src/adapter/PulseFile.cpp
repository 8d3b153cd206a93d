#include "ui/Form1.h"

void Form1::ImpLesen() {}
bool Form1::ImpSpeichern() { return true; }
