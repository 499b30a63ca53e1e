// The generator's only source of randomness: polynomial string hashes over
// UTF-16 code units and MurmurHash3's 32-bit finaliser. All arithmetic wraps
// modulo 2^32 (in JavaScript: Math.imul and `>>> 0`).
#pragma once

#include <cstdint>
#include <string_view>

namespace generate {

// hash31 of a text together with 31 to the power of its length, so that the
// hash of a concatenation can be composed from the hashes of its parts.
struct Hash31 {
    std::uint32_t hash = 0;
    std::uint32_t power = 1;
};

// h = h × 31 + unit, for each UTF-16 code unit.
Hash31 hash31_of(std::string_view utf8);
inline std::uint32_t hash31(std::string_view utf8) { return hash31_of(utf8).hash; }

// hash31(a + b) = hash31(a) × 31^length(b) + hash31(b).
inline Hash31 operator+(Hash31 a, Hash31 b) { return {a.hash * b.power + b.hash, a.power * b.power}; }

std::uint32_t pow31(std::uint32_t n);

inline std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

}  // namespace generate
