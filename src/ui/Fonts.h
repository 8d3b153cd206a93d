#pragma once
// Makes the window's own font (N) the program's default font, while tool tips, message
// boxes and menus keep the desktop's default font.
void useWindowFontAsDefault();
