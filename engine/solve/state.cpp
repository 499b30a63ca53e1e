/*
 * Holds the search's mutable timetable: per-resource occupancy rows, free-cell masks, event
 * tallies, group day loads, and cached soft costs summed in soft_total. apply changes all of these
 * for one session. place and remove wrap it with undo entries that record the cache log size, so
 * undo_to can replay moves backwards and rewind_caches can restore costs. Costs are recomputed
 * lazily from dirty lists by refresh_caches. cost_if_placed and swap_cost_change estimate a move
 * without making it. The pull-out helpers work out which cells a session may use.
 */
#include "solve/state.hpp"

#include "solve/score.hpp"

namespace solve {

namespace {

// Gives each (class, subject) pair that an event not allowed several a day
// brings together its own run of day counters.
void number_subject_days(State& st) {
    const Instance& in = *st.in;
    const std::size_t days = in.day_ids.size();
    std::vector<std::vector<std::pair<int, int>>> uses(in.resource_ids.size());  // (event, position)
    st.subject_days.resize(in.event_ids.size());
    for (std::size_t e = 0; e < in.event_ids.size(); ++e) {
        const std::vector<int>& resources = in.event_resources[e];
        st.subject_days[e].assign(resources.size(), none);
        if (in.event_allows_same_day[e]) continue;
        for (std::size_t i = 0; i < resources.size(); ++i)
            if (in.resource_kinds[resources[i]] == Kind::Class) uses[resources[i]].emplace_back(e, i);
    }
    std::vector<int> slot_of_subject(static_cast<std::size_t>(in.subject_count), none);
    std::size_t slots = 0;
    // Every distinct subject among one class's no-repeat events gets a block of `days` counters,
    // shared by that class's events of the subject. The table is cleared after each class, so
    // another class gets new blocks. Example: with 5 days, class A's subjects X and Y get offsets
    // 0 and 5, and class B's X gets 10.
    for (const auto& list : uses) {
        for (const auto& [e, i] : list) {
            int& slot = slot_of_subject[in.event_subject[e]];
            if (slot == none) slot = static_cast<int>(slots++ * days);
            st.subject_days[e][i] = slot;
        }
        for (const auto& [e, i] : list) slot_of_subject[in.event_subject[e]] = none;
    }
    // A counter is addressed as offset plus day index, so the table holds slots × days counters.
    st.subject_day_sessions.assign(slots * days, 0);
}

}  // namespace

State empty_state(const Instance& in) {
    State st;
    st.in = &in;
    st.cells = in.cell_count;
    // With no cells, the mask of all cells is 0.
    st.all_cells = in.cell_count > 0 ? span(0, in.cell_count) : Mask(0);
    // usable_days counts days with a nonzero length; it is the n over which group loads are judged
    // for balance.
    for (int len : in.day_length)
        if (len != 0) ++st.usable_days;
    const auto resources = in.resource_ids.size();
    const auto events = in.event_ids.size();
    const auto groups = in.group_names.size();
    // Everything starts unplaced: every start is none and all required periods count as unplaced.
    st.unplaced_periods = in.total_periods;
    st.starts.assign(in.session_event.size(), none);
    st.occupancy.assign(resources * static_cast<std::size_t>(st.cells), none);
    st.free_cells = in.resource_availability;
    st.static_cells = in.resource_availability;
    st.resource_cost.assign(resources, 0);
    st.event_cost.assign(events, 0);
    st.event_tally.assign(events, {});
    st.group_cost.assign(groups, 0);
    st.group_load.assign(groups * in.day_ids.size(), 0);
    st.measured.resize(resources);
    // Rooms get no measured days because they carry no soft cost. Other resources start with every
    // cell stale, so their first measuring covers the whole week.
    for (std::size_t r = 0; r < resources; ++r) {
        if (in.resource_kinds[r] == Kind::Room) continue;
        MeasuredDays& m = st.measured[r];
        m.stale = st.all_cells;
        m.holes.assign(in.day_ids.size(), 0);
        m.overlong.assign(in.day_ids.size(), 0);
        m.load.assign(in.day_ids.size(), 0);
    }
    number_subject_days(st);
    st.resource_seen.assign(resources, 0);
    st.repeat_change.assign(resources, {});
    st.group_seen.assign(groups, 0);
    st.event_tally_at.assign(events, none);
    st.dirty_resources.flag.assign(resources, 0);
    st.dirty_events.flag.assign(events, 0);
    st.dirty_groups.flag.assign(groups, 0);
    return st;
}

namespace {

// Weights are the user's own 64-bit numbers: sums and products wrap, as in
// the score report, instead of overflowing.
std::uint64_t bits_of(std::int64_t v) { return static_cast<std::uint64_t>(v); }
// The signed/unsigned casts make sums and products wrap modulo 2^64 instead of overflowing.
std::int64_t wrapped(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// A resource is logged only when it first becomes dirty, so each log entry matches one push onto
// the dirty list.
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
    // The old cost is logged only while the undo log is non-empty, that is, while an undo_to can
    // still reach this change; after commit nothing is rewound. soft_total moves by the
    // difference: old 7 and new 10 add 3.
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
    // Entries are undone newest first. Because refresh pops an item before storing its cost,
    // undoing a store relists it as dirty, matching the state before that refresh.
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

// A session of the class `days` belongs to arrives at (or leaves) its day:
// `n` counts the sessions of its subject there, and a second one is a repeat.
void count_subject_day(MeasuredDays& days, std::uint8_t& n, bool place) {
    // Example: placing into n 0 counts no repeat and makes n 1, and a second placing counts one.
    // Removing from n 2 leaves 1 and takes a repeat away; removing from 1 takes none.
    if (place)
        days.same_day += n++ > 0;
    else
        days.same_day -= --n > 0;
}

}  // namespace

// Places or removes session s at start c with no feasibility checks, updating occupancy, free
// masks, same-day counts, group loads, tallies and unplaced periods. mark_stale is false only
// inside undo_to, where rewind_caches restores the dirty lists itself.
void apply(State& st, int s, int c, bool place) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    const int len = in.session_length[s];
    const Mask cells = span(c, len);
    const int who = place ? s : none;
    const std::int64_t load = place ? len : -len;
    const bool mark = st.mark_stale;
    const std::size_t days = in.day_ids.size();
    const std::size_t stride = static_cast<std::size_t>(st.cells);
    const std::vector<int>& resources = in.event_resources[e];
    const int* const group = in.resource_group.data();
    const Kind* const kind = in.resource_kinds.data();
    // Offsets only into tables that exist: without resources or groups they
    // are empty, and an offset from their null data is undefined.
    int* const occupancy = st.occupancy.empty() ? nullptr : st.occupancy.data() + c;
    Mask* const free = st.free_cells.data();
    std::int64_t* const loads = st.group_load.empty() ? nullptr : st.group_load.data() + in.cell_day[c];
    MeasuredDays* const measured = st.measured.data();
    const int* const subject_days = st.subject_days[e].data();
    const int day = in.cell_day[c];
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const int r = resources[i];
        // A resource's row is stride cells long, and occupancy already points at cell c, so row[k]
        // is cell c+k.
        int* const row = occupancy + static_cast<std::size_t>(r) * stride;
        row[0] = who;
        for (int k = 1; k < len; ++k) row[k] = who;
        // The cells were free before a placing and busy before a removal.
        free[r] ^= cells;
        // A room has no soft rules of its own: its cost stays 0.
        if (kind[r] != Kind::Room) {
            MeasuredDays& m = measured[r];
            // Undoing changes cells too: their days are measured again when next asked.
            m.stale |= cells;
            // A session repeats its day's subject when another of it is there already.
            if (subject_days[i] != none)
                count_subject_day(m, st.subject_day_sessions[subject_days[i] + day], place);
            if (mark) mark_resource(st, r);
        }
        if (group[r] != none) {
            // loads already points at the session's day, so group g's counter for that day is at g
            // × days. Example: 5 days, group 2, day 3 gives index 13.
            loads[static_cast<std::size_t>(group[r]) * days] += load;
            if (mark) mark_group(st, group[r]);
        }
    }
    tally_session(in, st.event_tally[e], s, c, place ? 1 : -1);
    st.starts[s] = place ? c : none;
    // load is negative on removal, so unplaced periods grow back by the session's length.
    st.unplaced_periods -= load;
    if (mark) mark_event(st, e);
}

