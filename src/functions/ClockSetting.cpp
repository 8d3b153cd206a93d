#include "ui/Form1.h"

void Form1::U_00_Click() {}
void Form1::U_Set_Click() {}
void Form1::U_PCU_Click() {}
void Form1::Timer1_Timer() {}
void Form1::U_PCD_Click() {}
