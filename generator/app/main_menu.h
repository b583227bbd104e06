// The main menu: the hub from which the applicant opens the info viewer and the two forms, sees
// whether each form has been filled, and leaves for the save step. It waits for keys; nothing
// moves while it does.
#pragma once

// Runs until Exit is chosen (always allowed). Up and Down (extended keys only) move the
// highlight without wrapping; Enter acts on the selected entry.
void MainMenu();

// Writes the menu's title, its four entries (which erases the highlight), the rule under them,
// the two status labels and their words: " Not" " Filled" while a form is unfilled, " Filled"
// once it has been opened and left.
void DrawMenuItems(bool personal_filled, bool skill_filled);
