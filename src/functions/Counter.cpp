#include "ui/Form1.h"

void Form1::Z_Reset_Click() {}
void Form1::Z_Anz_Click() {}
void Form1::Z_Plus_Click() {}
void Form1::Z_Dat_Change() {}
void Form1::Command2_Click() {}
void Form1::Command1_Click() {}
void Form1::S_Reset_Click() {}
void Form1::S_Set_Click() {}
void Form1::T_Start_Click() {}
void Form1::T_Stop_Click() {}
void Form1::T_Set_Click() {}
