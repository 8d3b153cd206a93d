#include "ui/Form1.h"

void Form1::D_Send_Click(int) {}
void Form1::R_Kurz_Click() {}
void Form1::R_Roll_Click() {}
void Form1::R_Zuf_Click() {}
void Form1::R_Stop_Click() {}
void Form1::R_Muster_Click() {}
void Form1::LDR_Click() {}
void Form1::Send_Click(int) {}
void Form1::SetTa_Click() {}
