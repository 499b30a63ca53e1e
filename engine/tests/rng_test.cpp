// The search generator must give exactly the same numbers in both builds and
// for all time: a changed sequence changes every timetable a seed gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "solve/rng.hpp"

using namespace solve;

TEST(Rng, SeedingIsOneSplitMix64Output) {
    // SplitMix64's well-known first output for seed 0.
    EXPECT_EQ(seed_rng(0).word, 0xE220A8397B1DCDAFull);
    EXPECT_EQ(seed_rng(1).word, 0x910A2DEC89025CC1ull);
}

TEST(Rng, SeedThatWrapsToZeroStartsFromTheFixedWord) {
    Rng rng = seed_rng(0x61C8864680B583EBull);
    EXPECT_EQ(rng.word, 0x2545F4914F6CDD1Dull);
    EXPECT_EQ(next_output(rng), 0xAD5DB60B4C5D45D4ull);
}

TEST(Rng, StepsAreXorshift64Star) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint64_t> outputs;
    };
    const Case cases[] = {
        {1, {0x4B46A55DF3611B9Bull, 0xD7E1F1410E763EF4ull, 0x5F14EC66975F9B06ull}},
        {0, {0x7BBCB40D550682D0ull, 0xDE7FE413D00CC9FDull, 0xB3C638353C668C91ull}},
        {0x61C8864680B583EBull, {0xAD5DB60B4C5D45D4ull, 0xBEDAF65D8707906Eull, 0x0A1FE02D6C6DD3D0ull}},
    };
    for (const Case& c : cases) {
        Rng rng = seed_rng(c.seed);
        for (std::uint64_t expected : c.outputs) EXPECT_EQ(next_output(rng), expected) << c.seed;
    }
}

TEST(Rng, IndexBelowAndReservoirUseTheUpperHalf) {
    Rng rng = seed_rng(1);
    std::vector<std::uint32_t> got;
    for (int i = 0; i < 5; ++i) got.push_back(index_below(rng, 10));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{2, 8, 3, 2, 8}));

    rng = seed_rng(1);
    std::vector<bool> takes;
    for (std::uint32_t k = 2; k < 8; ++k) takes.push_back(reservoir_takes(rng, k));
    EXPECT_EQ(takes, (std::vector<bool>{true, false, false, false, false, true}));

    // Each call is exactly one step.
    Rng a = seed_rng(7), b = seed_rng(7);
    index_below(a, 3);
    reservoir_takes(a, 2);
    next_output(b);
    next_output(b);
    EXPECT_EQ(a.word, b.word);
}
