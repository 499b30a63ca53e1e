/*
 * Seeds with one SplitMix64 mix of the seed, then steps xorshift64* and reduces the upper 32 bits
 * to ranges by multiplication.
 */
#include "solve/rng.hpp"

namespace solve {

Rng seed_rng(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    // xorshift64* never leaves 0, so a seed that wraps to 0 starts elsewhere.
    if (z == 0) return Rng{0x2545F4914F6CDD1Dull};
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return Rng{z ^ (z >> 31)};
}

std::uint64_t next_output(Rng& rng) {
    std::uint64_t x = rng.word;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    rng.word = x;
    return x * 0x2545F4914F6CDD1Dull;
}

static std::uint64_t upper_half(Rng& rng) { return next_output(rng) >> 32; }

// Because h < 2^32, (h × n) ≫ 32 is always below n; n = 0 yields 0.
std::uint32_t index_below(Rng& rng, std::uint32_t n) {
    return static_cast<std::uint32_t>((upper_half(rng) * n) >> 32);
}

// The product shifts to 0 only when h < 2^32 / k, e.g. about a quarter of outputs for k = 4.
bool reservoir_takes(Rng& rng, std::uint32_t k) { return ((upper_half(rng) * k) >> 32) == 0; }

}  // namespace solve
