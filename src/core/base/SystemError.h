#pragma once
// A failed system call in German words, for files and devices alike.

#include <QString>

QString systemErrorText(int error);