// The cache log size is taken before apply, so undoing this entry also rewinds the marks apply
// adds.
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

// Undoes every logged move after `mark`, newest first, then rewinds the cache log to the size
// recorded by the earliest undone entry. A mark at or beyond the log's end changes nothing.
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

// After commit, no undo_to can take back earlier moves or cached costs.
void commit(State& st) {
    st.log.clear();
    st.cache_log.clear();
}

// Sessions whose start differs from the snapshot are removed first, so their cells are free before
// any snapshot placement needs them. Sessions already at their snapshot start are not touched.
// apply is called directly, so nothing is logged.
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
        // Busy cells are the available cells that are not free.
        const Mask busy = in.resource_availability[r] & ~st.free_cells[r];
        const std::int64_t v = resource_cost(in, r, st.row(r), busy, st.measured[r]);
        store_cost(st, CacheChange::Resource, r, st.resource_cost, v);
    }
    auto& dg = st.dirty_groups;
    const std::size_t days = in.day_ids.size();
    while (!dg.items.empty()) {
        const int g = dg.items.back();
        dg.items.pop_back();
        dg.flag[g] = 0;
        // Example: weight 2, loads 3 and 1 over 2 usable days: squares 10, least possible 8 (2 and
        // 2), excess 2, cost 4.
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
        store_cost(st, CacheChange::Event, e, st.event_cost, event_cost(in, st.event_tally[e]));
    }
}

