/*
 * Scores a timetable. Each resource's row of occupying sessions is scanned into counts: teacher
 * gaps, overlong runs and day balance; class holes, same-day repeats and adjacency rules. Events
 * add edge, lunch and moved counts, and teacher groups add day balance; the counts are then
 * multiplied by the problem's weights with wrapping arithmetic. score_all rebuilds everything from
 * session starts, while resource_cost, resource_cost_if and measure_changed_days work from
 * MeasuredDays, whose per-day entries and sums are refreshed only for days holding stale cells.
 * write_score_report writes items in declared or ascending key order, and score_json scores a
 * problem's fixed and proposed starts.
 */
#include "solve/score.hpp"

#include <algorithm>

#include "json/parse.hpp"
#include "solve/check.hpp"
#include "solve/compile.hpp"
#include "solve/model.hpp"
#include "solve/reply.hpp"

namespace solve {

namespace {

// Weights are the user's own 64-bit numbers: products and sums wrap instead
// of overflowing, so that both builds give the same total for any weights.
std::int64_t wrap_mul(std::int64_t a, std::int64_t b) {
    // Unsigned multiplication keeps the low 64 bits and is defined for every operand; converting
    // back gives the two's-complement value.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
std::int64_t wrap_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Grid cells hold a session index, or none (negative) when free.
bool busy(int occupant) { return occupant >= 0; }

// For the handful of entries of one day a plain loop beats std::find.
bool contains(const int* list, int count, int x) {
    for (int i = 0; i < count; ++i)
        if (list[i] == x) return true;
    return false;
}

// Daily loads of one resource: a fixed buffer for an ordinary week, a
// growable list for longer ones.
class DayLoads {
  public:
    // Only the first `days` entries are zeroed and used; data_ points at whichever storage holds
    // them.
    explicit DayLoads(int days) {
        if (days <= fixed_days) {
            std::fill(small_, small_ + days, 0);
            data_ = small_;
        } else {
            big_.assign(static_cast<std::size_t>(days), 0);
            data_ = big_.data();
        }
    }
    std::int64_t& operator[](int d) { return data_[d]; }
    const std::int64_t* data() const { return data_; }

  private:
    static constexpr int fixed_days = 16;
    std::int64_t small_[fixed_days];
    std::vector<std::int64_t> big_;
    std::int64_t* data_;
};

int day_count(const Instance& in) { return static_cast<int>(in.day_ids.size()); }

// The counts of one resource or event kind: what the search state weighs
// without going through the eleven-entry vector.
struct TeacherCounts {
    std::int64_t day_balance = 0, consecutive = 0, gap = 0;
};
struct ClassCounts {
    std::int64_t same_day = 0, hole = 0, avoid = 0, prefer = 0;
};
struct EventCounts {
    std::int64_t edge = 0, lunch = 0, moved = 0;
};

// One teacher day: free periods between the first and the last lesson, busy
// periods beyond maxConsecutive in a row, and the day's load.
struct TeacherDay {
    std::int64_t gap = 0, consecutive = 0, load = 0;
};

// Example: busy periods 1, 2 and 4 give load 3 and gap (4-1+1)-3 = 1. With maxConsecutive 2, a run
// of four busy periods holds two starts of a three-cell window, adding 2.
TeacherDay measure_teacher_day(const Instance& in, Mask day) {
    TeacherDay t;
    const int busy_count = popcount(day);
    t.load = busy_count;
    if (busy_count == 0) return t;
    t.gap = (highest(day) - lowest(day) + 1) - busy_count;
    // A cell of a day where `window` busy cells begin lies that far into a run
    // longer than maxConsecutive: each such cell adds 1.
    const std::uint64_t window = std::uint64_t(in.max_consecutive) + 1;
    // Fewer busy cells than the window means no window can fit, so the run count stays 0.
    if (window <= static_cast<std::uint64_t>(busy_count))
        t.consecutive = popcount(runs(day, static_cast<int>(window)));
    return t;
}

TeacherCounts measure_teacher(const Instance& in, int resource, Mask busy) {
    TeacherCounts m;
    const int days = day_count(in);
    DayLoads loads(days);
    for (int d = 0; d < days; ++d) {
        const TeacherDay t = measure_teacher_day(in, busy & in.day_cells[d]);
        loads[d] = t.load;
        m.gap += t.gap;
        m.consecutive += t.consecutive;
    }
    // Balance is measured against the teacher's available-day count, so equal loads spread over
    // those days score 0.
    m.day_balance = spread_excess(loads.data(), days, in.resource_available_days[resource]);
    return m;
}

// Sessions of one class day whose subject an earlier session of the day
// already has (events that allow several a day aside).
std::int64_t same_day_repeats(const Instance& in, const int* row, int first, int last) {
    // Sessions longer than one period already seen today: only they can show
    // up again after another session (where two overlap in a scored grid).
    int seen[128];
    // Subject keys of the sessions seen today whose event is not exempt: the
    // first 64 keys as bits, the others listed.
    std::uint64_t low_keys = 0;
    int keys[128];
    int seen_count = 0, key_count = 0;
    int previous = none;
    std::int64_t repeats = 0;
    for (int t = first; t <= last; ++t) {
        const int s = row[t];
        // previous skips the further cells of the session just counted, and free cells also reset
        // it.
        if (s == previous || !busy(s)) {
            previous = s;
            continue;
        }
        previous = s;
        // A multi-period session seen earlier today is skipped, so one session is never counted
        // against itself.
        if (in.session_length[s] > 1) {
            if (contains(seen, seen_count, s)) continue;
            seen[seen_count++] = s;
        }
        const int e = in.session_event[s];
        // Exempt events are not recorded, so they neither count as repeats nor make later sessions
        // of their subject count.
        if (in.event_allows_same_day[e]) continue;
        const int key = in.event_subject[e];
        // Keys below 64 live in one mask; e.g. keys 3, 5, 3 set bits 3 and 5 and count one repeat.
        if (key < 64) {
            const std::uint64_t b = std::uint64_t(1) << key;
            if (low_keys & b) ++repeats;
            low_keys |= b;
            continue;
        }
        // Keys of 64 and above are listed and scanned instead.
        if (contains(keys, key_count, key)) ++repeats;
        keys[key_count++] = key;
    }
    return repeats;
}

// Free periods of class day d before its last lesson.
std::int64_t class_holes(const Instance& in, Mask busy, int d) {
    const Mask day = busy & in.day_cells[d];
    // Holes count from the day's first cell, not the first lesson, so early free periods count;
    // e.g. a day starting at cell 0 with lessons at 2 and 4 gives (4-0+1)-2 = 3.
    return day ? (highest(day) - in.day_first_cell[d] + 1) - popcount(day) : 0;
}

// Rules are bits of 64-bit masks: first_rules[e] and second_rules[e] mark the rules where event e
// is the first or the second member. Adjacent different events match a rule in that order, or
// either way for unordered rules. Each avoid match adds 1; a prefer rule adds the blocks of its
// scarcer member that are not paired.
void measure_class_adjacency(const Instance& in, const int* row, ClassCounts& m) {
    std::int32_t first_blocks[64] = {}, second_blocks[64] = {}, pairs[64] = {};
    const std::uint64_t prefer = in.prefer_rules;
    for (int d = 0; d < day_count(in); ++d) {
        const int first_cell = in.day_first_cell[d], length = in.day_length[d];
        int previous = none;
        for (int p = 0; p < length; ++p) {
            const int s = row[first_cell + p];
            // A free cell breaks adjacency, so lessons on either side of it are not a pair.
            if (!busy(s)) {
                previous = none;
                continue;
            }
            const int b = in.session_event[s];
            // Further cells of the same event continue one block and form no pair with it.
            if (b == previous) continue;
            // Period p (1-based) is the previous cell; a pair across lunch does not count.
            const bool across_lunch = in.lunch_after && *in.lunch_after == static_cast<std::uint32_t>(p);
            if (previous != none && !across_lunch) {
                const int a = previous;
                const std::uint64_t matched = (in.first_rules[a] & in.second_rules[b]) |
                                              (in.unordered_rules & in.second_rules[a] & in.first_rules[b]);
                m.avoid += __builtin_popcountll(matched & in.avoid_rules);
                for (std::uint64_t bits = matched & prefer; bits; bits &= bits - 1)
                    ++pairs[__builtin_ctzll(bits)];
            }
            for (std::uint64_t bits = in.first_rules[b] & prefer; bits; bits &= bits - 1)
                ++first_blocks[__builtin_ctzll(bits)];
            for (std::uint64_t bits = in.second_rules[b] & prefer; bits; bits &= bits - 1)
                ++second_blocks[__builtin_ctzll(bits)];
            previous = b;
        }
    }
    for (std::uint64_t bits = prefer; bits; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        // Example: the first member has 3 blocks, the second 2, with one adjacent pair, giving
        // min(3,2)-1 = 1.
        m.prefer += std::max(0, std::min(first_blocks[i], second_blocks[i]) - pairs[i]);
    }
}

ClassCounts measure_class(const Instance& in, const int* row, Mask busy) {
    ClassCounts m;
    for (int d = 0; d < day_count(in); ++d) {
        m.hole += class_holes(in, busy, d);
        const Mask day = busy & in.day_cells[d];
        if (day) m.same_day += same_day_repeats(in, row, lowest(day), highest(day));
    }
    if (in.rule_count > 0) measure_class_adjacency(in, row, m);
    return m;
}

// Calls f(day) once for every day that holds a cell of m.
template <class F>
void for_each_day_of(const Instance& in, Mask m, F f) {
    // Each pass takes the day of the lowest remaining cell and clears that whole day, so every day
    // is visited once, in ascending order.
    while (m) {
        const int d = in.cell_day[lowest(m)];
        f(d);
        m &= ~in.day_cells[d];
    }
}

// Replaces day d's entry of one per-day count and keeps the count's sum.
void set_day(std::vector<std::int64_t>& per_day, std::int64_t& sum, int d, std::int64_t v) {
    // Adjusting the sum by the difference keeps it equal to the per-day entries without resumming.
    sum += v - per_day[d];
    per_day[d] = v;
}

// Brings the days holding stale cells up to date: a teacher's gaps, runs and
// loads (with the sum and the sum of squares of the loads), or a class's holes.
void measure_stale_days(const Instance& in, Kind kind, Mask busy, MeasuredDays& days) {
    const Mask stale = days.stale;  // only cells of the week are ever marked
    // Cleared before measuring, so the caller sees no stale cells afterwards.
    days.stale = 0;
    if (kind == Kind::Teacher) {
        for_each_day_of(in, stale, [&](int d) {
            const TeacherDay t = measure_teacher_day(in, busy & in.day_cells[d]);
            set_day(days.holes, days.hole_sum, d, t.gap);
            set_day(days.overlong, days.overlong_sum, d, t.consecutive);
            // The squares are updated before set_day overwrites load[d], whose old value the
            // difference needs.
            days.load_squares += t.load * t.load - days.load[d] * days.load[d];
            set_day(days.load, days.load_sum, d, t.load);
        });
    } else {
        // Classes keep only holes per day; their same-day count lives in days.same_day.
        for_each_day_of(in, stale,
                        [&](int d) { set_day(days.holes, days.hole_sum, d, class_holes(in, busy, d)); });
    }
}

EventCounts counts_of(const EventTally& t) {
    EventCounts m;
    // One session at the first and one at the last period are free; e.g. three at the first period
    // and one at the last give 2.
    m.edge = std::max<std::int64_t>(0, t.at_first - 1) + std::max<std::int64_t>(0, t.at_last - 1);
    m.lunch = t.lunch;
    m.moved = t.moved;
    return m;
}

EventCounts measure_event(const Instance& in, int event, const int* starts) {
    EventTally tally;
    // Unplaced sessions have negative starts and are skipped.
    for (int s : in.event_sessions[event])
        if (starts[s] >= 0) tally_session(in, tally, s, starts[s], 1);
    return counts_of(tally);
}

// Fills `loads` (per day) with the busy cells of one row.
void add_row_loads(const Instance& in, const int* row, std::vector<std::int64_t>& loads) {
    // Adds to loads, so one group's teachers accumulate into the same per-day list.
    for (int c = 0; c < in.cell_count; ++c)
        if (busy(row[c])) ++loads[in.cell_day[c]];
}

}  // namespace

// Maps a metric to its weight; MetricCount and unknown values give 0.
std::int64_t weight_of(const Weights& w, Metric m) {
    switch (m) {
        case SameDay:
            return w.same_day;
        case ClassHole:
            return w.class_hole;
        case TeacherDayBalance:
            return w.teacher_day_balance;
        case TeacherConsecutive:
            return w.teacher_consecutive;
        case TeacherGap:
            return w.teacher_gap;
        case GroupDayBalance:
            return w.group_day_balance;
        case EdgePeriod:
            return w.edge_period;
        case AcrossLunch:
            return w.across_lunch;
        case Moved:
            return w.moved;
        case AdjacentAvoid:
            return w.adjacent_avoid;
        case AdjacentPrefer:
            return w.adjacent_prefer;
        case MetricCount:
            break;
    }
    return 0;
}

// Sums as unsigned so overflow wraps like wrap_mul and wrap_add; the unplaced weight is not part
// of this sum.
std::int64_t weigh(const Instance& in, const Metrics& m) {
    const Weights& w = in.weights;
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    const std::uint64_t total =
        u(m[SameDay]) * u(w.same_day) + u(m[ClassHole]) * u(w.class_hole) +
        u(m[TeacherDayBalance]) * u(w.teacher_day_balance) +
        u(m[TeacherConsecutive]) * u(w.teacher_consecutive) + u(m[TeacherGap]) * u(w.teacher_gap) +
        u(m[GroupDayBalance]) * u(w.group_day_balance) + u(m[EdgePeriod]) * u(w.edge_period) +
        u(m[AcrossLunch]) * u(w.across_lunch) + u(m[Moved]) * u(w.moved) +
        u(m[AdjacentAvoid]) * u(w.adjacent_avoid) + u(m[AdjacentPrefer]) * u(w.adjacent_prefer);
    return static_cast<std::int64_t>(total);
}

std::int64_t spread_excess(const std::int64_t* loads, int day_count, std::int64_t n) {
    std::int64_t total = 0, squares = 0;
    for (int d = 0; d < day_count; ++d) {
        total += loads[d];
        squares += loads[d] * loads[d];
    }
    return spread_excess_of(total, squares, n);
}

// Squares minus the smallest sum of squares any spread of total over n days can have (r days of
// q+1, n-r of q). Example: loads 4, 0, 2 with n 3 give total 6, squares 20, minimum 12, excess 8.
// n at most 0 gives 0.
std::int64_t spread_excess_of(std::int64_t total, std::int64_t squares, std::int64_t n) {
    if (n <= 0) return 0;
    const std::int64_t q = total / n, r = total % n;
    return squares - (r * (q + 1) * (q + 1) + (n - r) * q * q);
}

// Rooms get all-zero metrics.
Metrics resource_metrics(const Instance& in, int resource, const int* row) {
    Mask cells = 0;
    for (int c = 0; c < in.cell_count; ++c)
        if (busy(row[c])) cells |= bit(c);
    Metrics m{};
    switch (in.resource_kinds[resource]) {
        case Kind::Teacher: {
            const TeacherCounts t = measure_teacher(in, resource, cells);
            m[TeacherDayBalance] = t.day_balance;
            m[TeacherConsecutive] = t.consecutive;
            m[TeacherGap] = t.gap;
            break;
        }
        case Kind::Class: {
            const ClassCounts c = measure_class(in, row, cells);
            m[SameDay] = c.same_day;
            m[ClassHole] = c.hole;
            m[AdjacentAvoid] = c.avoid;
            m[AdjacentPrefer] = c.prefer;
            break;
        }
        case Kind::Room:
            break;
    }
    return m;
}

Metrics event_metrics(const Instance& in, int event, const int* starts) {
    const EventCounts e = measure_event(in, event, starts);
    Metrics m{};
    m[EdgePeriod] = e.edge;
    m[AcrossLunch] = e.lunch;
    m[Moved] = e.moved;
    return m;
}

namespace {

// Balance comes from sums alone, so incremental callers need no per-day load array.
std::int64_t weigh_teacher(const Instance& in, int resource, std::int64_t hole_sum, std::int64_t overlong_sum,
                           std::int64_t load_sum, std::int64_t load_squares) {
    const Weights& w = in.weights;
    const std::int64_t balance =
        spread_excess_of(load_sum, load_squares, in.resource_available_days[resource]);
    return wrap_add(
        wrap_add(wrap_mul(balance, w.teacher_day_balance), wrap_mul(overlong_sum, w.teacher_consecutive)),
        wrap_mul(hole_sum, w.teacher_gap));
}

std::int64_t weigh_class(const Instance& in, const ClassCounts& c) {
    const Weights& w = in.weights;
    return wrap_add(wrap_add(wrap_mul(c.same_day, w.same_day), wrap_mul(c.hole, w.class_hole)),
                    wrap_add(wrap_mul(c.avoid, w.adjacent_avoid), wrap_mul(c.prefer, w.adjacent_prefer)));
}

}  // namespace

void measure_changed_days(const Instance& in, int resource, Mask busy, MeasuredDays& days) {
    if (in.resource_kinds[resource] != Kind::Room)
        measure_stale_days(in, in.resource_kinds[resource], busy, days);
}

// Stale days are refreshed first so the sums match the row; class adjacency is recounted from the
// whole row on every call.
std::int64_t resource_cost(const Instance& in, int resource, const int* row, Mask busy, MeasuredDays& days) {
    const Kind kind = in.resource_kinds[resource];
    if (kind == Kind::Room) return 0;
    if (days.stale) measure_stale_days(in, kind, busy, days);
    if (kind == Kind::Teacher)
        return weigh_teacher(in, resource, days.hole_sum, days.overlong_sum, days.load_sum,
                             days.load_squares);
    ClassCounts c;
    c.hole = days.hole_sum;
    c.same_day = days.same_day;
    if (in.rule_count > 0) measure_class_adjacency(in, row, c);
    return weigh_class(in, c);
}

// Changed days are re-measured from busy and compared with the stored entries, leaving days
// untouched; the class cost weighs holes and the caller's same_day count.
std::int64_t resource_cost_if(const Instance& in, int resource, Mask busy, const MeasuredDays& days,
                              Mask changed, std::int64_t same_day) {
    const Kind kind = in.resource_kinds[resource];
    if (kind == Kind::Room) return 0;
    std::int64_t hole_sum = days.hole_sum;
    if (kind == Kind::Teacher) {
        std::int64_t overlong_sum = days.overlong_sum, load_sum = days.load_sum,
                     load_squares = days.load_squares;
        for_each_day_of(in, changed, [&](int d) {
            const TeacherDay t = measure_teacher_day(in, busy & in.day_cells[d]);
            hole_sum += t.gap - days.holes[d];
            overlong_sum += t.consecutive - days.overlong[d];
            load_sum += t.load - days.load[d];
            load_squares += t.load * t.load - days.load[d] * days.load[d];
        });
        return weigh_teacher(in, resource, hole_sum, overlong_sum, load_sum, load_squares);
    }
    for_each_day_of(in, changed, [&](int d) { hole_sum += class_holes(in, busy, d) - days.holes[d]; });
    ClassCounts c;
    c.hole = hole_sum;
    c.same_day = same_day;
    return weigh_class(in, c);
}

std::int64_t event_cost(const Instance& in, const EventTally& tally) {
    const Weights& w = in.weights;
    const EventCounts e = counts_of(tally);
    return wrap_add(wrap_add(wrap_mul(e.edge, w.edge_period), wrap_mul(e.lunch, w.across_lunch)),
                    wrap_mul(e.moved, w.moved));
}

// Rebuilds a resource-by-cell grid (row r starts at r × cells) from the starts, then sums
// per-resource, per-group and per-event counts.
ScoreTotals score_all(const Instance& in, const std::vector<int>& starts) {
    ScoreTotals totals;
    const int cells = in.cell_count;
    const int resources = static_cast<int>(in.resource_ids.size());
    std::vector<int> grid(static_cast<std::size_t>(resources) * static_cast<std::size_t>(cells), none);
    for (int s = 0; s < in.session_count(); ++s) {
        const int start = starts[s], length = in.session_length[s];
        if (start < 0) {
            totals.unplaced_periods += length;
            continue;
        }
        // Clamping to cells keeps a session that runs past the week inside its grid row.
        const int begin = std::min(start, cells), end = std::min(start + length, cells);
        for (int r : in.event_resources[in.session_event[s]])
            std::fill(grid.begin() + r * cells + begin, grid.begin() + r * cells + end, s);
    }

    const int days = day_count(in);
    std::vector<std::vector<std::int64_t>> group_loads(in.group_names.size(),
                                                       std::vector<std::int64_t>(days, 0));
    for (int r = 0; r < resources; ++r) {
        const int* row = grid.data() + static_cast<std::size_t>(r) * cells;
        const Metrics m = resource_metrics(in, r, row);
        for (int i = 0; i < MetricCount; ++i) totals.counts[i] += m[i];
        if (in.resource_kinds[r] == Kind::Teacher && in.resource_group[r] != none)
            add_row_loads(in, row, group_loads[in.resource_group[r]]);
    }

    // Group balance is spread over the days that have periods, not over a resource's available
    // days.
    const std::int64_t days_with_periods =
        std::count_if(in.day_length.begin(), in.day_length.end(), [](int length) { return length > 0; });
    for (std::size_t g = 0; g < in.group_names.size(); ++g) {
        GroupLoad load{in.group_names[g], std::move(group_loads[g]), 0};
        load.excess = spread_excess(load.loads.data(), days, days_with_periods);
        totals.counts[GroupDayBalance] += load.excess;
        totals.groups.push_back(std::move(load));
    }

    for (int e = 0; e < static_cast<int>(in.event_ids.size()); ++e) {
        const Metrics m = event_metrics(in, e, starts.data());
        for (int i = 0; i < MetricCount; ++i) totals.counts[i] += m[i];
    }
    return totals;
}

namespace {

struct Item {
    const char* name;
    std::int64_t count, weight;
};

// Ascending order writes cost, count, weight alphabetically.
void write_item(json::Writer& w, const Item& item, KeyOrder order) {
    const std::int64_t cost = wrap_mul(item.count, item.weight);
    w.key(item.name).begin_object();
    if (order == KeyOrder::Declared)
        w.member_int("count", item.count).member_int("weight", item.weight).member_int("cost", cost);
    else
        w.member_int("cost", cost).member_int("count", item.count).member_int("weight", item.weight);
    w.end_object();
}

void write_group(json::Writer& w, const GroupLoad& g, KeyOrder order) {
    auto loads = [&] {
        w.key("loads").begin_array();
        for (std::int64_t x : g.loads) w.integer(x);
        w.end_array();
    };
    w.begin_object();
    if (order == KeyOrder::Declared) {
        w.member("group", g.group);
        loads();
        w.member_int("excess", g.excess);
    } else {
        w.member_int("excess", g.excess).member("group", g.group);
        loads();
    }
    w.end_object();
}

}  // namespace

void write_score_report(json::Writer& w, const Instance& in, const ScoreTotals& totals, KeyOrder order) {
    const Weights& wt = in.weights;
    const Metrics& c = totals.counts;
    // Declared order; the two adjacency items are listed only when rules exist.
    std::vector<Item> items = {
        {"unplaced", totals.unplaced_periods, wt.unplaced},
        {"sameDay", c[SameDay], wt.same_day},
        {"classHole", c[ClassHole], wt.class_hole},
        {"teacherDayBalance", c[TeacherDayBalance], wt.teacher_day_balance},
        {"teacherConsecutive", c[TeacherConsecutive], wt.teacher_consecutive},
        {"teacherGap", c[TeacherGap], wt.teacher_gap},
        {"groupDayBalance", c[GroupDayBalance], wt.group_day_balance},
        {"edgePeriod", c[EdgePeriod], wt.edge_period},
        {"acrossLunch", c[AcrossLunch], wt.across_lunch},
        {"moved", c[Moved], wt.moved},
    };
    // The total adds the unplaced cost to the weighed metrics, with wrapping.
    const std::int64_t total = wrap_add(wrap_mul(totals.unplaced_periods, wt.unplaced), weigh(in, c));
    if (in.rule_count > 0) {
        items.push_back({"adjacentAvoid", c[AdjacentAvoid], wt.adjacent_avoid});
        items.push_back({"adjacentPrefer", c[AdjacentPrefer], wt.adjacent_prefer});
    }
    if (order == KeyOrder::Ascending)
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::string_view(a.name) < std::string_view(b.name);
        });

