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

// `row`: the resource's row of the occupancy grid, one session index (or none)
// per cell.
Metrics resource_metrics(const Instance& in, int resource, const int* row);

// What the last walk over a class's days found, kept by the search state: a
// day whose row has not changed since keeps its same-day count.
struct ClassDays {
    std::vector<int> rows;               // per cell: the row as last walked
    std::vector<std::int64_t> same_day;  // per day
};
// weigh(resource_metrics(…)), with `busy` the cells of `row` that hold a
// session; `walked` (for a class, may be null) is consulted and brought up to
// date.
std::int64_t resource_cost(const Instance& in, int resource, const int* row, Mask busy, ClassDays* walked);
// weigh(event_metrics(…)).
std::int64_t event_cost(const Instance& in, int event, const int* starts);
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
