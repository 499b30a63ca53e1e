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
    st.class_days.resize(resources);
    for (std::size_t r = 0; r < resources; ++r) {
        if (in.resource_kinds[r] != Kind::Class) continue;
        st.class_days[r].rows.assign(static_cast<std::size_t>(st.cells), none);
        st.class_days[r].same_day.assign(in.day_ids.size(), 0);
    }
    st.dirty_resources.flag.assign(resources, 0);
    st.dirty_events.flag.assign(events, 0);
    st.dirty_groups.flag.assign(groups, 0);
    return st;
}

namespace {

// Weights are the user's own 64-bit numbers: sums and products wrap, as in
// the score report, instead of overflowing.
std::uint64_t bits_of(std::int64_t v) { return static_cast<std::uint64_t>(v); }
std::int64_t wrapped(std::uint64_t v) { return static_cast<std::int64_t>(v); }

void mark_resource(State& st, int r) {
    if (st.dirty_resources.flag[r]) return;
    st.dirty_resources.mark(r);
    st.cache_log.push_back({CacheChange::Resource, false, r, 0});
}

void mark_group(State& st, int g) {
    if (st.dirty_groups.flag[g]) return;
    st.dirty_groups.mark(g);
    st.cache_log.push_back({CacheChange::Group, false, g, 0});
}

void mark_event(State& st, int e) {
    if (st.dirty_events.flag[e]) return;
    st.dirty_events.mark(e);
    st.cache_log.push_back({CacheChange::Event, false, e, 0});
}

// Stores a freshly measured cost. Only a change that an undo may take back
// needs the old value.
void store_cost(State& st, CacheChange::What what, int item, std::vector<std::int64_t>& costs,
                std::int64_t v) {
    if (!st.log.empty()) st.cache_log.push_back({what, true, item, costs[item]});
    st.soft_total = wrapped(bits_of(st.soft_total) + bits_of(v) - bits_of(costs[item]));
    costs[item] = v;
}

DirtyList& dirty_list(State& st, CacheChange::What what) {
    return what == CacheChange::Resource ? st.dirty_resources
           : what == CacheChange::Group  ? st.dirty_groups
                                         : st.dirty_events;
}

std::vector<std::int64_t>& costs_of(State& st, CacheChange::What what) {
    return what == CacheChange::Resource ? st.resource_cost
           : what == CacheChange::Group  ? st.group_cost
                                         : st.event_cost;
}

// Takes back the cache log down to `size`: marking is undone by unlisting the
// item (it is the last listed), a recomputation by restoring the old cost and
// listing the item again.
void rewind_caches(State& st, std::size_t size) {
    while (st.cache_log.size() > size) {
        const CacheChange ch = st.cache_log.back();
        st.cache_log.pop_back();
        DirtyList& list = dirty_list(st, ch.what);
        if (ch.computed) {
            std::vector<std::int64_t>& costs = costs_of(st, ch.what);
            st.soft_total = wrapped(bits_of(st.soft_total) + bits_of(ch.old_cost) - bits_of(costs[ch.item]));
            costs[ch.item] = ch.old_cost;
            list.flag[ch.item] = 1;
            list.items.push_back(ch.item);
        } else {
            list.flag[ch.item] = 0;
            list.items.pop_back();
        }
    }
}

}  // namespace

void apply(State& st, int s, int c, bool place) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    const int len = in.session_length[s];
    const Mask cells = span(c, len);
    const Mask keep = place ? ~cells : ~Mask(0);
    const Mask add = place ? Mask(0) : cells;
    const int who = place ? s : none;
    const std::int64_t load = place ? len : -len;
    const std::size_t days = in.day_ids.size();
    const std::size_t stride = static_cast<std::size_t>(st.cells);
    const std::vector<int>& resources = in.event_resources[e];
    const int* const group = in.resource_group.data();
    // Offsets only into tables that exist: without resources or groups they
    // are empty, and an offset from their null data is undefined.
    int* const occupancy = st.occupancy.empty() ? nullptr : st.occupancy.data() + c;
    Mask* const free = st.free_cells.data();
    std::int64_t* const loads = st.group_load.empty() ? nullptr : st.group_load.data() + in.cell_day[c];
    for (int r : resources) {
        int* row = occupancy + static_cast<std::size_t>(r) * stride;
        for (int i = 0; i < len; ++i) row[i] = who;
        free[r] = (free[r] & keep) | add;
        if (group[r] != none) loads[static_cast<std::size_t>(group[r]) * days] += load;
    }
    st.starts[s] = place ? c : none;
    st.unplaced_periods -= load;
    if (!st.mark_stale) return;
    for (int r : resources) {
        // A room has no soft rules of its own: its cost stays 0.
        if (in.resource_kinds[r] != Kind::Room) mark_resource(st, r);
        if (group[r] != none) mark_group(st, group[r]);
    }
    mark_event(st, e);
}

