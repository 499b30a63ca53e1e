/*
 * Checks the incremental timetable state against values rebuilt from scratch. expect_consistent
 * and full_cost recompute occupancy, free cells, group loads, unplaced periods and the total cost
 * from the starts alone. Those results must match the cached fields and cost(st) after random
 * logged placements and removals. The same random changes drive the checks on undo_to, commit and
 * restore, and on the look-ahead queries swap_cost_change and cost_if_placed, whose answers are
 * compared with what actually happens after the move. Copy keeps a by-value snapshot of the cached
 * vectors, so a test can confirm that a query or an undo left the state exactly as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "solve/construct.hpp"
#include "solve/eject.hpp"
#include "solve/score.hpp"
#include "solve/state.hpp"
#include "solve_fixtures.hpp"

using namespace solve;

namespace {

// Occupancy, free cells, group loads and unplaced periods as they follow from
// the starts alone.
void expect_consistent(const State& st) {
    // Every figure below comes only from st.starts and the instance, so any drift in the cached
    // fields shows up as a mismatch.
    const Instance& in = *st.in;
    const int cells = in.cell_count;
    // Resource-major grid with one slot per resource per cell, holding the occupying session or
    // none; the same layout as st.occupancy.
    std::vector<int> grid(in.resource_ids.size() * cells, none);
    // Indexed group * day count + day, matching st.group_load.
    std::vector<std::int64_t> loads(in.group_names.size() * in.day_ids.size(), 0);
    std::int64_t unplaced = 0;
    for (int s = 0; s < in.session_count(); ++s) {
        const int c = st.starts[s];
        const int len = in.session_length[s];
        // An unplaced session adds its full length to the unplaced total and books nothing.
        if (c == none) {
            unplaced += len;
            continue;
        }
        // Every resource of the session's event is booked on the len consecutive cells from c, and
        // the test fails if a cell is already taken.
        for (int r : in.event_resources[in.session_event[s]]) {
            for (int t = c; t < c + len; ++t) {
                ASSERT_EQ(grid[r * cells + t], none) << "double booking";
                grid[r * cells + t] = s;
            }
            // The whole length is charged to the day of the start cell, once for each grouped
            // resource. For example, a two-period session of a grouped teacher starting on day 1
            // adds 2 to that group's day-1 load.
            if (in.resource_group[r] != none)
                loads[in.resource_group[r] * in.day_ids.size() + in.cell_day[c]] += len;
        }
    }
    ASSERT_EQ(st.occupancy, grid);
    ASSERT_EQ(st.group_load, loads);
    ASSERT_EQ(st.unplaced_periods, unplaced);
    // Free cells are availability with the booked cells cleared. For example, availability bits
    // 0–3 with cell 1 booked leaves bits 0, 2 and 3.
    for (std::size_t r = 0; r < in.resource_ids.size(); ++r) {
        Mask busy = 0;
        for (int t = 0; t < cells; ++t)
            if (grid[r * cells + t] != none) busy |= bit(t);
        ASSERT_TRUE(st.free_cells[r] == (in.resource_availability[r] & ~busy)) << "resource " << r;
    }
}

// After a full undo, no resource, event or group may remain queued for recosting.
void expect_clean(const State& st) {
    EXPECT_TRUE(st.dirty_resources.items.empty());
    EXPECT_TRUE(st.dirty_events.items.empty());
    EXPECT_TRUE(st.dirty_groups.items.empty());
}

// Counts (cell, source) pairs over every placed session of every pull-out event where the source
// resource is empty or is held by an event not allowed for that source. A two-period session with
// one source that is empty in one of its cells counts 1.
std::int64_t uncovered_pairs(const State& st) {
    const Instance& in = *st.in;
    std::int64_t n = 0;
    for (const Pull& p : in.pulls)
        for (int y : in.event_sessions[p.event]) {
            if (st.starts[y] == none) continue;
            for (int t = st.starts[y]; t < st.starts[y] + in.session_length[y]; ++t)
                for (const PullSource& k : p.sources) {
                    const int occ = st.occupant(k.resource, t);
                    if (occ == none || !k.allowed[in.session_event[occ]]) ++n;
                }
        }
    return n;
}

// Reference total that cost(st) must equal: the weighted rule counts, plus the unplaced weight
// times the unplaced periods, plus pullout_penalty for each uncovered pair.
std::int64_t full_cost(const State& st) {
    const Instance& in = *st.in;
    const ScoreTotals totals = score_all(in, st.starts);
    return weigh(in, totals.counts) + in.weights.unplaced * totals.unplaced_periods +
           pullout_penalty * uncovered_pairs(st);
}

// One random logged change: take a placed session out, or put an unplaced one
// at a random free start.
void random_change(State& st, Rng& rng) {
    // The session is drawn uniformly from all sessions, placed or not.
    const int s = static_cast<int>(index_below(rng, static_cast<std::uint32_t>(st.in->session_count())));
    if (st.placed(s)) {
        remove(st, s);
        return;
    }
    // The start is drawn uniformly among the currently feasible starts. A session with none is
    // left unplaced and nothing is logged.
    const Mask free = feasible_starts(st, s);
    if (free) place(st, s, nth_cell(free, static_cast<int>(index_below(rng, popcount(free)))));
}

// Takes vectors by value, so later changes to the state cannot alter the snapshot.
struct Copy {
    std::vector<int> starts, occupancy;
    std::vector<Mask> free_cells;
    std::vector<std::int64_t> group_load, resource_cost, event_cost, group_cost;
    std::int64_t unplaced;
    explicit Copy(const State& st)
        : starts(st.starts),
          occupancy(st.occupancy),
          free_cells(st.free_cells),
          group_load(st.group_load),
          resource_cost(st.resource_cost),
          event_cost(st.event_cost),
          group_cost(st.group_cost),
          unplaced(st.unplaced_periods) {}
    // The cached cost of every item, once the state has been brought up to date.
    void expect_same_costs(const State& st) const {
        EXPECT_EQ(st.resource_cost, resource_cost);
        EXPECT_EQ(st.event_cost, event_cost);
        EXPECT_EQ(st.group_cost, group_cost);
    }
    // Costs are left out here because they may be stale until cost() has run; expect_same_costs
    // covers them.
    void expect_equal(const State& st) const {
        EXPECT_EQ(st.starts, starts);
        EXPECT_EQ(st.occupancy, occupancy);
        EXPECT_TRUE(st.free_cells == free_cells);
        EXPECT_EQ(st.group_load, group_load);
        EXPECT_EQ(st.unplaced_periods, unplaced);
    }
};

}  // namespace

// Twelve seeds switch pull-outs on for every third seed and adjacency rules on for every second
// seed, so each combination is exercised.
TEST(State, IncrementalCostAndUndoFollowRandomChanges) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        fixtures::Shape shape;
        shape.pullouts = seed % 3 == 0;
        shape.rules = seed % 2 == 0;
        const Problem problem = fixtures::generated(shape, seed);
        const Instance in = fixtures::compiled(problem);
        StartState start = initial_state(in, true);
        State& st = start.state;
        Rng rng = seed_rng(seed);
        // Cost must agree with the full recomputation before any change is made.
        ASSERT_EQ(cost(st), full_cost(st)) << seed;
        for (int round = 0; round < 20; ++round) {
            const std::int64_t before_cost = cost(st);
            const Copy before(st);
            // Log position for undoing the whole round.
            const std::size_t mark = st.log.size();
            std::size_t inner = 0;
            std::int64_t inner_cost = 0;
            for (int i = 0; i < 10; ++i) {
                // A second mark inside the round, taken after three changes, for the nested undo
                // on odd rounds.
                if (i == 3) {
                    inner = st.log.size();
                    inner_cost = cost(st);
                }
                // A nested undo, with costs measured on the way, as the search does.
                if (i == 7 && round % 2 == 1) {
                    // Only the changes made after the inner mark are undone, and the cost must
                    // return exactly to the value measured at that mark.
                    undo_to(st, inner);
                    ASSERT_EQ(cost(st), inner_cost);
                }
                random_change(st, rng);
                expect_consistent(st);
                // Steps 1 and 5 skip the cost check, so dirty items from two changes pile up and
                // the next cost() must settle both at once.
                if (i % 4 != 1) {
                    ASSERT_EQ(cost(st), full_cost(st)) << "seed " << seed << " round " << round;
                }
            }
            // Every third round keeps its changes, so later rounds start from a different
            // timetable.
            if (round % 3 == 0) {
                commit(st);
                continue;
            }
            // Rolls back all ten changes, including any made after the nested undo.
            undo_to(st, mark);
            before.expect_equal(st);
            // cost() runs before the per-item comparison so the cached costs are brought up to
            // date first.
            ASSERT_EQ(cost(st), before_cost);
            before.expect_same_costs(st);
            expect_clean(st);
        }
    }
}

TEST(State, RestoreReachesTheSnapshotAndClearsTheLog) {
    const Problem problem = fixtures::generated({}, 5);
    const Instance in = fixtures::compiled(problem);
    State st = initial_state(in, true).state;
    Rng rng = seed_rng(5);
    for (int i = 0; i < 10; ++i) random_change(st, rng);
    const std::vector<int> snapshot = st.starts;
    const std::int64_t snapshot_cost = cost(st);

    // Two checks in one: restoring to the current starts must also empty the log.
    restore(st, st.starts);  // the current starts: nothing changes
    EXPECT_TRUE(st.log.empty());
    EXPECT_EQ(st.starts, snapshot);

    for (int i = 0; i < 30; ++i) random_change(st, rng);
    // Costs are brought up to date before restoring, so restore must refresh whatever caches the
    // jump back changes.
    cost(st);
    restore(st, snapshot);
    EXPECT_TRUE(st.log.empty());
    EXPECT_EQ(st.starts, snapshot);
    expect_consistent(st);
    // The restored timetable must score exactly as it did when the snapshot was taken.
    EXPECT_EQ(cost(st), snapshot_cost);
}

TEST(State, GroupImbalanceIsTheExcessOverTheEvenestSpread) {
    // One grouped teacher, three days of four periods, eight one-period sessions.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":4},{"id":"b","periods":4},{"id":"c","periods":4}],
        "resources":[{"id":"t","kind":"teacher","group":"g"}],
        "events":[{"id":"e","resources":["t"],"sessions":[1,1,1,1,1,1,1,1],"allowSameDay":true}],
        "options":{"weights":{"groupDayBalance":5}}})");
    const Instance in = fixtures::compiled(problem);
    struct Case {
        std::vector<int> cells;
        std::int64_t imbalance;
    };
    // Day a holds cells 0–3, day b holds cells 4–7 and day c holds cells 8–11. With loads 4, 2, 2
    // the expected imbalance is 2, which at weight 5 gives a group cost of 10.
    const Case cases[] = {
        {{0, 1, 2, 4, 5, 6, 8, 9}, 0},  // loads 3, 3, 2
        {{0, 1, 2, 3, 4, 5, 8, 9}, 2},  // loads 4, 2, 2
    };
    for (const Case& c : cases) {
        State st = empty_state(in);
        // Session s goes to cells[s] in order, with no feasibility check.
        for (int s = 0; s < 8; ++s) place(st, s, c.cells[s]);
        // Needed before reading group_cost, which is only refreshed by cost().
        cost(st);
        EXPECT_EQ(st.group_cost[0], 5 * c.imbalance);
    }
}

// Day a holds cells 0–2 and day b holds cells 3–4. A two-period session may start at 0 (covering
// 0–1), at 1 (covering 1–2) or at 3 (covering 3–4). Cell 2 is excluded because the session would
// cross into the next day, and cell 4 because nothing follows it.
TEST(State, StartMasksOfAnEventWithoutResourcesAreTheStartTable) {
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":3},{"id":"b","periods":2}],
        "resources":[],"events":[{"id":"e","resources":[],"sessions":[2]}]})");
    const Instance in = fixtures::compiled(problem);
    const State st = empty_state(in);
    // With no resources, nothing narrows the start table.
    EXPECT_TRUE(feasible_starts(st, 0) == in.starts_for(2));
    EXPECT_TRUE(static_starts(st, 0) == in.starts_for(2));
    EXPECT_TRUE(in.starts_for(2) == (bit(0) | bit(1) | bit(3)));
}

// Sessions are numbered in event order: x=0, y=1, w=2 (two periods) and m=3 (three periods).
// conflicts lists the sessions already on the resources a session would use at a start, walking
// resources in event order.
TEST(State, ConflictsListOccupantsOnceInResourceThenCellOrder) {
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":6}],
        "resources":[{"id":"t","kind":"teacher"},{"id":"c","kind":"class"}],
        "events":[{"id":"x","resources":["c"],"sessions":[1]},
                  {"id":"y","resources":["t"],"sessions":[1]},
                  {"id":"w","resources":["t","c"],"sessions":[2]},
                  {"id":"m","resources":["t","c"],"sessions":[3]}]})");
    const Instance in = fixtures::compiled(problem);
    State st = empty_state(in);
    place(st, 0, 1);  // x on c
    place(st, 1, 2);  // y on t
    place(st, 2, 3);  // w on t and c over 3..4
    std::vector<int> out;
    conflicts(st, 3, 0, out);  // t: y at 2; c: x at 1
    // t comes before c in m's resource list, so y is listed ahead of x.
    EXPECT_EQ(out, (std::vector<int>{1, 0}));
    conflicts(st, 3, 2, out);  // t: y, w, w; c: w again
    // m at 2 covers cells 2–4. There y and w are on t and w is on c, but each occupant is listed
    // once; x at cell 1 lies outside the span.
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    conflicts(st, 2, 3, out);  // a session does not conflict with itself
    // The out vector is refilled on each call rather than appended to, since earlier results do
    // not carry over.
    EXPECT_EQ(out, (std::vector<int>{}));
}

// Sessions are a=0, b=1, and the two one-period sessions of p are 2 and 3. Pull-out 0 has a single
// source, c, which only a may occupy.
TEST(State, PulloutQueries) {
    // Class c has a (which the pull-out may take students from) at 0 and b at 1.
    const Problem problem = fixtures::read_problem(R"({
        "days":[{"id":"a","periods":4}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"a","resources":["c"],"sessions":[1]},
                  {"id":"b","resources":["c"],"sessions":[1]},
                  {"id":"p","resources":["tp"],"sessions":[1,1]}],
        "options":{"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["a"]}]}]}})");
    const Instance in = fixtures::compiled(problem);
    State st = empty_state(in);
    place(st, 0, 0);
    place(st, 1, 1);
    // At cell 0 c holds a, which is allowed; at cell 1 it holds b, which is not; cell 2 is empty,
    // which also counts as uncovered.
    EXPECT_TRUE(pull_covered(st, 0, 0, 0));
    EXPECT_FALSE(pull_covered(st, 0, 0, 1));
    EXPECT_FALSE(pull_covered(st, 0, 0, 2));
    EXPECT_EQ(pull_uncovered_at(st, 0, 0, 3), 2);
    // feasible_starts includes pull-out coverage, whereas site_starts does not and returns every
    // one-period start.
    EXPECT_TRUE(feasible_starts(st, 2) == bit(0));  // only where c is in a
    EXPECT_TRUE(site_starts(st, 2) == in.starts_for(1));

    place(st, 2, 0);
    // p at 0 sits over a, so no pair is uncovered.
    EXPECT_EQ(pullout_violations(st), 0);
    EXPECT_TRUE(pull_blocked_cells(st, 1, false) == bit(0));  // b may not sit under p
    EXPECT_TRUE(pull_blocked_cells(st, 1, true) == 0);        // p is not fixed
    std::vector<int> out;
    conflicts(st, 1, 0, out);
    // Placing b at 0 would collide with a on c and would also leave p over a disallowed event, so
    // p is listed too.
    EXPECT_EQ(out, (std::vector<int>{0, 2}));  // a on c, and p through the pull-out rule

    place(st, 3, 2);  // uncovered
    EXPECT_EQ(pullout_violations(st), 1);
    EXPECT_EQ(cost(st), full_cost(st));
    const std::size_t before = st.log.size();
    // Only the uncovered session 3 is removed; the covered session 2 stays. The single log entry
    // records that removal from cell 2.
    drop_uncovered_pullouts(st);
    EXPECT_FALSE(st.placed(3));
    EXPECT_TRUE(st.placed(2));
    ASSERT_EQ(st.log.size(), before + 1);
    EXPECT_FALSE(st.log.back().placed);
    EXPECT_EQ(st.log.back().start, 2);
}

// A generated problem of two to four days without pull-outs or adjacency
// rules, and a timetable made of random logged changes.
struct RandomTimetable {
    Problem problem;
    Instance in;
    State st;
    Rng rng;
    // rng is the only member set in the initializer list. The others are assigned in the body, and
    // the test goes on drawing from the same rng after the setup changes.
    RandomTimetable(std::uint64_t seed, int changes) : rng(seed_rng(seed)) {
        fixtures::Shape shape;
        // Two, three or four days, by seed modulo 3.
        shape.days = 2 + static_cast<int>(seed % 3);
        problem = fixtures::generated(shape, seed);
        in = fixtures::compiled(problem);
        st = initial_state(in, true).state;
        for (int i = 0; i < changes; ++i) random_change(st, rng);
    }
    RandomTimetable(const RandomTimetable&) = delete;
    RandomTimetable& operator=(const RandomTimetable&) = delete;
};

TEST(State, SwapCostChangeIsWhatTheSwapCosts) {
    // Kempe chains between random cells of random timetables: the change worked
    // out beforehand equals the change after swapping, and nothing moves.
    int swaps = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        RandomTimetable random(seed, 40);
        const Instance& in = random.in;
        State& st = random.st;
        Rng& rng = random.rng;
        // Receives the chain that kempe_chain builds; sized to the session count.
        Marks marks(in.session_count());
        // Starts each seed with no logged changes pending.
        commit(st);
        for (int round = 0; round < 60; ++round) {
            const int s = static_cast<int>(index_below(rng, static_cast<std::uint32_t>(in.session_count())));
            const int t = static_cast<int>(index_below(rng, static_cast<std::uint32_t>(in.cell_count)));
            if (round % 5 == 0) random_change(st, rng);  // some caches stale, some days unmeasured
            // Unplaced sessions are skipped, as are cases where kempe_chain returns false; only
            // chains that were built are swapped.
            if (!st.placed(s) || !kempe_chain(st, s, t, marks, 48)) continue;
            const Copy before(st);
            // Worked out for moving the chain between the session's current start and t, before
            // anything moves; the Copy comparison that follows shows the query changed nothing.
            const std::int64_t change = swap_cost_change(st, marks.kempe_chain, st.starts[s], t);
            before.expect_equal(st);
            const std::int64_t cost_before = cost(st);
            const std::size_t mark = st.log.size();
            swap_chain(st, marks.kempe_chain);
            ASSERT_EQ(cost(st) - cost_before, change) << "seed " << seed << " round " << round;
            ++swaps;
            // Half the swaps are undone and half are kept, and commit runs either way, so later
            // rounds see both kinds of history.
            if (round % 2 == 0) undo_to(st, mark);
            commit(st);
        }
    }
    // Guards against a run in which almost every round was skipped, which would test nothing.
    EXPECT_GT(swaps, 100);
}

TEST(State, CostIfPlacedIsTheCostAfterPlacing) {
    // Every free start of unplaced sessions in random timetables, some in the
    // middle of logged changes: the cost worked out beforehand is the cost
    // after placing, and the timetable is left as it was.
    int trials = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        RandomTimetable random(seed, 30);
        const Instance& in = random.in;
        State& st = random.st;
        Rng& rng = random.rng;
        // Odd seeds keep their thirty setup changes in the log, so queries are also made in the
        // middle of logged changes.
        if (seed % 2 == 0) commit(st);
        for (int x = 0; x < in.session_count(); ++x) {
            if (st.placed(x)) continue;
            for_each_cell(feasible_starts(st, x), [&](int c) {
                const Copy before(st);
                // This is the whole cost after placing, not a difference, so it is compared
                // directly with cost(st).
                const std::int64_t worked_out = cost_if_placed(st, x, c);
                before.expect_equal(st);
                const std::size_t mark = st.log.size();
                place(st, x, c);
                ASSERT_EQ(cost(st), worked_out) << "seed " << seed << " session " << x << " cell " << c;
                // Each cell is tried from the same timetable.
                undo_to(st, mark);
                ++trials;
            });
            // After each unplaced session the timetable shifts by one random change, which may
            // place or remove a different session.
            random_change(st, rng);
        }
    }
    EXPECT_GT(trials, 100);
}
