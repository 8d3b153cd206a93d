#include "ui/Form1.h"

void Form1::IniLesen() {}
bool Form1::IniSpeichern() { return true; }
