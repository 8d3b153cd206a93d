#pragma once
// Maps the window's font names to metric-compatible fonts installed on Linux.
void installFontSubstitutions();
