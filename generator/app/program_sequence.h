// The generator's main routine: every step once, in order.
#pragma once

// Role selection, the title (divisor 6), the main menu (divisor 7), the save step; then the
// program ends with exit code 0.
void GeneratorMain();
