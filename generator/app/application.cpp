// The Application record and the role table; see application.h.
#include "generator/app/application.h"

// Holds the run's answers and role, zeroed at the start, and turns the role number into its table
// row.
ApplicationRecord Application{};

void ResetApplication() { Application = ApplicationRecord{}; }

const std::array<RoleEntry, 6> RoleTable = {{
    {"ANSI Artist", "n {B}Ansi Artist", "-ANSI.APP"},
    {"Coder", " {B}Coder", "-CODER.APP"},
    {"Musician", " {B}MOD Composer", "-MOD.APP"},
    {"VGA Artist", " {B}VGA Artist", "-VGA.APP"},
    {"LIT Writer", " {B}LIT Writer", "-LIT.APP"},
    {"Courier", " {B}Courier", "-COUR.APP"},
}};

// Needs a chosen role: 3 reads index 2, while the reset value 0 has no row.
const RoleEntry& CurrentRole() { return RoleTable[Application.Role - 1]; }
