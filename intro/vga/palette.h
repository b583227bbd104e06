// The intro's palette module: all 256 colour registers of the VGA's DAC read and written through
// its ports, the wait for the vertical retrace that paces everything visible, and the two fades
// between SavedPalette and one flat colour.
//
// A Palette is 768 bytes: entry i at bytes 3i, 3i + 1 and 3i + 2 as red, green and blue, each
// 0..63, which is also the order in which the DAC's data port delivers and takes them.
#pragma once

#include <array>
#include <cstdint>

using Palette = std::array<std::uint8_t, 768>;
static_assert(sizeof(Palette) == 768, "a palette is 256 entries of three six-bit components");

// The palette the fades start from (FadeToColour) and return to (FadeToSaved). Only SavePalette
// and callers that read the registers into it change it; the fades never write it.
extern Palette SavedPalette;

// Reads all 256 colour registers into the destination, without waiting for a retrace.
void ReadPalette(Palette& destination);

// Returns at the start of the next vertical retrace: a call made during a retrace waits for the
// next one. One call is one frame, 1/70 s.
void WaitRetrace();

// Waits for the retrace, then writes all 256 colour registers from the source in one burst, so
// the change shows between two frames.
void SetPalette(const Palette& source);

// Fades in 63 steps, one retrace each, from SavedPalette (not from what the registers show) to all
// 256 registers showing this colour. Each component moves by at most 1 per step towards the target.
void FadeToColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Fades in 63 steps, one retrace each, from the registers' present contents to SavedPalette.
void FadeToSaved();

// Reads the registers into SavedPalette.
void SavePalette();
