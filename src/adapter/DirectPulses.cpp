#include "ui/Form1.h"

void Form1::i1000_Click() {}
void Form1::I200_Click() {}
void Form1::IStart_Click() {}
void Form1::Ta_Mousedown() {}
void Form1::Ta_Mouseup() {}
