// The intro's main routine: mode 13h, the stored art loaded into its working places, a flash to
// pale red and the picture faded in, stars and scroller until a key, the fade out through pale red
// to black, text mode and the credits. Every phase runs once, in that order.
#pragma once

#include <array>
#include <string_view>

#include "intro/vga/palette.h"

// The working copy of the stored palette, written to the colour registers from here.
extern Palette WorkPalette;

// The one line the intro scrolls, 192 characters; it loops seamlessly.
extern const std::string_view ScrollMessage;

// The two credit lines, each written with a CR LF after it; the second ends in a CR LF of its own,
// so an empty line follows.
extern const std::array<std::string_view, 2> CreditLines;

// Copies the picture into VirtualScreen, the palette into WorkPalette and the font into
// FontBuffer; shows WorkPalette (the black screen stays black) and reads it back into
// SavedPalette; and blanks rows 184..199 of VirtualScreen, which become the scroll band.
// VirtualScreen and FontBuffer must be allocated.
void LoadAssets();

// The whole run. Ends with exit code 0; 8 and a short message in text mode when the heap has no
// room for VirtualScreen; 203 when it has none for FontBuffer; 255 on a break request.
void IntroMain();
