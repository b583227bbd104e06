// The first screen: which role the applicant applies for.
#pragma once

// Shows the role list, reads a digit 1-6, confirms it, waits for a key, empties all answers and
// hides the cursor. Afterwards Application.Role holds 1..6.
void SelectRole();
