/*
 * Builds the first timetable in a State in three steps. initial_state places the fixed sessions
 * that fit, takes their cells out of each resource's static cells, and can re-place proposed
 * starts. construct then repeatedly picks the most constrained queued session. It places that
 * session at its cheapest free start, or evicts the lightest set of sessions in its way, and it
 * keeps the best snapshot by unplaced periods. push_remaining retries each unplaced, unfixed
 * session through move_with_ejection under a node budget. Each accepted change is followed by
 * commit, and a rejected try is rolled back to the log size taken before it.
 */
#include "solve/construct.hpp"

#include <algorithm>

namespace solve {

namespace {

// A session counts as a pull-out when its event's entry in event_pull is anything other than none.
bool is_pullout_session(const Instance& in, int s) { return in.event_pull[in.session_event[s]] != none; }

// Proposed starts are taken in this order: with pull-outs, the lessons they
// need to sit on come first.
std::vector<int> proposal_order(const Instance& in) {
    std::vector<int> order;
    const int n = in.session_count();
    // Without pull-outs this loop takes every proposed session in index order and the second loop
    // is skipped.
    for (int s = 0; s < n; ++s)
        if (in.proposed_start[s] != none && !(in.has_pullouts() && is_pullout_session(in, s)))
            order.push_back(s);
    if (in.has_pullouts())
        for (int s = 0; s < n; ++s)
            if (in.proposed_start[s] != none && is_pullout_session(in, s)) order.push_back(s);
    return order;
}

// The best placement construct has seen, judged by unplaced periods alone.
struct Snapshot {
    std::vector<int> starts;
    std::int64_t unplaced = 0;
};

// The queued session with the fewest free starts, then the most resource
// periods; the generator breaks the remaining ties.
std::size_t most_constrained(const State& st, const std::vector<int>& queue, Rng& rng) {
    const Instance& in = *st.in;
    std::size_t best = 0;
    int best_count = 0;
    std::int64_t best_weight = 0;
    std::uint32_t ties = 0;
    // Each queued session is scored by its count of feasible starts and by resources times length;
    // an event with 3 resources and a session length of 2 weighs 6.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int s = queue[i];
        const int count = popcount(feasible_starts(st, s));
        const std::int64_t weight =
            static_cast<std::int64_t>(in.event_resources[in.session_event[s]].size()) * in.session_length[s];
        // The tie counter falls back to 1 whenever a strictly better session appears, so
        // reservoir_takes sees how many equal candidates have been met. With free counts 3, 2, 2
        // and equal weights, index 1 replaces index 0, and index 2 is offered with a tie count of
        // 2.
        if (ties == 0 || count < best_count || (count == best_count && weight > best_weight)) {
            best = i;
            best_count = count;
            best_weight = weight;
            ties = 1;
        } else if (count == best_count && weight == best_weight) {
            if (reservoir_takes(rng, ++ties)) best = i;
        }
    }
    return best;
}

// The cheapest free start, ties broken by the generator.
int cheapest_free_start(State& st, int s, Mask starts, Rng& rng) {
    int best = none;
    std::int64_t best_cost = 0;
    std::uint32_t ties = 0;
    // Caches are refreshed once, before cost_if_placed scores every candidate cell.
    refresh_caches(st);
    for_each_cell(starts, [&](int c) {
        const std::int64_t v = cost_if_placed(st, s, c);
        if (ties == 0 || v < best_cost) {
            best = c;
            best_cost = v;
            ties = 1;
        } else if (v == best_cost) {
            if (reservoir_takes(rng, ++ties)) best = c;
        }
    });
    // Stays none only when `starts` is empty; construct calls this only with a nonzero mask.
    return best;
}

}  // namespace

StartState initial_state(const Instance& in, bool keep_placements) {
    StartState out{empty_state(in), 0};
    State& st = out.state;
    const int n = in.session_count();
    for (int s = 0; s < n; ++s) {
        // The fixed start is kept only when it is one of the run starts of the event's common free
        // cells for the session's length.
        const int c = in.fixed_start[s];
        if (c == none) continue;
        // A fixed lesson that clashes stays out; the precheck names the clash.
        if (has(run_starts(in, free_common(st, in.session_event[s]), in.session_length[s]), c))
            place(st, s, c);
    }
    // Cells leave static_cells only after every fixed session has been tried, and only for those
    // actually placed.
    for (int s = 0; s < n; ++s) {
        if (in.fixed_start[s] == none || !st.placed(s)) continue;
        const Mask cells = span(st.starts[s], in.session_length[s]);
        for (int r : in.event_resources[in.session_event[s]]) st.static_cells[r] &= ~cells;
    }
    if (keep_placements) {
        // Proposals are taken in proposal_order, so with pull-outs the lessons are in place before
        // pull-out sessions are checked against pull_ok_cells. Each proposal that is no longer a
        // run start of the remaining cells adds one to `dropped`.
        for (int s : proposal_order(in)) {
            Mask m = free_common(st, in.session_event[s]);
            if (in.has_pullouts()) m &= pull_ok_cells(st, s, false);
            if (has(run_starts(in, m, in.session_length[s]), in.proposed_start[s]))
                place(st, s, in.proposed_start[s]);
            else
                ++out.dropped;
        }
    }
    // Committing here leaves the log empty, as the header promises.
    commit(st);
    return out;
}

