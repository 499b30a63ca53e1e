/*
 * Checks the `Mask` helpers over cells 0 to 127 against masks built one bit at a time: single bits
 * with `has`, `lowest` and `highest`; spans that cross the 64-bit boundary or run past cell 127;
 * and `runs`, which marks where a run of busy cells of a given length begins.
 */
#include <gtest/gtest.h>

#include "solve/mask.hpp"

using namespace solve;

namespace {

// The same sets built one cell at a time.
Mask cells_from(int first, int length) {
    // The reference clips at cell 128, so `span(0, 200)` must equal all 128 cells, and `span(128,
    // 0)` nothing.
    Mask m = 0;
    for (int c = first; c < first + length && c < 128; ++c) m |= Mask(1) << c;
    return m;
}

}  // namespace

TEST(Mask, BitsSpansAndRunsAcrossBothHalves) {
    for (int c : {0, 1, 63, 64, 65, 127}) {
        EXPECT_TRUE(bit(c) == cells_from(c, 1)) << c;
        EXPECT_TRUE(has(bit(c), c)) << c;
        EXPECT_FALSE(has(~bit(c), c)) << c;
        EXPECT_EQ(lowest(bit(c)), c);
        EXPECT_EQ(highest(bit(c)), c);
    }
    const int spans[][2] = {{0, 0},   {0, 1},    {0, 64},   {0, 128}, {0, 200}, {5, 0},   {60, 8}, {63, 2},
                            {64, 64}, {100, 28}, {100, 40}, {127, 1}, {128, 0}, {3, 125}, {3, 126}};
    for (const auto& s : spans)
        EXPECT_TRUE(span(s[0], s[1]) == cells_from(s[0], s[1])) << s[0] << "+" << s[1];

    // Busy cells 2–4, 62–66 and 127: runs of three begin at 2, 62, 63 and 64.
    const Mask busy = span(2, 3) | span(62, 5) | bit(127);
    // With length 1, every busy cell starts a run.
    EXPECT_TRUE(runs(busy, 1) == busy);
    // Cells 2–4 hold one run of three, starting at 2. Cells 62–66 hold three, starting at 62, 63
    // and 64. Cell 127 alone holds none.
    EXPECT_TRUE(runs(busy, 3) == (bit(2) | bit(62) | bit(63) | bit(64)));
    // The longest busy stretch is five cells, so no run of six starts anywhere.
    EXPECT_TRUE(runs(busy, 6) == 0);
    EXPECT_EQ(highest(busy), 127);
    EXPECT_EQ(lowest(busy), 2);
}
