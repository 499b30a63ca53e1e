#include "solve/improve.hpp"

#include <algorithm>

#include "solve/pullout.hpp"

namespace solve {

namespace {

constexpr std::int32_t move_budget = 24;
constexpr int kempe_limit = 48;
constexpr std::uint64_t kempe_below = 0x99999999FFFFFFFFull;  // about 60 % of outputs
constexpr std::uint64_t deep_above = 0xE6666666FFFFFFFFull;   // about 10 % of outputs

int random_start(Rng& rng, Mask m) { return nth_cell(m, static_cast<int>(index_below(rng, popcount(m)))); }

// Puts an unplaced session at c whatever is there, then tries to settle
// everything it displaced; what cannot be settled stays out.
void displace_and_settle(State& st, int s, int c, Marks& marks) {
    std::vector<int>& removed = marks.sessions.take();
    conflicts(st, s, c, removed);
    for (int x : removed) remove(st, x);
    place(st, s, c);
    marks.in_chain[s] = 1;
    for (int x : removed) {
        std::int32_t budget = move_budget;
        settle(st, x, 1, marks, budget);
    }
    marks.in_chain[s] = 0;
    marks.sessions.give_back();
}

// The move for a placed single-period session is a Kempe swap for most outputs.
bool is_swap(const State& st, int s, std::uint64_t u) {
    return st.placed(s) && u <= kempe_below && st.in->session_length[s] == 1;
}

std::int64_t wrapped_sum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// One random move for s; false when there was none to carry out.
bool try_move(State& st, int s, std::uint64_t u, Rng& rng, Marks& marks) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    if (!st.placed(s)) {
        if (in.has_pullouts() && in.event_pull[e] != none) {
            const Mask site = site_starts(st, s);
            if (!site) return false;
            return place_pullout(st, s, random_start(rng, site), move_budget, 1, marks);
        }
        const Mask fixed_ok = static_starts(st, s);
        if (!fixed_ok) return false;
        const Mask free = feasible_starts(st, s);
        displace_and_settle(st, s, random_start(rng, free ? free : fixed_ok), marks);
        return true;
    }
    if (is_swap(st, s, u))
        return kempe(st, s, static_cast<int>(index_below(rng, static_cast<std::uint32_t>(st.cells))), marks,
                     kempe_limit);
    const Mask starts = static_starts(st, s) & ~bit(st.starts[s]);
    if (!starts) return false;
    const int c = random_start(rng, starts);
    std::int32_t budget = move_budget;
    return move_with_ejection(st, s, c, u > deep_above ? 1 : 0, marks, budget);
}

}  // namespace

std::uint64_t history_length_for(std::uint64_t improve_steps, std::uint64_t history_length) {
    if (history_length != 0) return history_length;
    return std::clamp<std::uint64_t>(improve_steps / 2000, 20, 300);
}

ImproveStats improve(State& st, Rng& rng, std::uint64_t improve_steps, std::uint64_t history_length,
                     Marks& marks) {
    const Instance& in = *st.in;
    const bool pullouts = in.has_pullouts();
    ImproveStats stats;
    std::vector<int> movable;
    for (int s = 0; s < in.session_count(); ++s)
        if (!is_fixed(in, s)) movable.push_back(s);
    const std::uint64_t h = history_length_for(improve_steps, history_length);
    stats.history_length = h;

    std::int64_t current = cost(st);
    std::int64_t best = current;
    stats.start_cost = current;
    // A history longer than the run is never read past its first pass, so
    // only the part the run reaches is kept.
    std::vector<std::int64_t> history(std::min(h, improve_steps), current);
    const std::uint64_t slots = history.size();
    std::vector<int> best_starts = st.starts;
    std::int64_t violations = pullouts ? pullout_violations(st) : 0;
    std::uint64_t i = 0;

    // Without pull-outs and adjacency rules a swap's cost change is worked
    // out before anything moves, and only an accepted swap is carried out.
    const bool swaps_by_change = costs_by_change(in);

    for (std::uint64_t step = 0; step < improve_steps; ++step) {
        const std::size_t mark = st.log.size();
        const int s = movable[index_below(rng, static_cast<std::uint32_t>(movable.size()))];
        const std::uint64_t u = next_output(rng);
        bool accept = false;
        std::int64_t now_cost = 0, now_violations = 0;
        if (swaps_by_change && is_swap(st, s, u)) {
            const int a = st.starts[s];
            const int t = static_cast<int>(index_below(rng, static_cast<std::uint32_t>(st.cells)));
            if (kempe_chain(st, s, t, marks, kempe_limit)) {
                ++stats.feasible_moves;
                now_cost = wrapped_sum(current, swap_cost_change(st, marks.kempe_chain, a, t));
                accept = now_cost <= current || now_cost <= history[i];
                if (accept) swap_chain(st, marks.kempe_chain);
            }
        } else if (try_move(st, s, u, rng, marks)) {
            now_violations = pullouts ? pullout_violations(st) : 0;
            if (now_violations <= violations) {
                ++stats.feasible_moves;
                now_cost = cost_with(st, now_violations);
                accept = now_cost <= current || now_cost <= history[i];
            }
        }
        if (accept) {
            commit(st);
            ++stats.accepted;
            current = now_cost;
            violations = now_violations;
            if (current < best) {
                best = current;
                best_starts = st.starts;
                ++stats.improved;
            }
        } else {
            undo_to(st, mark);
        }
        history[i] = current;
        i = i + 1 == slots ? 0 : i + 1;
    }
    stats.steps = improve_steps;
    if (current != best) restore(st, best_starts);
    stats.end_cost = cost(st);
    return stats;
}

}  // namespace solve
