// The info viewer: a short text about the program, shown in a 13-line window over the right-hand
// part of the menu screen and scrolled line by line.
#pragma once

// Clears the menu's area (rows 10 to 21 from column 31), shows the first 13 of the 18 lines and
// the viewer's key help, scrolls on Down and Up (codes 80 and 72, with or without the extended
// key's 0, so plain "P" and "H" scroll too) and returns on Escape with rows 10 to 22 cleared from
// column 31. Called with the menu screen on display and a black background.
void ShowInfoFile();