void construct(State& st, Rng& rng, std::uint64_t construct_steps, ConstructStats& stats) {
    const Instance& in = *st.in;
    const bool pullouts = in.has_pullouts();
    std::vector<int> queue;
    // Queued are the unplaced sessions with at least one static start, leaving out pull-out
    // sessions when the instance has pull-outs.
    for (int s = 0; s < in.session_count(); ++s)
        if (!st.placed(s) && !(pullouts && is_pullout_session(in, s)) && static_starts(st, s))
            queue.push_back(s);

    // The snapshot is taken before the early return, so an empty queue or a zero step budget
    // leaves the state as it was.
    Snapshot best{st.starts, st.unplaced_periods};
    if (construct_steps == 0 || queue.empty()) return;

    // Counts how often each session has been evicted; this raises its price in later eviction
    // choices.
    std::vector<std::uint32_t> bumps(in.session_count(), 0);
    std::vector<int> in_way, evict;
    while (true) {
        ++stats.steps;
        const std::size_t i = most_constrained(st, queue, rng);
        const int s = queue[i];
        // Removal swaps in the last entry; queue order does not matter because most_constrained
        // scans the whole queue.
        queue[i] = queue.back();
        queue.pop_back();

        if (const Mask free = feasible_starts(st, s)) {
            place(st, s, cheapest_free_start(st, s, free, rng));
        } else {
            // Evict from the start whose displaced sessions weigh least, where
            // a session's weight grows each time it has been evicted.
            int best_start = none;
            std::int64_t best_score = 0;
            std::uint32_t ties = 0;
            // Evicting one length-2 session that was already evicted once scores (1+1)*2 = 4.
            // Evicting two never-evicted length-1 sessions scores 1+1 = 2, so that second start
            // wins.
            for_each_cell(static_starts(st, s), [&](int c) {
                conflicts(st, s, c, in_way);
                std::int64_t score = 0;
                for (int x : in_way)
                    score += (static_cast<std::int64_t>(bumps[x]) + 1) * in.session_length[x];
                bool take = false;
                if (ties == 0 || score < best_score) {
                    take = true;
                    ties = 1;
                } else if (score == best_score) {
                    take = reservoir_takes(rng, ++ties);
                }
                if (take) {
                    best_start = c;
                    best_score = score;
                    // The chosen conflict list is copied because conflicts overwrites in_way for
                    // the next cell.
                    evict = in_way;
                }
            });
            // With no static start, s stays unplaced and is not queued again.
            if (best_start != none) {
                for (int x : evict) {
                    remove(st, x);
                    ++bumps[x];
                    ++stats.evictions;
                    // Evicted pull-out sessions are not queued again, matching the queue built
                    // above.
                    if (!(pullouts && is_pullout_session(in, x))) queue.push_back(x);
                }
                place(st, s, best_start);
            }
        }
        if (pullouts) drop_uncovered_pullouts(st);
        commit(st);
        // Only a strict drop in unplaced periods replaces the snapshot, so the earliest of equally
        // good states is kept.
        if (st.unplaced_periods < best.unplaced) {
            best.starts = st.starts;
            best.unplaced = st.unplaced_periods;
        }
        // stats.steps is not reset here, so steps counted by an earlier call also use up
        // construct_steps.
        if (queue.empty() || stats.steps >= construct_steps) break;
    }
    // A final state equal to the best is kept; only a worse one is rolled back to the snapshot.
    if (st.unplaced_periods > best.unplaced) restore(st, best.starts);
}

void push_remaining(State& st, Marks& marks, ConstructStats& stats) {
    const Instance& in = *st.in;
    // Each try may spend up to move_budget, while node_limit caps the total for the whole call. A
    // try that spends 120 of its 300 adds 121 nodes.
    constexpr std::int32_t move_budget = 300;
    constexpr std::uint64_t node_limit = 8000;
    std::uint64_t nodes = 0;
    std::vector<int> list;
    while (true) {
        list.clear();
        for (int s = 0; s < in.session_count(); ++s)
            if (!st.placed(s) && !is_fixed(in, s)) list.push_back(s);
        // Sessions are ordered longest first, then by more resources, then by lower index, which
        // makes the order total.
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            if (in.session_length[a] != in.session_length[b])
                return in.session_length[a] > in.session_length[b];
            const auto ra = in.event_resources[in.session_event[a]].size();
            const auto rb = in.event_resources[in.session_event[b]].size();
            if (ra != rb) return ra > rb;
            return a < b;
        });
        bool placed_any = false;
        for (int s : list) {
            const Mask starts = static_starts(st, s);
            // Cells are tried in ascending order, and the first accepted move ends the search for
            // this session.
            for (int c = 0; c < st.cells; ++c) {
                if (!has(starts, c)) continue;
                // The limit is checked before a try, so returning here leaves the state at its
                // last commit.
                if (nodes >= node_limit) return;
                const std::size_t mark = st.log.size();
                // With pull-outs, a move is accepted only if pullout_violations does not rise
                // above the count taken before it.
                const std::int64_t pv = in.has_pullouts() ? pullout_violations(st) : 0;
                std::int32_t budget = move_budget;
                const bool ok = move_with_ejection(st, s, c, 3, marks, budget) &&
                                (!in.has_pullouts() || pullout_violations(st) <= pv);
                nodes += static_cast<std::uint64_t>(move_budget - budget) + 1;
                if (ok) {
                    commit(st);
                    ++stats.pushed;
                    placed_any = true;
                    break;
                }
                undo_to(st, mark);
            }
        }
        // Each round rebuilds the list from the current state; a round that places nothing ends
        // the call.
        if (!placed_any) return;
    }
}

}  // namespace solve
