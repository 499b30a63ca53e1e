// Measuring a timetable against the weighted soft rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/write.hpp"
#include "solve/instance.hpp"
#include "solve/reply.hpp"

namespace solve {

// The eleven soft counts, in the order of the weights after `unplaced`.
enum Metric : int {
    SameDay,
    ClassHole,
    TeacherDayBalance,
    TeacherConsecutive,
    TeacherGap,
    GroupDayBalance,
    EdgePeriod,
    AcrossLunch,
    Moved,
    AdjacentAvoid,
    AdjacentPrefer,
    MetricCount
};
using Metrics = std::array<std::int64_t, MetricCount>;

// The weight of metric m.
std::int64_t weight_of(const Weights& w, Metric m);
// Σ count × weight over the eleven metrics.
std::int64_t weigh(const Instance& in, const Metrics& m);

// Sum of squares of the loads minus the least sum of squares that their total
// can have when spread over n days (0 when n is 0).
std::int64_t spread_excess(const std::int64_t* loads, int day_count, std::int64_t n);
// The same from the loads' sum and sum of squares.
std::int64_t spread_excess_of(std::int64_t total, std::int64_t squares, std::int64_t n);

// `row`: the resource's row of the occupancy grid, one session index (or none)
// per cell.
Metrics resource_metrics(const Instance& in, int resource, const int* row);

// What the last measuring of a teacher or a class found, day by day, kept by
// the search state: only the days that hold a changed cell are measured
// again, so a move costs what it touches, not the resource's whole week.
struct MeasuredDays {
    Mask stale = 0;  // cells changed since their day was last measured
    // Per day: free periods inside the day (a teacher's gaps, a class's holes),
    // a teacher's periods beyond maxConsecutive in a row, and its load.
    std::vector<std::int64_t> holes, overlong, load;
    std::int64_t hole_sum = 0, overlong_sum = 0, load_sum = 0, load_squares = 0;
    // A class's same-day repeats, counted by the state as sessions come and go.
    std::int64_t same_day = 0;
};
// weigh(resource_metrics(…)), with `busy` the cells of `row` that hold a
// session; `days` is brought up to date from its stale cells.
std::int64_t resource_cost(const Instance& in, int resource, const int* row, Mask busy, MeasuredDays& days);
void measure_changed_days(const Instance& in, int resource, Mask busy, MeasuredDays& days);
// Brings `days` up to date with the busy cells, without weighing.
inline void measure_days(const Instance& in, int resource, Mask busy, MeasuredDays& days) {
    if (days.stale) measure_changed_days(in, resource, busy, days);
}
// What resource_cost would be if the busy cells were `busy` and a class had
// `same_day` repeats, where `days` is up to date with cells that differ from
// `busy` only on the days of `changed`. Only for an instance without
// adjacency rules; `days` is left as it is.
std::int64_t resource_cost_if(const Instance& in, int resource, Mask busy, const MeasuredDays& days,
                              Mask changed, std::int64_t same_day);
// What an event's placed sessions add up to, kept by the search state as
// sessions come and go.
struct EventTally {
    std::int64_t at_first = 0, at_last = 0, lunch = 0, moved = 0;
};
// Adds session s at start c to its event's tally (sign 1) or takes it away (−1).
inline void tally_session(const Instance& in, EventTally& tally, int s, int c, int sign) {
    if (in.proposed_start[s] != none && in.proposed_start[s] != c) tally.moved += sign;
    const std::int64_t first_period = in.cell_period[c];
    const std::int64_t last_period = first_period + in.session_length[s] - 1;
    if (first_period == 1) tally.at_first += sign;
    if (last_period == in.day_length[in.cell_day[c]]) tally.at_last += sign;
    if (in.lunch_after && first_period <= *in.lunch_after && last_period > *in.lunch_after)
        tally.lunch += sign;
}

// weigh(event_metrics(…)) of the event with that tally.
std::int64_t event_cost(const Instance& in, const EventTally& tally);
// `starts`: per session its start cell, or none.
Metrics event_metrics(const Instance& in, int event, const int* starts);

struct GroupLoad {
    std::string group;
    std::vector<std::int64_t> loads;  // per day
    std::int64_t excess = 0;
};

struct ScoreTotals {
    Metrics counts{};
    std::int64_t unplaced_periods = 0;
    std::vector<GroupLoad> groups;
};

ScoreTotals score_all(const Instance& in, const std::vector<int>& starts);

// The report object: {"total":…,"items":{…},"groups":[…]}, each item
// {"count","weight","cost"}; `total` counts all twelve costs, the two
// adjacency items are listed only when the problem has adjacency rules.
void write_score_report(json::Writer& w, const Instance& in, const ScoreTotals& totals,
                        KeyOrder order = KeyOrder::Declared);

// tt_solve_score: the problem's own placements, scored and checked.
std::string score_json(std::string_view text);

}  // namespace solve
