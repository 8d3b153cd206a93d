#include "ui/Form1.h"

void Form1::A_Zeit_Click() {}
void Form1::A_Datum_Click() {}
void Form1::A_Hell_Click(int) {}
void Form1::A_Fup_Click(int) {}
void Form1::A_Fdwn_Click(int) {}
void Form1::A_FSet_Click(int) {}
void Form1::A_FITx_Click(int) {}
void Form1::A_FIdxup_Click(int) {}
void Form1::A_FIdxdwn_Click(int) {}
void Form1::A_FIdxSet_Click(int) {}
