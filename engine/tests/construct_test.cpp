/*
 * Tests the solver's construction phase on compiled instances. initial_state seeds a State with
 * the fixed sessions and, when asked, the proposed placements that still fit, and counts the
 * proposals it dropped. construct then takes a bounded number of random steps that place or evict
 * sessions, and push_remaining places what construction left. The tests read back per-session
 * starts, per-resource static cell masks, step and eviction counts and the move log, and check
 * that one Rng seed always gives one result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "solve/construct.hpp"
#include "solve_fixtures.hpp"

using namespace solve;

namespace {

// Finds the index of the given event's ordinal-th session by a linear scan over all sessions, or
// none if the event has no such session.
int session_of(const Instance& in, const std::string& event, int ordinal = 0) {
    for (int s = 0; s < in.session_count(); ++s)
        if (in.event_ids[in.session_event[s]] == event && in.session_ordinal[s] == ordinal) return s;
    return none;
}

}  // namespace

TEST(InitialState, FixedFirstThenProposalsThatStillFit) {
    // p's proposal collides with fixed f on t; q's proposal is free.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":4}],
        "resources":[{"id":"t","kind":"teacher"},{"id":"c","kind":"class"}],
        "events":[{"id":"p","resources":["t"],"sessions":[1]},
                  {"id":"f","resources":["t","c"],"sessions":[2]},
                  {"id":"q","resources":["c"],"sessions":[1]}],
        "placements":[{"eventId":"p","session":0,"day":"a","period":2},
                      {"eventId":"f","session":0,"day":"a","period":1,"fixed":true},
                      {"eventId":"q","session":0,"day":"a","period":4}]})");
    const Instance in = fixtures::compiled(problem);
    StartState start = initial_state(in, true);
    const State& st = start.state;
    // Problem periods count from 1 and starts count from 0. f at period 1 starts at 0 and, lasting
    // 2, holds t at 0 and 1, so p's proposal at period 2 (start 1) collides with it and is the
    // single drop, while q at period 4 lands at start 3.
    EXPECT_EQ(start.dropped, 1u);
    EXPECT_EQ(st.starts[session_of(in, "f")], 0);
    EXPECT_EQ(st.starts[session_of(in, "p")], none);
    EXPECT_EQ(st.starts[session_of(in, "q")], 3);
    // static_cells holds one mask per resource in declaration order, one bit per cell, so the 4
    // periods use bits 0 to 3 and f's start 0 with length 2 removes bits 0 and 1.
    EXPECT_TRUE(st.static_cells[0] == (bit(2) | bit(3)));  // t without f's cells
    EXPECT_TRUE(st.static_cells[1] == (bit(2) | bit(3)));  // q is not fixed: still static
    EXPECT_TRUE(st.log.empty());

    // With proposals off, only fixed sessions are placed and nothing counts as dropped.
    StartState bare = initial_state(in, false);
    EXPECT_EQ(bare.dropped, 0u);
    EXPECT_EQ(bare.state.starts[session_of(in, "q")], none);
    EXPECT_EQ(bare.state.starts[session_of(in, "f")], 0);
}

TEST(InitialState, PulloutProposalsComeAfterTheLessonsTheyNeed) {
    // The pull-out's proposal (event listed first) only fits once a, which it
    // may take students from, sits under it.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1]},
                  {"id":"a","resources":["c"],"sessions":[1]}],
        "placements":[{"eventId":"p","session":0,"day":"a","period":2},
                      {"eventId":"a","session":0,"day":"a","period":2}],
        "options":{"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["a"]}]}]}})");
    const Instance in = fixtures::compiled(problem);
    // p at start 1 with no drop shows that a's proposal went in before p's, against the listing
    // order.
    StartState start = initial_state(in, true);
    EXPECT_EQ(start.dropped, 0u);
    EXPECT_EQ(start.state.starts[session_of(in, "p")], 1);
}

TEST(Construct, ZeroStepsLeavesTheQueueUnplaced) {
    const Problem problem = fixtures::generated({}, 3);
    const Instance in = fixtures::compiled(problem);
    StartState start = initial_state(in, false);
    State& st = start.state;
    const std::vector<int> before = st.starts;
    // Comparing rng.word with a freshly seeded Rng shows that zero steps draw no random numbers.
    Rng rng = seed_rng(1);
    ConstructStats stats;
    construct(st, rng, 0, stats);
    EXPECT_EQ(st.starts, before);
    EXPECT_EQ(stats.steps, 0u);
    EXPECT_EQ(rng.word, seed_rng(1).word);  // nothing drawn
}

TEST(Construct, MostConstrainedThenHeaviestFirst) {
    // Both sessions have one free start, the same cell; b needs more resources.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":2}],
        "resources":[{"id":"t","kind":"teacher","unavailable":[{"day":"a","period":2}]},
                     {"id":"c","kind":"class"}],
        "events":[{"id":"a","resources":["t"],"sessions":[1]},
                  {"id":"b","resources":["t","c"],"sessions":[1]}]})");
    const Instance in = fixtures::compiled(problem);
    // Five seeds give the same outcome, so choosing b comes from the ordering rule and not from a
    // random draw.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        State st = initial_state(in, true).state;
        Rng rng = seed_rng(seed);
        ConstructStats stats;
        construct(st, rng, 1, stats);
        EXPECT_EQ(stats.steps, 1u);
        EXPECT_EQ(st.starts[session_of(in, "b")], 0);
        EXPECT_EQ(st.starts[session_of(in, "a")], none);
    }
}

TEST(Construct, EvictsAndKeepsTheBestTimetableSeen) {
    // Two sessions want t's only cell: they evict each other until the steps
    // run out, and the best snapshot (one placed) is what remains.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":2}],
        "resources":[{"id":"t","kind":"teacher","unavailable":[{"day":"a","period":2}]}],
        "events":[{"id":"a","resources":["t"],"sessions":[1]},
                  {"id":"b","resources":["t"],"sessions":[1]}]})");
    const Instance in = fixtures::compiled(problem);
    State st = initial_state(in, true).state;
    Rng rng = seed_rng(9);
    ConstructStats stats;
    construct(st, rng, 10, stats);
    // Each step places one session: the first finds t's cell free, and each of the other nine
    // evicts the session sitting there, giving 9 evictions in 10 steps.
    EXPECT_EQ(stats.steps, 10u);
    EXPECT_EQ(stats.evictions, 9u);
    // One unplaced period is the best count two sessions can reach with one cell, and the move log
    // is empty after construct returns.
    EXPECT_EQ(st.unplaced_periods, 1);
    EXPECT_TRUE(st.log.empty());
}

TEST(Construct, PlacesAGeneratedSchoolAndPushPlacesTheRest) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        fixtures::Shape shape;
        // Even seeds add pull-outs to the generated shape, so schools with and without them are
        // both covered.
        shape.pullouts = seed % 2 == 0;
        const Problem problem = fixtures::generated(shape, seed);
        const Instance in = fixtures::compiled(problem);
        State st = initial_state(in, false).state;
        Rng rng = seed_rng(seed);
        ConstructStats stats;
        construct(st, rng, 0, stats);
        const std::int64_t unplaced = st.unplaced_periods;
        // Marks holds one in_chain flag per session; push_remaining must leave every flag at zero,
        // as the loop below checks.
        Marks marks(in.session_count());
        push_remaining(st, marks, stats);
        EXPECT_TRUE(st.log.empty());
        // Without construction push_remaining alone places sessions one by one.
        EXPECT_LT(st.unplaced_periods, unplaced) << seed;
        EXPECT_GT(stats.pushed, 0u);
        for (std::uint8_t f : marks.in_chain) {
            EXPECT_EQ(f, 0);
        }
        if (in.has_pullouts()) {
            EXPECT_EQ(pullout_violations(st), 0);
        }
    }
}

TEST(Construct, SameSeedSameTimetable) {
    const Problem problem = fixtures::generated({}, 21);
    const Instance in = fixtures::compiled(problem);
    std::vector<int> first;
    // The first run's starts are kept, and the second run from the same seed and step budget must
    // match them element for element.
    for (int run = 0; run < 2; ++run) {
        State st = initial_state(in, true).state;
        Rng rng = seed_rng(4);
        ConstructStats stats;
        construct(st, rng, 20000, stats);
        if (run == 0) {
            first = st.starts;
        } else {
            EXPECT_EQ(st.starts, first);
        }
    }
}