std::int64_t base_cost(State& st) {
    const Instance& in = *st.in;
    refresh_caches(st);
    // The unplaced term is recomputed each time rather than cached, since unplaced_periods changes
    // with every move.
    return wrapped(bits_of(st.soft_total) + bits_of(in.weights.unplaced) * bits_of(st.unplaced_periods));
}

std::int64_t cost_with(State& st, std::int64_t violations) {
    return wrapped(bits_of(base_cost(st)) + bits_of(pullout_penalty) * bits_of(violations));
}

// Pull-out violations are counted only when the instance has pull-outs.
std::int64_t cost(State& st) { return cost_with(st, st.in->has_pullouts() ? pullout_violations(st) : 0); }

namespace {

// Moves group g's load on day d by `periods` for a cost change worked out
// beforehand, remembering it.
void shift_load(State& st, int g, int d, std::int64_t periods) {
    // The shift is recorded so shifted_groups_change can take it back; group_seen lists each group
    // once.
    st.group_load[static_cast<std::size_t>(g) * st.in->day_ids.size() + d] += periods;
    st.load_shifts.push_back({g, d, periods});
    if (st.group_seen[g]) return;
    st.group_seen[g] = 1;
    st.groups_seen.push_back(g);
}

// The cost change of every group whose load was shifted; the loads are then
// put back.
std::uint64_t shifted_groups_change(State& st) {
    const Instance& in = *st.in;
    const std::size_t days = in.day_ids.size();
    std::uint64_t change = 0;
    // Each shifted group's new weighted excess minus its cached cost; the cache must be fresh, as
    // the callers refresh first.
    for (int g : st.groups_seen) {
        st.group_seen[g] = 0;
        const std::int64_t* loads = st.group_load.data() + static_cast<std::size_t>(g) * days;
        change += bits_of(in.weights.group_day_balance) *
                      bits_of(spread_excess(loads, static_cast<int>(days), st.usable_days)) -
                  bits_of(st.group_cost[g]);
    }
    for (const LoadShift& shift : st.load_shifts)
        st.group_load[static_cast<std::size_t>(shift.group) * days + shift.day] -= shift.periods;
    st.groups_seen.clear();
    st.load_shifts.clear();
    return change;
}

// The change of cost() that placing the unplaced session x at c would bring.
std::int64_t place_cost_change(State& st, int x, int c) {
    const Instance& in = *st.in;
    refresh_caches(st);
    const int e = in.session_event[x], len = in.session_length[x], d = in.cell_day[c];
    const Mask cells = span(c, len);
    std::uint64_t change = bits_of(in.weights.unplaced) * bits_of(-len);
    EventTally tally = st.event_tally[e];
    tally_session(in, tally, x, c, 1);
    change += bits_of(event_cost(in, tally)) - bits_of(st.event_cost[e]);
    const std::vector<int>& resources = in.event_resources[e];
    const int* const subject_days = st.subject_days[e].data();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const int r = resources[i];
        if (in.resource_kinds[r] == Kind::Room) continue;
        MeasuredDays& days = st.measured[r];
        const Mask busy = in.resource_availability[r] & ~st.free_cells[r];
        // resource_cost_if needs `days` up to date with the current busy cells, so stale days are
        // measured first.
        measure_days(in, r, busy, days);
        // Another session of the subject that day makes x a repeat.
        const std::int64_t repeats =
            days.same_day + (subject_days[i] != none && st.subject_day_sessions[subject_days[i] + d] > 0);
        change += bits_of(resource_cost_if(in, r, busy | cells, days, cells, repeats)) -
                  bits_of(st.resource_cost[r]);
        if (in.resource_group[r] != none) shift_load(st, in.resource_group[r], d, len);
    }
    change += shifted_groups_change(st);
    return wrapped(change);
}

}  // namespace

