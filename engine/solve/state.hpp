// The mutable timetable every search phase works on: where each session
// starts, who occupies each resource's cells, an undo log, and a cost kept up
// to date by re-measuring only what the last changes touched.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "solve/instance.hpp"
#include "solve/mask.hpp"
#include "solve/score.hpp"

namespace solve {

struct UndoEntry {
    int session = none;
    int start = none;
    bool placed = false;       // the change placed the session (else removed it)
    std::uint32_t caches = 0;  // length of the cache log before the change
};

// One change to the cost caches: an item marked stale, or its cost
// recomputed (with the value it replaced). Undoing a change replays these
// backwards, so the caches return to what they were instead of being
// measured again.
struct CacheChange {
    enum What : std::uint8_t { Resource, Group, Event };
    What what;
    bool computed;  // else marked stale
    int item;
    std::int64_t old_cost;
};

// A list of items whose cached cost is stale, each listed once.
struct DirtyList {
    std::vector<int> items;
    std::vector<std::uint8_t> flag;
    void mark(int i) {
        if (!flag[i]) {
            flag[i] = 1;
            items.push_back(i);
        }
    }
};

// A group's load on one day, moved for a cost change worked out beforehand.
struct LoadShift {
    int group = none, day = none;
    std::int64_t periods = 0;
};

// A class's same-day repeats as a swap changes them: the subject counters of
// the first chain session met there, and the change so far.
struct RepeatChange {
    bool seen = false;
    int slot = none;
    std::int64_t change = 0;
};

struct State {
    const Instance* in = nullptr;
    int cells = 0;
    Mask all_cells = 0;
    int usable_days = 0;  // days with at least one period

    std::int64_t soft_total = 0;
    std::int64_t unplaced_periods = 0;
    std::vector<int> starts;     // per session: start cell or none
    std::vector<int> occupancy;  // resources × cells: session or none
    std::vector<Mask> free_cells, static_cells;
    std::vector<std::int64_t> resource_cost, event_cost, group_cost;
    std::vector<EventTally> event_tally;   // per event
    std::vector<std::int64_t> group_load;  // groups × days
    std::vector<MeasuredDays> measured;    // per resource (empty for rooms)
    // Same-day repeats follow the sessions that come and go: per event and
    // position in its resources, where the day counters of that class and the
    // event's subject begin (none for other resources and for events allowed
    // several a day); per counter, the sessions of that subject on that day.
    std::vector<std::vector<int>> subject_days;
    std::vector<std::uint8_t> subject_day_sessions;
    // Working lists of the cost changes worked out before a move, all clear
    // between calls: flags, the resources and groups met, group loads shifted,
    // same-day changes per class, events' tallies with the move made.
    std::vector<std::uint8_t> resource_seen, group_seen;
    std::vector<int> seen, groups_seen;
    std::vector<LoadShift> load_shifts;
    std::vector<RepeatChange> repeat_change;  // per resource
    std::vector<int> event_tally_at;          // per event: index in tallies, or none
    std::vector<EventTally> tallies;
    DirtyList dirty_resources, dirty_groups, dirty_events;
    std::vector<UndoEntry> log;
    std::vector<CacheChange> cache_log;
    bool mark_stale = true;  // off while an undo replays the cache log instead

    const int* row(int r) const { return occupancy.data() + static_cast<std::size_t>(r) * cells; }
    int occupant(int r, int t) const { return occupancy[static_cast<std::size_t>(r) * cells + t]; }
    bool placed(int s) const { return starts[s] != none; }
};

// Every session unplaced, free and static cells equal to the availability.
State empty_state(const Instance& in);

constexpr std::int64_t pullout_penalty = 1000000;

inline bool is_fixed(const Instance& in, int s) { return in.fixed_start[s] != none; }

// Cells where `length` consecutive cells of m begin and the run fits its day.
inline Mask run_starts(const Instance& in, Mask m, int length) {
    return runs(m, length) & in.starts_for(length);
}

void apply(State& st, int s, int c, bool place);
void place(State& st, int s, int c);
// Takes a placed session out, logged.
void remove(State& st, int s);
void undo_to(State& st, std::size_t mark);
// Keeps every change made so far (empties the log).
void commit(State& st);
// One start (or none) per session; clears the log.
void restore(State& st, const std::vector<int>& snapshot);

// Re-measures every item whose cached cost is stale. Before a loop of trial
// moves this keeps each trial from re-measuring what earlier changes touched.
void refresh_caches(State& st);
// Soft total plus the unplaced periods' cost, without the pull-out term.
std::int64_t base_cost(State& st);
std::int64_t cost(State& st);
// The cost when the pull-out violations are already counted.
std::int64_t cost_with(State& st, std::int64_t violations);

// Whether a move's cost change can be worked out before anything moves:
// pull-out coverage and adjacency pairs are measured only on the timetable.
inline bool costs_by_change(const Instance& in) { return !in.has_pullouts() && in.rule_count == 0; }

// cost() as it would be with the unplaced session x placed at c: worked out
// beforehand where costs_by_change, else by placing, measuring and undoing.
std::int64_t cost_if_placed(State& st, int x, int c);

// The change of cost() that moving every session of `chain` (sessions of
// length 1, each with its target, a Kempe chain between cells a and t) would
// bring, worked out without changing the timetable. Only for an instance
// without pull-outs and adjacency rules; stale caches are brought up to date.
std::int64_t swap_cost_change(State& st, const std::vector<std::pair<int, int>>& chain, int a, int t);

Mask free_common(const State& st, int event);
Mask static_common(const State& st, int event);
Mask feasible_starts(const State& st, int s);
Mask static_starts(const State& st, int s);
Mask site_starts(const State& st, int s);

// The placed sessions that placing s at c would have to displace.
void conflicts(const State& st, int s, int c, std::vector<int>& out);

bool pull_covered(const State& st, int p, int k, int t);
std::int64_t pull_uncovered_at(const State& st, int p, int c, int length);
std::int64_t pullout_violations(const State& st);
Mask pull_blocked_cells(const State& st, int event, bool static_only);
// Cells where every source of pull p is covered now.
Mask pull_covered_cells(const State& st, int p);
Mask pull_ok_cells(const State& st, int s, bool static_only);
void drop_uncovered_pullouts(State& st);

}  // namespace solve
