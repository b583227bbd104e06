// The title screen: the stored title art with a key prompt; the cloud band rotates until a key
// is pressed, and the key blacks the screen out in a two-way wipe.
#pragma once

// Runs once per run, between role selection and the main menu, with Application.DelayDivisor 6.
// Reads exactly one key code: of an extended key only the 0, so its scan code is left for the
// menu. Returns with rows 2 to 25 black on black and the colour white on black.
void ShowTitleScreen();
