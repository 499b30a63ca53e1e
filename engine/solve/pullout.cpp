/*
 * Moves lessons so that pull-out sessions can sit where every source is covered, and places those
 * sessions. cover_cell tries each allowed, non-fixed lesson that uses the source's resource: first
 * a Kempe swap into the cell, then a move with ejection to a start spanning it. It keeps a try
 * only if the target pair becomes covered, the objective strictly drops, and neither pull-out
 * violations nor unplaced periods rise; otherwise it rolls back to the log mark. place_pullout
 * covers all pairs of a start before placing, and the two drivers commit each success.
 */
#include "solve/pullout.hpp"

#include <algorithm>
#include <tuple>

namespace solve {

namespace {

// Limit handed to kempe when cover_cell tries swapping a one-period lesson into the target cell.
constexpr int kempe_limit = 48;

// Linear scan of the event's resource list for r.
bool uses(const Instance& in, int event, int r) {
    for (int x : in.event_resources[event])
        if (x == r) return true;
    return false;
}

}  // namespace

// With pull none this counts the pull-out violations of the whole timetable; otherwise only the
// uncovered pairs of one pull over cells start to start+length-1.
std::int64_t objective_value(const State& st, const Objective& o) {
    return o.pull == none ? pullout_violations(st) : pull_uncovered_at(st, o.pull, o.start, o.length);
}

bool cover_cell(State& st, int p, int k, int t, const Objective& objective, std::int32_t budget, int depth,
                Marks& marks) {
    const Instance& in = *st.in;
    const PullSource& src = in.pulls[p].sources[k];
    const int r = src.resource;
    // Baselines are taken once, before any move, so every try is measured against the state on
    // entry, not against earlier rolled-back tries.
    const std::int64_t obj0 = objective_value(st, objective);
    const std::int64_t pv0 = pullout_violations(st);
    const std::int64_t u0 = st.unplaced_periods;
    // A try counts only if the target pair is now covered, the objective strictly falls, and
    // neither pull-out violations nor unplaced periods grow.
    const auto better = [&] {
        return pull_covered(st, p, k, t) && objective_value(st, objective) < obj0 &&
               pullout_violations(st) <= pv0 && st.unplaced_periods <= u0;
    };
    for (int x = 0; x < in.session_count(); ++x) {
        const int e = in.session_event[x];
        // Only lessons the source allows, that are not fixed and that use the source's resource,
        // can cover this pair.
        if (!src.allowed[e] || is_fixed(in, x) || !uses(in, e, r)) continue;
        const int len = in.session_length[x];
        const std::size_t mark = st.log.size();
        // A placed one-period lesson can be swapped straight into t; a failed or unhelpful swap is
        // undone before moves are tried.
        if (len == 1 && st.placed(x)) {
            if (kempe(st, x, t, marks, kempe_limit) && better()) return true;
            undo_to(st, mark);
        }
        // Every start a from t-len+1 (clamped at 0) to t makes the session span t; e.g. len 3 and
        // t 5 try 3, 4 and 5.
        for (int a = std::max(0, t - len + 1); a <= t; ++a) {
            if (a == st.starts[x] || !has(static_starts(st, x), a)) continue;
            // Each move gets a fresh copy of the budget, because move_with_ejection may spend it.
            std::int32_t move_budget = budget;
            if (move_with_ejection(st, x, a, depth, marks, move_budget) && better()) return true;
            undo_to(st, mark);
        }
    }
    return false;
}

bool place_pullout(State& st, int s, int c, std::int32_t budget, int depth, Marks& marks) {
    const Instance& in = *st.in;
    const int p = in.event_pull[in.session_event[s]];
    // Rejects non-pull sessions, placed or fixed ones, out-of-range cells and starts outside the
    // site starts, before touching the log.
    if (p == none || st.placed(s) || is_fixed(in, s) || c < 0 || c >= st.cells || !has(site_starts(st, s), c))
        return false;
    const std::size_t mark = st.log.size();
    const std::int64_t pv0 = pullout_violations(st);
    const std::int64_t u0 = st.unplaced_periods;
    const int len = in.session_length[s];
    // Scoping the objective to s's own cells means a covering move must help this session at c,
    // not just the whole timetable.
    const Objective objective{p, c, len};
    const int sources = static_cast<int>(in.pulls[p].sources.size());
    const auto fail = [&] {
        undo_to(st, mark);
        return false;
    };
    // One failed pair undoes everything since mark. A later covering move may uncover an earlier
    // pair, so the count is checked again afterwards.
    for (int t = c; t < c + len; ++t)
        for (int k = 0; k < sources; ++k)
            if (!pull_covered(st, p, k, t) && !cover_cell(st, p, k, t, objective, budget, depth, marks))
                return fail();
    if (pull_uncovered_at(st, p, c, len) > 0) return fail();
    // Placing directly when c is free; otherwise ejection is tried with depth fixed at 2, whatever
    // depth was passed.
    if (has(feasible_starts(st, s), c)) {
        place(st, s, c);
    } else {
        std::int32_t move_budget = budget;
        if (!move_with_ejection(st, s, c, 2, marks, move_budget)) return fail();
    }
    // Placing s must not have unplaced anything else.
    if (st.starts[s] != c || pullout_violations(st) > pv0 || st.unplaced_periods > u0 - len) return fail();
    return true;
}

// Objective{} has pull none, so each covering move must lower the total pull-out violations. Every
// success is committed at once, so later cells work from the updated state.
void repair_pullouts(State& st, Marks& marks) {
    const Instance& in = *st.in;
    const Objective total{};
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p) {
        const int sources = static_cast<int>(in.pulls[p].sources.size());
        for (int y : in.event_sessions[in.pulls[p].event]) {
            const int c = st.starts[y];
            // An unplaced session has no cells to cover.
            if (c == none) continue;
            for (int t = c; t < c + in.session_length[y]; ++t)
                for (int k = 0; k < sources; ++k)
                    if (!pull_covered(st, p, k, t) && cover_cell(st, p, k, t, total, 300, 3, marks))
                        commit(st);
        }
    }
}

// Each unplaced, non-fixed session of every pull event is tried at its site starts in ranked order
// until place_pullout accepts one.
std::uint64_t place_unplaced_pullouts(State& st, Marks& marks) {
    const Instance& in = *st.in;
    std::uint64_t placed = 0;
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> candidates;  // (deficit, displaced, start)
    std::vector<int> in_way;
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p) {
        for (int s : in.event_sessions[in.pulls[p].event]) {
            if (st.placed(s) || is_fixed(in, s)) continue;
            const int len = in.session_length[s];
            candidates.clear();
            for_each_cell(site_starts(st, s), [&](int c) {
                conflicts(st, s, c, in_way);
                // Tuples sort by uncovered pairs, then by sessions in the way, then by earliest
                // start; e.g. (0,2,7) comes before (1,0,3).
                candidates.emplace_back(pull_uncovered_at(st, p, c, len),
                                        static_cast<std::int64_t>(in_way.size()), c);
            });
            std::sort(candidates.begin(), candidates.end());
            for (const auto& cand : candidates) {
                if (place_pullout(st, s, std::get<2>(cand), 300, 3, marks)) {
                    commit(st);
                    ++placed;
                    // Stops at the first success; if every start fails, place_pullout's own
                    // rollback leaves the state as it was.
                    break;
                }
            }
        }
    }
    return placed;
}

}  // namespace solve
