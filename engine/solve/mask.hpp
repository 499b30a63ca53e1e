// Sets of cells as 128-bit masks: bit c stands for cell c of the week.
#pragma once

#include <cstdint>

namespace solve {

using Mask = unsigned __int128;

// Masks are built and tested through their 64-bit halves: a 128-bit shift by
// a variable count is a library call in WebAssembly.
constexpr Mask bit(int c) {
    return c < 64 ? Mask(std::uint64_t(1) << c) : Mask(std::uint64_t(1) << (c - 64)) << 64;
}

// Cells first … first + length − 1 (those below 128).
constexpr Mask span(int first, int length) {
    if (length <= 0) return 0;
    return length >= 128 - first ? Mask(0) - bit(first) : bit(first + length) - bit(first);
}

inline int popcount(Mask m) {
    return __builtin_popcountll(static_cast<std::uint64_t>(m)) +
           __builtin_popcountll(static_cast<std::uint64_t>(m >> 64));
}

// Lowest set cell; m must not be empty.
inline int lowest(Mask m) {
    auto lo = static_cast<std::uint64_t>(m);
    return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(m >> 64));
}

// Highest set cell; m must not be empty.
inline int highest(Mask m) {
    const auto hi = static_cast<std::uint64_t>(m >> 64);
    return hi ? 127 - __builtin_clzll(hi) : 63 - __builtin_clzll(static_cast<std::uint64_t>(m));
}

inline bool has(Mask m, int c) {
    return c < 64 ? (static_cast<std::uint64_t>(m) >> c) & 1
                  : (static_cast<std::uint64_t>(m >> 64) >> (c - 64)) & 1;
}

// Cells where `length` consecutive cells of m begin (before any day limit).
inline Mask runs(Mask m, int length) {
    Mask r = m;
    // Once no run is left none can appear, so a length beyond the week costs
    // at most 128 shifts, not one per period asked.
    for (int i = 1; i < length && r; ++i) {
        m >>= 1;
        r &= m;
    }
    return r;
}

// Calls f(cell) for every cell of m in ascending order.
template <class F>
void for_each_cell(Mask m, F f) {
    while (m) {
        int c = lowest(m);
        f(c);
        m &= m - 1;
    }
}

// The k-th lowest cell of m (k counted from 0, below popcount(m)).
inline int nth_cell(Mask m, int k) {
    auto lo = static_cast<std::uint64_t>(m);
    int in_lo = __builtin_popcountll(lo);
    if (k >= in_lo) {
        k -= in_lo;
        lo = static_cast<std::uint64_t>(m >> 64);
        for (int i = 0; i < k; ++i) lo &= lo - 1;
        return 64 + __builtin_ctzll(lo);
    }
    for (int i = 0; i < k; ++i) lo &= lo - 1;
    return __builtin_ctzll(lo);
}

}  // namespace solve
