// The PC's pseudo-random numbers: one generator for the whole program, seeded from the clock or,
// in tests, from a given number. A permuted congruential generator (PCG32): 64 bits of state,
// 32 good bits per step; Random(n) maps them onto 0..n-1 without bias.
#pragma once

#include <cstdint>

namespace pc {

// Seeds from the host's clock, so that each run differs (on the scripted host: each start time).
void Randomize();

// The generator as when the PC is switched on, before any seed.
void ResetRandom();

// Seeds with a number; the same seed gives the same numbers.
void SeedRandom(std::uint32_t seed);

// A number in 0..n-1, each equally likely; 0 for n 0.
std::uint16_t Random(std::uint16_t n);

}  // namespace pc
