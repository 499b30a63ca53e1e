// The search's pseudo-random generator: seeded by one SplitMix64 output,
// stepped as xorshift64*. Construction and improvement share one generator
// per solve, so a problem and a seed always give the same timetable.
#pragma once

#include <cstdint>

namespace solve {

struct Rng {
    std::uint64_t word = 0;
};

Rng seed_rng(std::uint64_t seed);

// One step; the full 64-bit output.
std::uint64_t next_output(Rng& rng);

// One step; an index below n, (h × n) ≫ 32 with h the output's upper half.
std::uint32_t index_below(Rng& rng, std::uint32_t n);

// Reservoir tie-break for the k-th equally good candidate (k ≥ 2): one step,
// true with probability 1/k (the new candidate replaces the current choice).
bool reservoir_takes(Rng& rng, std::uint32_t k);

}  // namespace solve