void place(State& st, int s, int c) {
    const auto caches = static_cast<std::uint32_t>(st.cache_log.size());
    apply(st, s, c, true);
    st.log.push_back({s, c, true, caches});
}

void remove(State& st, int s) {
    const int c = st.starts[s];
    const auto caches = static_cast<std::uint32_t>(st.cache_log.size());
    apply(st, s, c, false);
    st.log.push_back({s, c, false, caches});
}

void undo_to(State& st, std::size_t mark) {
    if (st.log.size() <= mark) return;
    const std::size_t caches = st.log[mark].caches;
    st.mark_stale = false;
    while (st.log.size() > mark) {
        const UndoEntry u = st.log.back();
        st.log.pop_back();
        apply(st, u.session, u.start, !u.placed);
    }
    st.mark_stale = true;
    rewind_caches(st, caches);
}

void commit(State& st) {
    st.log.clear();
    st.cache_log.clear();
}

void restore(State& st, const std::vector<int>& snapshot) {
    const int n = st.in->session_count();
    for (int s = 0; s < n; ++s)
        if (st.starts[s] != none && st.starts[s] != snapshot[s]) apply(st, s, st.starts[s], false);
    for (int s = 0; s < n; ++s)
        if (st.starts[s] == none && snapshot[s] != none) apply(st, s, snapshot[s], true);
    commit(st);
}

void refresh_caches(State& st) {
    const Instance& in = *st.in;
    auto& dr = st.dirty_resources;
    while (!dr.items.empty()) {
        const int r = dr.items.back();
        dr.items.pop_back();
        dr.flag[r] = 0;
        const Mask busy = in.resource_availability[r] & ~st.free_cells[r];
        const std::int64_t v = resource_cost(in, r, st.row(r), busy, &st.class_days[r]);
        store_cost(st, CacheChange::Resource, r, st.resource_cost, v);
    }
    auto& dg = st.dirty_groups;
    const std::size_t days = in.day_ids.size();
    while (!dg.items.empty()) {
        const int g = dg.items.back();
        dg.items.pop_back();
        dg.flag[g] = 0;
        const std::int64_t v =
            wrapped(bits_of(in.weights.group_day_balance) *
                    bits_of(spread_excess(st.group_load.data() + static_cast<std::size_t>(g) * days,
                                          static_cast<int>(days), st.usable_days)));
        store_cost(st, CacheChange::Group, g, st.group_cost, v);
    }
    auto& de = st.dirty_events;
    while (!de.items.empty()) {
        const int e = de.items.back();
        de.items.pop_back();
        de.flag[e] = 0;
        const std::int64_t v = event_cost(in, e, st.starts.data());
        store_cost(st, CacheChange::Event, e, st.event_cost, v);
    }
}

std::int64_t base_cost(State& st) {
    const Instance& in = *st.in;
    refresh_caches(st);
    return wrapped(bits_of(st.soft_total) + bits_of(in.weights.unplaced) * bits_of(st.unplaced_periods));
}

std::int64_t cost_with(State& st, std::int64_t violations) {
    return wrapped(bits_of(base_cost(st)) + bits_of(pullout_penalty) * bits_of(violations));
}

std::int64_t cost(State& st) { return cost_with(st, st.in->has_pullouts() ? pullout_violations(st) : 0); }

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

}  // namespace solve