std::int64_t cost_if_placed(State& st, int x, int c) {
    // When costs_by_change holds, the estimated change is added to the base cost. Otherwise x is
    // really placed, costed and undone to the earlier log size, which leaves the timetable as it
    // was.
    if (costs_by_change(*st.in))
        return wrapped(bits_of(base_cost(st)) + bits_of(place_cost_change(st, x, c)));
    const std::size_t mark = st.log.size();
    place(st, x, c);
    const std::int64_t v = cost(st);
    undo_to(st, mark);
    return v;
}

// chain pairs each session with the cell it moves to, a or t, coming from the other one. Each
// event's tally is copied once into st.tallies, indexed through event_tally_at, so several chain
// sessions of one event adjust one copy.
std::int64_t swap_cost_change(State& st, const std::vector<std::pair<int, int>>& chain, int a, int t) {
    const Instance& in = *st.in;
    refresh_caches(st);
    std::uint64_t change = 0;
    const int day_a = in.cell_day[a], day_t = in.cell_day[t];
    const auto from = [&](int target) { return target == t ? a : t; };

    // Events: copies of their tallies with the chain's sessions moved.
    st.tallies.clear();
    for (const auto& [x, target] : chain) {
        const int e = in.session_event[x];
        if (st.event_tally_at[e] == none) {
            st.event_tally_at[e] = static_cast<int>(st.tallies.size());
            st.tallies.push_back(st.event_tally[e]);
        }
        EventTally& tally = st.tallies[st.event_tally_at[e]];
        tally_session(in, tally, x, from(target), -1);
        tally_session(in, tally, x, target, 1);
    }
    // Resetting the index after reading makes an event with several chain sessions count once.
    for (const auto& [x, target] : chain) {
        const int e = in.session_event[x];
        if (st.event_tally_at[e] == none) continue;
        change += bits_of(event_cost(in, st.tallies[st.event_tally_at[e]])) - bits_of(st.event_cost[e]);
        st.event_tally_at[e] = none;
    }

    // Same-day repeats: a class holds one chain session in each of the two
    // cells (or none), and each goes to the other's day; when both are of one
    // subject nothing changes.
    const bool days_differ = day_a != day_t;
    // Same-day counts can change only when the two cells lie on different days.
    if (days_differ) {
        const std::uint8_t* const sessions = st.subject_day_sessions.data();
        for (const auto& [x, target] : chain) {
            const int e = in.session_event[x];
            const std::vector<int>& resources = in.event_resources[e];
            const int* const subject_days = st.subject_days[e].data();
            const int leaves = in.cell_day[from(target)], arrives = in.cell_day[target];
            for (std::size_t i = 0; i < resources.size(); ++i) {
                const int r = resources[i];
                if (in.resource_kinds[r] != Kind::Class) continue;
                const int slot = subject_days[i];
                const std::int64_t v =
                    slot == none ? 0 : (sessions[slot + arrives] > 0) - (sessions[slot + leaves] > 1);
                RepeatChange& rc = st.repeat_change[r];
                // The first chain session of a class records its slot and change. A second one of
                // the same subject cancels both, since the two sessions only trade days; otherwise
                // the changes add.
                if (!rc.seen)
                    rc = {true, slot, v};
                else if (slot != none && slot == rc.slot)
                    rc.change = 0;
                else
                    rc.change += v;
            }
        }
    }
    // Every resource of the chain holds chain sessions (or nothing) in both
    // cells, and they trade places: only a resource busy in one of the two
    // changes its busy cells, and its load moves to the other day.
    const Mask both = bit(a) | bit(t);
    st.seen.clear();
    for (const auto& [x, target] : chain) {
        for (int r : in.event_resources[in.session_event[x]]) {
            if (st.resource_seen[r]) continue;
            st.resource_seen[r] = 1;
            st.seen.push_back(r);
            if (in.resource_kinds[r] == Kind::Room) continue;
            const Mask busy = in.resource_availability[r] & ~st.free_cells[r];
            // A resource busy in exactly one of the two cells has both cells flipped by busy ^
            // both; one busy in both or neither keeps its cells.
            const bool one_cell = has(busy, a) != has(busy, t);
            const Mask changed = one_cell ? both : Mask(0);
            const std::int64_t repeats = st.repeat_change[r].change;
            // Resources with no change in cells or repeats are skipped, since their cost cannot
            // move.
            if (changed || repeats != 0) {
                MeasuredDays& days = st.measured[r];
                measure_days(in, r, busy, days);
                change +=
                    bits_of(resource_cost_if(in, r, busy ^ changed, days, changed, days.same_day + repeats)) -
                    bits_of(st.resource_cost[r]);
            }
            // repeat_change is cleared for the next call, so it must be read before this line.
            st.repeat_change[r] = {};
            const int g = in.resource_group[r];
            if (g == none || !one_cell || !days_differ) continue;
            // Busy at a means the load leaves day_a for day_t; busy at t means the reverse.
            const std::int64_t moved = has(busy, a) ? 1 : -1;
            shift_load(st, g, day_a, -moved);
            shift_load(st, g, day_t, moved);
        }
    }
    for (int r : st.seen) st.resource_seen[r] = 0;
    change += shifted_groups_change(st);
    return wrapped(change);
}

