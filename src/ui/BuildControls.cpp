#include "ui/Form1.h"

void Form1::buildControls() {}
void Form1::wireEvents() {}
