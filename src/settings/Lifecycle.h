#pragma once

// The colour names, four characters each, for the time and date display.
inline constexpr char ColourNamesText[] =
    " rt  or  ge  gn gnblblgnhlbl vi  rs  ws   @  @@ dIDX1RGBdRGB";