// Starts from all cells, so an event without resources is free everywhere.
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

// The cells free for every resource, and allowed for pull-outs when the instance has any, go to
// run_starts with the session's length.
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

// Like static_starts, but ignores pull-out rules.
Mask site_starts(const State& st, int s) {
    const Instance& in = *st.in;
    return run_starts(in, static_common(st, in.session_event[s]), in.session_length[s]);
}

static void append_once(std::vector<int>& out, int s) {
    for (int x : out)
        if (x == s) return;
    out.push_back(s);
}

// Lists each session other than s that holds one of s's cells in any of its event's resources,
// once each. With pull-outs it also lists the non-fixed placed sessions of events this event
// blocks that overlap those cells.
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

// An empty cell in the source resource is never covered.
bool pull_covered(const State& st, int p, int k, int t) {
    const Instance& in = *st.in;
    const PullSource& src = in.pulls[p].sources[k];
    const int y = st.occupant(src.resource, t);
    return y != none && src.allowed[in.session_event[y]];
}

// Counts uncovered (cell, source) pairs over the run. Example: 2 sources over 3 cells with one
// source idle in one cell gives 1.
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

// With static_only, only fixed sessions of the blocked pulls count.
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
    // Each source narrows the mask, so a pull without sources leaves every cell covered.
    Mask m = st.all_cells;
    for (const PullSource& src : in.pulls[p].sources) {
        const int r = src.resource;
        Mask covered = 0;
        // Only cells the source is busy in can be covered.
        for_each_cell(in.resource_availability[r] & ~st.free_cells[r], [&](int t) {
            // A busy cell always has an occupant, so its event can be looked up.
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
    // An event that is itself pulled also needs all of its sources covering the cell.
    if (in.event_pull[e] != none) m &= pull_covered_cells(st, in.event_pull[e]);
    return m;
}

// Removes, through logged removals, every non-fixed placed session of a pulling event with any
// uncovered cell; callers commit afterwards.
void drop_uncovered_pullouts(State& st) {
    const Instance& in = *st.in;
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p)
        for (int y : in.event_sessions[in.pulls[p].event])
            if (st.starts[y] != none && !is_fixed(in, y) &&
                pull_uncovered_at(st, p, st.starts[y], in.session_length[y]) > 0)
                remove(st, y);
}

}  // namespace solve
