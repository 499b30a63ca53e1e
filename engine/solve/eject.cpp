/*
 * Provides two kinds of forced move. move_with_ejection puts a session at a chosen cell, evicts
 * what conflicts, and hands each evicted session to settle. settle takes a free start if there is
 * one. Otherwise, while depth and the shared budget last, it evicts again at one of its four least
 * disruptive starts, rolling back through the state's log when a try fails. kempe_chain collects
 * the single-period sessions that must trade places between two cells, and swap_chain carries out
 * the trade.
 */
#include "solve/eject.hpp"

#include <algorithm>

namespace solve {

namespace {

// Hands a pooled list back when the scope ends.
template <class T>
struct Borrowed {
    // The destructor returns the list on every exit path. Scopes end in reverse order, which
    // matches the pool's last-taken, first-returned count.
    ListPool<T>& pool;
    std::vector<T>& list;
    explicit Borrowed(ListPool<T>& p) : pool(p), list(p.take()) {}
    ~Borrowed() { pool.give_back(); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
};

// Stops at the first session that cannot be settled; the sessions after it stay removed.
bool settle_all(State& st, const std::vector<int>& removed, int depth, Marks& marks, std::int32_t& budget) {
    for (int x : removed)
        if (!settle(st, x, depth, marks, budget)) return false;
    return true;
}

// Places x at the cheapest of its free starts, the lowest cell on a tie.
void place_cheapest(State& st, int x, Mask starts) {
    // A single start (starts & (starts − 1) is zero) is taken without costing. Otherwise the
    // strict comparison over ascending cells keeps the lowest cell on a tie.
    int best = lowest(starts);
    if (starts & (starts - 1)) {
        std::int64_t best_cost = 0;
        best = none;
        refresh_caches(st);
        for_each_cell(starts, [&](int c) {
            const std::int64_t v = cost_if_placed(st, x, c);
            if (best == none || v < best_cost) {
                best = c;
                best_cost = v;
            }
        });
    }
    place(st, x, best);
}

}  // namespace

bool move_with_ejection(State& st, int s, int c, int depth, Marks& marks, std::int32_t& budget) {
    const Instance& in = *st.in;
    // Checks are made before anything changes. s is lifted first so that its own cells do not
    // count as conflicts.
    if (is_fixed(in, s) || c < 0 || c >= st.cells || !has(static_starts(st, s), c)) return false;
    if (st.placed(s)) remove(st, s);
    Borrowed<int> removed(marks.sessions);
    conflicts(st, s, c, removed.list);
    for (int x : removed.list) remove(st, x);
    place(st, s, c);
    // The flag stops any settle below from evicting s.
    marks.in_chain[s] = 1;
    const bool ok = settle_all(st, removed.list, depth, marks, budget);
    marks.in_chain[s] = 0;
    return ok;
}

bool settle(State& st, int x, int depth, Marks& marks, std::int32_t& budget) {
    // An exhausted budget fails without spending. With 24 nodes, at most 24 settle calls run in
    // the whole move.
    if (budget == 0) return false;
    --budget;
    const Instance& in = *st.in;
    if (const Mask free = feasible_starts(st, x)) {
        place_cheapest(st, x, free);
        return true;
    }
    if (depth == 0) return false;

    Borrowed<ScoredStart> candidates(marks.candidates);
    {
        Borrowed<int> in_way(marks.sessions);
        for_each_cell(static_starts(st, x), [&](int c) {
            conflicts(st, x, c, in_way.list);
            std::int64_t score = 0;
            for (int y : in_way.list) {
                // Starts that would evict a chain member are skipped. The score is the total
                // evicted length, so one 2-period session ties with two single periods, and the
                // lower cell goes first.
                if (marks.in_chain[y]) return;
                score += in.session_length[y];
            }
            candidates.list.push_back({score, c});
        });
    }
    auto& list = candidates.list;
    if (list.empty()) return false;
    std::sort(list.begin(), list.end(), [](const ScoredStart& a, const ScoredStart& b) {
        return a.score != b.score ? a.score < b.score : a.start < b.start;
    });
    if (list.size() > 4) list.resize(4);

    Borrowed<int> removed(marks.sessions);
    for (const ScoredStart& cand : list) {
        // Undoing to the logged mark on failure lets each candidate start from the same state.
        const std::size_t mark = st.log.size();
        conflicts(st, x, cand.start, removed.list);
        for (int y : removed.list) remove(st, y);
        place(st, x, cand.start);
        marks.in_chain[x] = 1;
        const bool ok = settle_all(st, removed.list, depth - 1, marks, budget);
        marks.in_chain[x] = 0;
        if (ok) return true;
        undo_to(st, mark);
    }
    return false;
}

bool kempe_chain(State& st, int s, int t, Marks& marks, int limit) {
    const Instance& in = *st.in;
    const int a = st.starts[s];
    // Refuses an unplaced s, a cell outside the week, or t equal to s's own cell. Flags are
    // cleared at the end even on failure.
    if (a == none || a == t || t < 0 || t >= st.cells) return false;
    auto& chain = marks.kempe_chain;
    chain.clear();
    chain.push_back({s, t});
    marks.kempe[s] = 1;
    bool ok = true;
    // The chain grows while it is walked: every session in a target cell on
    // one of the resources must go to the other cell.
    for (std::size_t i = 0; ok && i < chain.size(); ++i) {
        const auto [x, target] = chain[i];
        const int e = in.session_event[x];
        if (is_fixed(in, x) || in.session_length[x] != 1) {
            ok = false;
            break;
        }
        if (in.has_pullouts() &&
            (in.event_pull[e] != none || has(pull_blocked_cells(st, e, false), target))) {
            ok = false;
            break;
        }
        for (int r : in.event_resources[e]) {
            if (!has(in.resource_availability[r], target)) {
                ok = false;
                break;
            }
            const int y = st.occupant(r, target);
            if (y != none && !marks.kempe[y]) {
                marks.kempe[y] = 1;
                // Sessions found at t go to s's cell a, and those at a go to t.
                chain.push_back({y, target == t ? a : t});
                if (static_cast<int>(chain.size()) > limit) {
                    ok = false;
                    break;
                }
            }
        }
    }
    for (const auto& entry : chain) marks.kempe[entry.first] = 0;
    return ok;
}

void swap_chain(State& st, const std::vector<std::pair<int, int>>& chain) {
    for (const auto& entry : chain) remove(st, entry.first);
    for (const auto& entry : chain) place(st, entry.first, entry.second);
}

bool kempe(State& st, int s, int t, Marks& marks, int limit) {
    if (!kempe_chain(st, s, t, marks, limit)) return false;
    swap_chain(st, marks.kempe_chain);
    return true;
}

}  // namespace solve
