// Effects that work straight on the cells of the text screen: moving a rectangle one column right
// or left, and swapping attribute values across most of the screen. The idle animation is built
// from them (the sliding logo and the frames that change shade and colour), and the title's band
// is paced by the same rule.
//
// Pacing: a move pauses 1 ms after each column whose index is a multiple of
// Application.DelayDivisor, so the divisor sets the speed (over column indices 2 to 75, 7 gives
// 10 pauses per move and 6 gives 12). Columns and rows here are 0-based: column x, row y is cell
// y * 80 + x.
#pragma once

#include <cstdint>

// Copies one cell, character and attribute, from cell number from to cell number to.
void CopyCell(int from, int to);

// Pauses 1 ms when the column index is a multiple of Application.DelayDivisor (never 0).
void PaceColumn(int column);

// Moves columns first_column..last_column of rows first_row..last_row one column to the right,
// working from the right so every cell is copied before it is overwritten. Afterwards column
// last_column + 1 holds the old last_column and first_column stands twice. last_column <= 78.
void ShiftCellsRight(std::uint8_t first_column, std::uint8_t first_row, std::uint8_t last_column,
                     std::uint8_t last_row);

// The mirror image: one column to the left; last_column stands twice. first_column >= 1.
void ShiftCellsLeft(std::uint8_t first_column, std::uint8_t first_row, std::uint8_t last_column,
                    std::uint8_t last_row);

// Exchanges the dark and bright attribute of the colour pair that cycle 0..11 selects (cycle / 3:
// blue, red, magenta, grey) in every cell of rows 8 to 25. Other cycles change nothing.
void SwapShades(std::uint8_t cycle);

// Turns the pair on screen into the next one in every cell of rows 2 to 25: cycle 3 blue to red,
// 6 red to magenta, 9 magenta to grey, 12 grey to blue. Other cycles change nothing.
void NextColourPair(std::uint8_t cycle);
