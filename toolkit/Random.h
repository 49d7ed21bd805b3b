// The run-time library's random generator: one 64-bit linear congruential
// state per run, never reseeded, so every run draws the same sequence.
#pragma once

#include <cstdint>

extern std::uint64_t RandSeed;

// An integer from 0 to n - 1; for n of 0 (or less) 0, without advancing the
// generator.
int Random(int n);

// Puts the generator in its state at program start.
void ResetRandomGenerator();
