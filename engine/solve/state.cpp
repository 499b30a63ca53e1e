#include "solve/state.hpp"

#include "solve/score.hpp"

namespace solve {

State empty_state(const Instance& in) {
    State st;
    st.in = &in;
    st.cells = in.cell_count;
    st.all_cells = in.cell_count > 0 ? span(0, in.cell_count) : Mask(0);
    for (int len : in.day_length)
        if (len != 0) ++st.usable_days;
    const auto resources = in.resource_ids.size();
    const auto events = in.event_ids.size();
    const auto groups = in.group_names.size();
    st.unplaced_periods = in.total_periods;
    st.starts.assign(in.session_event.size(), none);
    st.occupancy.assign(resources * static_cast<std::size_t>(st.cells), none);
    st.free_cells = in.resource_availability;
    st.static_cells = in.resource_availability;
    st.resource_cost.assign(resources, 0);
    st.event_cost.assign(events, 0);
    st.group_cost.assign(groups, 0);
    st.group_load.assign(groups * in.day_ids.size(), 0);
    st.dirty_resources.flag.assign(resources, 0);
    st.dirty_events.flag.assign(events, 0);
    st.dirty_groups.flag.assign(groups, 0);
    return st;
}

void apply(State& st, int s, int c, bool place) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    const int len = in.session_length[s];
    const int day = in.cell_day[c];
    const Mask cells = span(c, len);
    const int who = place ? s : none;
    const std::int64_t load = place ? len : -len;
    const std::size_t days = in.day_ids.size();
    for (int r : in.event_resources[e]) {
        int* row = st.occupancy.data() + static_cast<std::size_t>(r) * st.cells;
        for (int t = c; t < c + len; ++t) row[t] = who;
        if (place)
            st.free_cells[r] &= ~cells;
        else
            st.free_cells[r] |= cells;
        st.dirty_resources.mark(r);
        const int g = in.resource_group[r];
        if (g != none) {
            st.group_load[static_cast<std::size_t>(g) * days + day] += load;
            st.dirty_groups.mark(g);
        }
    }
    st.dirty_events.mark(e);
    st.starts[s] = place ? c : none;
    st.unplaced_periods -= load;
}

void place(State& st, int s, int c) {
    apply(st, s, c, true);
    st.log.push_back({s, c, true});
}

void remove(State& st, int s) {
    const int c = st.starts[s];
    apply(st, s, c, false);
    st.log.push_back({s, c, false});
}

void undo_to(State& st, std::size_t mark) {
    while (st.log.size() > mark) {
        const UndoEntry u = st.log.back();
        st.log.pop_back();
        apply(st, u.session, u.start, !u.placed);
    }
}

void restore(State& st, const std::vector<int>& snapshot) {
    const int n = st.in->session_count();
    for (int s = 0; s < n; ++s)
        if (st.starts[s] != none && st.starts[s] != snapshot[s]) apply(st, s, st.starts[s], false);
    for (int s = 0; s < n; ++s)
        if (st.starts[s] == none && snapshot[s] != none) apply(st, s, snapshot[s], true);
    st.log.clear();
}

std::int64_t base_cost(State& st) {
    const Instance& in = *st.in;
    auto& dr = st.dirty_resources;
    while (!dr.items.empty()) {
        const int r = dr.items.back();
        dr.items.pop_back();
        dr.flag[r] = 0;
        // A room has no soft rules of its own.
        const std::int64_t v =
            in.resource_kinds[r] == Kind::Room ? 0 : weigh(in, resource_metrics(in, r, st.row(r)));
        st.soft_total += v - st.resource_cost[r];
        st.resource_cost[r] = v;
    }
    auto& dg = st.dirty_groups;
    const std::size_t days = in.day_ids.size();
    while (!dg.items.empty()) {
        const int g = dg.items.back();
        dg.items.pop_back();
        dg.flag[g] = 0;
        const std::int64_t v =
            in.weights.group_day_balance *
            spread_excess(st.group_load.data() + static_cast<std::size_t>(g) * days, static_cast<int>(days),
                          st.usable_days);
        st.soft_total += v - st.group_cost[g];
        st.group_cost[g] = v;
    }
    auto& de = st.dirty_events;
    while (!de.items.empty()) {
        const int e = de.items.back();
        de.items.pop_back();
        de.flag[e] = 0;
        const std::int64_t v = weigh(in, event_metrics(in, e, st.starts.data()));
        st.soft_total += v - st.event_cost[e];
        st.event_cost[e] = v;
    }
    return st.soft_total + in.weights.unplaced * st.unplaced_periods;
}