    auto write_items = [&] {
        w.key("items").begin_object();
        for (const Item& item : items) write_item(w, item, order);
        w.end_object();
    };
    auto write_groups = [&] {
        w.key("groups").begin_array();
        for (const GroupLoad& g : totals.groups) write_group(w, g, order);
        w.end_array();
    };
    w.begin_object();
    // Ascending order writes groups, items and total alphabetically.
    if (order == KeyOrder::Declared) {
        w.member_int("total", total);
        write_items();
        write_groups();
    } else {
        write_groups();
        write_items();
        w.member_int("total", total);
    }
    w.end_object();
}

std::string score_json(std::string_view text) {
    Problem problem;
    std::string error;
    if (!parse_problem(text, problem, error)) return json::error_json("問題を読めません: " + error);
    Instance in;
    std::vector<std::string> errors;
    if (!compile(problem, in, errors)) return compile_failure_json(errors);

    // The problem's own timetable: fixed starts first, then proposals.
    std::vector<int> starts(static_cast<std::size_t>(in.session_count()), none);
    // A fixed start overrides the proposal for the same session.
    for (int s = 0; s < in.session_count(); ++s)
        starts[s] = in.fixed_start[s] != none ? in.fixed_start[s] : in.proposed_start[s];
    const ScoreTotals totals = score_all(in, starts);
    // Violations are checked on the problem's own placements, apart from the compiled starts
    // scored above.
    const std::vector<Violation> violations = check(problem, problem.placements);

    // The whole reply is one value map, written with its keys in ascending order.
    json::Writer w;
    // Keys are written alphabetically to match the ascending order used inside score and
    // violations.
    w.begin_object();
    w.member("ok", true);
    w.member_int("placedPeriods", in.total_periods - totals.unplaced_periods);
    w.member_int("requiredPeriods", in.total_periods);
    w.key("score");
    write_score_report(w, in, totals, KeyOrder::Ascending);
    w.member_int("unplacedPeriods", totals.unplaced_periods);
    w.key("violations");
    write_violations(w, violations, KeyOrder::Ascending);
    w.end_object();
    return w.take();
}

}  // namespace solve