std::int64_t cost(State& st) {
    std::int64_t total = base_cost(st);
    if (st.in->has_pullouts()) total += pullout_penalty * pullout_violations(st);
    return total;
}

Mask free_common(const State& st, int event) {
    Mask m = st.all_cells;
    for (int r : st.in->event_resources[event]) m &= st.free_cells[r];
    return m;
}

Mask static_common(const State& st, int event) {
    Mask m = st.all_cells;
    for (int r : st.in->event_resources[event]) m &= st.static_cells[r];
    return m;
}

Mask feasible_starts(const State& st, int s) {
    const Instance& in = *st.in;
    Mask m = free_common(st, in.session_event[s]);
    if (in.has_pullouts()) m &= pull_ok_cells(st, s, false);
    return run_starts(in, m, in.session_length[s]);
}

Mask static_starts(const State& st, int s) {
    const Instance& in = *st.in;
    Mask m = static_common(st, in.session_event[s]);
    if (in.has_pullouts()) m &= pull_ok_cells(st, s, true);
    return run_starts(in, m, in.session_length[s]);
}

Mask site_starts(const State& st, int s) {
    const Instance& in = *st.in;
    return run_starts(in, static_common(st, in.session_event[s]), in.session_length[s]);
}

static void append_once(std::vector<int>& out, int s) {
    for (int x : out)
        if (x == s) return;
    out.push_back(s);
}

void conflicts(const State& st, int s, int c, std::vector<int>& out) {
    const Instance& in = *st.in;
    out.clear();
    const int e = in.session_event[s];
    const int len = in.session_length[s];
    for (int r : in.event_resources[e]) {
        const int* row = st.row(r);
        for (int t = c; t < c + len; ++t)
            if (row[t] != none && row[t] != s) append_once(out, row[t]);
    }
    if (!in.has_pullouts()) return;
    const Mask cells = span(c, len);
    for (int p : in.blocking_pulls[e]) {
        for (int y : in.event_sessions[in.pulls[p].event]) {
            if (y == s || st.starts[y] == none || is_fixed(in, y)) continue;
            if (span(st.starts[y], in.session_length[y]) & cells) append_once(out, y);
        }
    }
}

bool pull_covered(const State& st, int p, int k, int t) {
    const Instance& in = *st.in;
    const PullSource& src = in.pulls[p].sources[k];
    const int y = st.occupant(src.resource, t);
    return y != none && src.allowed[in.session_event[y]];
}

std::int64_t pull_uncovered_at(const State& st, int p, int c, int length) {
    const int sources = static_cast<int>(st.in->pulls[p].sources.size());
    std::int64_t n = 0;
    for (int t = c; t < c + length; ++t)
        for (int k = 0; k < sources; ++k)
            if (!pull_covered(st, p, k, t)) ++n;
    return n;
}

std::int64_t pullout_violations(const State& st) {
    const Instance& in = *st.in;
    std::int64_t n = 0;
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p)
        for (int y : in.event_sessions[in.pulls[p].event])
            if (st.starts[y] != none) n += pull_uncovered_at(st, p, st.starts[y], in.session_length[y]);
    return n;
}

Mask pull_blocked_cells(const State& st, int event, bool static_only) {
    const Instance& in = *st.in;
    Mask m = 0;
    for (int p : in.blocking_pulls[event])
        for (int y : in.event_sessions[in.pulls[p].event])
            if (st.starts[y] != none && (!static_only || is_fixed(in, y)))
                m |= span(st.starts[y], in.session_length[y]);
    return m;
}

Mask pull_covered_cells(const State& st, int p) {
    const Instance& in = *st.in;
    Mask m = st.all_cells;
    for (const PullSource& src : in.pulls[p].sources) {
        const int r = src.resource;
        Mask covered = 0;
        // Only cells the source is busy in can be covered.
        for_each_cell(in.resource_availability[r] & ~st.free_cells[r], [&](int t) {
            if (src.allowed[in.session_event[st.occupant(r, t)]]) covered |= bit(t);
        });
        m &= covered;
    }
    return m;
}

Mask pull_ok_cells(const State& st, int s, bool static_only) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    Mask m = ~pull_blocked_cells(st, e, static_only);
    if (in.event_pull[e] != none) m &= pull_covered_cells(st, in.event_pull[e]);
    return m;
}

void drop_uncovered_pullouts(State& st) {
    const Instance& in = *st.in;
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p)
        for (int y : in.event_sessions[in.pulls[p].event])
            if (st.starts[y] != none && !is_fixed(in, y) &&
                pull_uncovered_at(st, p, st.starts[y], in.session_length[y]) > 0)
                remove(st, y);
}

} // namespace solve
