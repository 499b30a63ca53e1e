/*
 * Checks how a timetable is scored: the metric counts score_all totals, the per-resource and
 * per-event parts the search re-measures, the weighting into one cost, and the JSON reports. Tiny
 * assembles an Instance directly, without parsing or compiling, so each test sets only the days,
 * resources, events, rules and session starts it needs. put records start cells in starts, and
 * totals hands them to score_all. The ScoreReply tests instead start from problem text and go
 * through score_json. That path also checks the problem's own placements and reports violations,
 * placed periods and required periods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve/score.hpp"

namespace solve {
namespace {

// A compiled problem put together by hand: days, resources, events and their
// sessions, adjacency rules. Every resource is available everywhere.
struct Tiny {
    // Tiny fills this in step by step, so calls must come in order. The constructor lays out every
    // cell before resource() reads cell_count for full availability, and events must exist before
    // rule() or put() index them.
    Instance in;

    // Cells are numbered consecutively across days, with 1-based periods. For {4, 4}, day d1
    // starts at cell 4 and its periods 1 to 4 are cells 4 to 7. A day of length 0 still gets an id
    // and a first cell, but no cells.
    explicit Tiny(std::vector<int> day_lengths) {
        for (std::size_t d = 0; d < day_lengths.size(); ++d) {
            in.day_ids.push_back("d" + json::decimal(d));
            in.day_first_cell.push_back(in.cell_count);
            in.day_length.push_back(day_lengths[d]);
            in.day_cells.push_back(span(in.cell_count, day_lengths[d]));
            for (int p = 1; p <= day_lengths[d]; ++p) {
                in.cell_day.push_back(static_cast<int>(d));
                in.cell_period.push_back(p);
            }
            in.cell_count += day_lengths[d];
        }
    }

    int resource(Kind kind, int group = none) {
        in.resource_ids.push_back("r" + json::decimal(in.resource_ids.size()));
        in.resource_kinds.push_back(kind);
        in.resource_group.push_back(group);
        // Available in every cell that exists when the resource is made, which is why resources
        // must come after the constructor.
        in.resource_availability.push_back(span(0, in.cell_count));
        int days = 0;
        // Only days with at least one period count, so {3, 0, 3} gives 2 available days. Tests
        // that want fewer overwrite resource_available_days afterwards.
        for (int length : in.day_length) days += length > 0;
        in.resource_available_days.push_back(days);
        return static_cast<int>(in.resource_ids.size()) - 1;
    }
    int teacher(int group = none) { return resource(Kind::Teacher, group); }
    int klass() { return resource(Kind::Class); }
    int group(std::string name) {
        in.group_names.push_back(std::move(name));
        return static_cast<int>(in.group_names.size()) - 1;
    }

    // `subject` < 0: a subject of its own.
    int event(std::vector<int> resources, std::vector<int> sessions, int subject = -1,
              bool same_day = false) {
        const int e = static_cast<int>(in.event_ids.size());
        in.event_ids.push_back("e" + json::decimal(e));
        in.event_resources.push_back(std::move(resources));
        // Events without a subject get 1000 + e, away from the small subject numbers the tests
        // pass, so they share no subject with the other events made here.
        in.event_subject.push_back(subject >= 0 ? subject : 1000 + e);
        in.event_allows_same_day.push_back(same_day);
        in.event_sessions.emplace_back();
        // Session indices are global and follow creation order. Each session starts with no fixed
        // or proposed start, and its length is added to total_periods.
        for (std::size_t k = 0; k < sessions.size(); ++k) {
            in.event_sessions[e].push_back(in.session_count());
            in.session_event.push_back(e);
            in.session_ordinal.push_back(static_cast<int>(k));
            in.session_length.push_back(sessions[k]);
            in.fixed_start.push_back(none);
            in.proposed_start.push_back(none);
            in.total_periods += sessions[k];
        }
        // Each event starts in no adjacency rule; rule() sets bits in these masks.
        in.first_rules.push_back(0);
        in.second_rules.push_back(0);
        return e;
    }

    void rule(bool avoid, std::vector<int> first, std::vector<int> second, bool ordered = false) {
        // Each rule is one bit of 64-bit masks, numbered in creation order. avoid picks the mask,
        // and a rule that is not ordered also gets its bit in unordered_rules, so it matches in
        // either order.
        const std::uint64_t b = std::uint64_t(1) << in.rule_count++;
        (avoid ? in.avoid_rules : in.prefer_rules) |= b;
        if (!ordered) in.unordered_rules |= b;
        // An event may be on both sides of one rule, as AdjacencyBlocksFormByEvent does.
        for (int e : first) in.first_rules[e] |= b;
        for (int e : second) in.second_rules[e] |= b;
    }

    int session(int event, int ordinal) const { return in.event_sessions[event][ordinal]; }
    // For example, with days {5, 5}, cell(1, 3) is 5 + 3 - 1 = 7.
    int cell(int day, int period) const { return in.day_first_cell[day] + period - 1; }

    // Holds the start cell of each session, or none when unplaced. It can be shorter than
    // session_count until put() or totals() grows it.
    std::vector<int> starts = {};
    // Places the event's sessions, in order, at (day, period).
    void put(int event, std::vector<std::pair<int, int>> at) {
        // Growing here covers events made after an earlier put; sessions not listed in at stay
        // none.
        starts.resize(in.session_count(), none);
        for (std::size_t k = 0; k < at.size(); ++k)
            starts[session(event, k)] = cell(at[k].first, at[k].second);
    }
    Metrics totals() {
        // Sessions that were never put are padded with none and count as unplaced.
        starts.resize(in.session_count(), none);
        return score_all(in, starts).counts;
    }
};

// Arguments are the loads, their count and the divisor. The expected values fit the sum of squared
// loads minus that of the most even split of their total over divisor days. {6, 4, 5, 5} gives 102
// - 100 = 2, and {4, 2, 2} gives 24 - 22 = 2, since 8 splits as 3, 3, 2. A divisor of 0 gives 0.
TEST(Score, SpreadExcess) {
    const std::int64_t even[] = {5, 5, 5, 5, 0};
    const std::int64_t uneven[] = {6, 4, 5, 5};
    const std::int64_t spread[] = {3, 3, 2};
    const std::int64_t lumpy[] = {4, 2, 2};
    EXPECT_EQ(spread_excess(even, 5, 4), 0);
    EXPECT_EQ(spread_excess(uneven, 4, 4), 2);
    EXPECT_EQ(spread_excess(spread, 3, 3), 0);
    EXPECT_EQ(spread_excess(lumpy, 3, 3), 2);
    EXPECT_EQ(spread_excess(uneven, 4, 0), 0);
    // Loads on more days than the divisor allows go below zero.
    const std::int64_t wide[] = {1, 1, 1, 1};
    // Four loads of 1 over 2 days: 4 - (2² + 2²).
    EXPECT_EQ(spread_excess(wide, 4, 2), 4 - 8);
}

// One teacher and one class share every lesson; counts per busy pattern of a
// single day of six periods.
TEST(Score, TeacherAndClassDayShapes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> lessons;  // (period, length) of one-session events
        std::uint32_t max_consecutive;
        std::int64_t consecutive, gap, hole;
    };
    // Periods 3 and 4 leave periods 1 and 2 empty before the class's first lesson: 2 class holes
    // but no teacher gap. Periods 1 and 4 leave 2 and 3 empty between them, so 2 of each. A
    // six-period run counts the periods beyond max_consecutive: 6 - 4 = 2, 6 - 0 = 6, and 6 - 2 =
    // 4 even though it comes from two lessons. Runs of 3 and 2 with a limit of 2 give 1.
    const std::vector<Case> cases = {
        {"periods 3 and 4", {{3, 1}, {4, 1}}, 4, 0, 0, 2},
        {"periods 1 and 4", {{1, 1}, {4, 1}}, 4, 0, 2, 2},
        {"periods 1 to 6", {{1, 3}, {4, 3}}, 4, 2, 0, 0},
        {"periods 1 to 6, no run allowed", {{1, 3}, {4, 3}}, 0, 6, 0, 0},
        {"six in a row from two lessons", {{1, 5}, {6, 1}}, 2, 4, 0, 0},
        {"runs broken by a free period", {{1, 3}, {5, 2}}, 2, 1, 1, 1},
        {"empty day", {}, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tiny t({6});
        t.in.max_consecutive = c.max_consecutive;
        const int teacher = t.teacher(), klass = t.klass();
        // Each lesson is its own one-session event shared by teacher and class, so both resource
        // rows see it.
        for (auto [period, length] : c.lessons) t.put(t.event({teacher, klass}, {length}), {{0, period}});
        const Metrics m = t.totals();
        EXPECT_EQ(m[TeacherConsecutive], c.consecutive);
        EXPECT_EQ(m[TeacherGap], c.gap);
        EXPECT_EQ(m[ClassHole], c.hole);
        EXPECT_EQ(m[TeacherDayBalance], 0);  // one day, one available day
    }
}

// With 4 available days, loads 6, 4, 5, 5, 0 give 36 + 16 + 25 + 25 = 102 against 4 × 25 = 100 for
// an even split, so 2. Loads 5, 5, 5, 5 give 0. The fifth, empty day does not enter the divisor.
TEST(Score, TeacherDayBalanceUsesAvailableDays) {
    Tiny t({6, 6, 6, 6, 6});
    const int teacher = t.teacher();
    t.in.resource_available_days[teacher] = 4;
    // Loads 6, 4, 5, 5, 0.
    t.put(t.event({teacher}, {6, 4, 5, 5}), {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(t.totals()[TeacherDayBalance], 2);
    // Loads 5, 5, 5, 5, 0.
    Tiny u({6, 6, 6, 6, 6});
    const int other = u.teacher();
    u.in.resource_available_days[other] = 4;
    u.put(u.event({other}, {5, 5, 5, 5}), {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(u.totals()[TeacherDayBalance], 0);
}

// Sessions sit at periods 1, 3 and 5 of one day. Each session beyond the first of a subject on a
// class's day counts one: two give 1, three give 2. An event that allows the same day gives 0.
TEST(Score, SameDayPerClass) {
    struct Case {
        const char* name;
        int sessions_on_monday;
        bool allow_same_day;
        std::int64_t same_day;
    };
    for (const Case& c :
         std::vector<Case>{{"two", 2, false, 1}, {"three", 3, false, 2}, {"allowed", 3, true, 0}}) {
        SCOPED_TRACE(c.name);
        Tiny t({6});
        const int klass = t.klass();
        std::vector<std::pair<int, int>> at;
        for (int k = 0; k < c.sessions_on_monday; ++k) at.push_back({0, 1 + 2 * k});
        t.put(t.event({klass}, std::vector<int>(c.sessions_on_monday, 1), -1, c.allow_same_day), at);
        EXPECT_EQ(t.totals()[SameDay], c.same_day);
    }

    Tiny t({6, 6});
    const int klass = t.klass(), teacher = t.teacher();
    // a and b share subject 7 and c has 8. free has subject 7 too but allows the same day, so only
    // the a/b pair should count.
    const int a = t.event({klass}, {2}, 7), b = t.event({klass}, {1}, 7), c = t.event({klass}, {1}, 8);
    const int free = t.event({klass}, {1}, 7, true);
    t.put(a, {{0, 1}});     // one two-period session counts once
    t.put(b, {{0, 4}});     // same subject as a: 1
    t.put(c, {{0, 5}});     // another subject: 0
    t.put(free, {{0, 6}});  // exempt: 0
    const int teacher_only = t.event({teacher}, {1, 1});
    t.put(teacher_only, {{1, 1}, {1, 2}});  // teachers have no same-day rule
    EXPECT_EQ(t.totals()[SameDay], 1);
}

TEST(Score, OverlappingSessionsKeepTheLaterInTheGrid) {
    Tiny t({4});
    const int klass = t.klass();
    // b's session is created after a's and starts at period 2, inside a's run, so it overwrites
    // that cell of the class row.
    const int a = t.event({klass}, {3});
    const int b = t.event({klass}, {1});
    t.put(a, {{0, 1}});
    t.put(b, {{0, 2}});
    // Row: a b a . — a is seen once, b once; no same-day, no holes.
    const Metrics m = t.totals();
    EXPECT_EQ(m[SameDay], 0);
    EXPECT_EQ(m[ClassHole], 0);
}

// lunch_after 2 means a session running from period 2 into period 3 crosses lunch. Three sessions
// all at period 1 of their days give an edge count of 2, not 3. Only e exists when totals() runs;
// whole and late are measured alone with event_metrics.
TEST(Score, EventMetrics) {
    Tiny t({4, 4, 4});
    t.in.lunch_after = 2;
    const int e = t.event({}, {1, 1, 1});
    t.put(e, {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(t.totals()[EdgePeriod], 2);

    const int whole = t.event({}, {4, 4});
    t.put(whole, {{0, 1}, {1, 1}});  // both first and last of their days
    // event_metrics reads starts by session index, so starts must already cover whole's sessions,
    // which put has ensured.
    Metrics m = event_metrics(t.in, whole, t.starts.data());
    EXPECT_EQ(m[EdgePeriod], 2);
    // Each four-period session covers periods 2 and 3, so both sessions cross lunch.
    EXPECT_EQ(m[AcrossLunch], 2);

    const int late = t.event({}, {2, 1, 2});
    t.put(late, {{2, 3}, {1, 4}, {0, 2}});  // last, last, across lunch
    m = event_metrics(t.in, late, t.starts.data());
    EXPECT_EQ(m[EdgePeriod], 1);
    // Only the session at day 0, period 2 covers periods 2 and 3.
    EXPECT_EQ(m[AcrossLunch], 1);
}

TEST(Score, MovedCountsPlacedProposalsOnly) {
    Tiny t({4});
    const int e = t.event({}, {1, 1, 1});
    // All three sessions propose mon 2. Session 0 keeps it, session 1 at period 3 counts as moved,
    // and the unplaced session 2 counts as one unplaced period, not as moved.
    for (int k = 0; k < 3; ++k) t.in.proposed_start[t.session(e, k)] = t.cell(0, 2);
    t.starts = {t.cell(0, 2), t.cell(0, 3), none};
    const ScoreTotals s = score_all(t.in, t.starts);
    EXPECT_EQ(s.counts[Moved], 1);
    EXPECT_EQ(s.unplaced_periods, 1);
}

// a fills periods 1 to 4 and b takes period 5, with lunch after 4. The teacher's run from 1 to 5
// still counts 5 - 4 = 1 over max_consecutive, so lunch does not end it. a and b touch across
// lunch yet form no avoid pair. a ends at lunch without crossing it, so AcrossLunch is 0.
TEST(Score, AcrossLunchEndsNoTeacherRunButBreaksAdjacency) {
    Tiny t({6});
    t.in.lunch_after = 4;
    t.in.max_consecutive = 4;
    const int teacher = t.teacher(), klass = t.klass();
    const int a = t.event({teacher, klass}, {4});
    const int b = t.event({teacher, klass}, {1});
    t.rule(true, {a}, {b});
    t.put(a, {{0, 1}});
    t.put(b, {{0, 5}});
    const Metrics m = t.totals();
    EXPECT_EQ(m[TeacherConsecutive], 1);
    EXPECT_EQ(m[AdjacentAvoid], 0);
    EXPECT_EQ(m[AcrossLunch], 0);
}

TEST(Score, Adjacency) {
    struct Case {
        const char* name;
        bool avoid, ordered;
        std::vector<std::pair<int, int>> first_at, second_at;  // (day, period) of one-period sessions
        std::int64_t avoid_count, prefer_count;
    };
    // Neighbouring cells across a day boundary, such as d0 period 4 and d1 period 1 (cells 3 and
    // 4), never pair. Ordered rules count only first followed by second. The prefer counts fit the
    // fewer blocks on either side minus the adjacent pairs found: three a against one b with none
    // adjacent gives 1, and nothing of second gives 0.
    const std::vector<Case> cases = {
        {"avoid, first then second", true, false, {{0, 1}}, {{0, 2}}, 1, 0},
        {"avoid, second then first, unordered", true, false, {{0, 2}}, {{0, 1}}, 1, 0},
        {"avoid, second then first, ordered", true, true, {{0, 2}}, {{0, 1}}, 0, 0},
        {"avoid, a free period between", true, false, {{0, 1}}, {{0, 3}}, 0, 0},
        {"avoid, on two days", true, false, {{0, 4}, {1, 1}}, {{1, 2}, {0, 3}}, 2, 0},
        {"avoid, day boundary is no pair", true, false, {{0, 4}}, {{1, 1}}, 0, 0},
        {"prefer, two each, adjacent once", false, false, {{0, 1}, {1, 1}}, {{0, 2}, {1, 4}}, 0, 1},
        {"prefer, two each, adjacent twice", false, false, {{0, 1}, {1, 4}}, {{0, 2}, {1, 3}}, 0, 0},
        {"prefer, three against one", false, false, {{0, 1}, {0, 3}, {1, 1}}, {{1, 3}}, 0, 1},
        {"prefer, nothing of second", false, false, {{0, 1}}, {}, 0, 0},
        {"prefer, ordered, wrong way round", false, true, {{0, 2}}, {{0, 1}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tiny t({4, 4});
        const int klass = t.klass();
        const int a = t.event({klass}, std::vector<int>(c.first_at.size(), 1), -1, true);
        const int b = t.event({klass}, std::vector<int>(c.second_at.size(), 1), -1, true);
        // A single rule, bit 0, between the two events; ordered keeps it out of unordered_rules.
        t.rule(c.avoid, {a}, {b}, c.ordered);
        t.put(a, c.first_at);
        t.put(b, c.second_at);
        const Metrics m = t.totals();
        EXPECT_EQ(m[AdjacentAvoid], c.avoid_count);
        EXPECT_EQ(m[AdjacentPrefer], c.prefer_count);
    }
}

// The three rules take bits 0, 1 and 2. a's sessions at periods 1 and 2 join into one block, so
// the row reads: block a, then b, then c.
TEST(Score, AdjacencyBlocksFormByEvent) {
    Tiny t({6});
    const int klass = t.klass();
    const int a = t.event({klass}, {1, 1}, -1, true);
    const int b = t.event({klass}, {1}, -1, true);
    const int c = t.event({klass}, {1}, -1, true);
    t.rule(true, {a}, {b});        // a a b: one pair
    t.rule(true, {a, c}, {a, c});  // a then a is one block, not a pair; b c is not a/c against a/c
    t.rule(false, {a}, {c});       // one block of a, one c, never adjacent
    t.put(a, {{0, 1}, {0, 2}});
    t.put(b, {{0, 3}});
    t.put(c, {{0, 4}});
    const Metrics m = t.totals();
    EXPECT_EQ(m[AdjacentAvoid], 1);
    EXPECT_EQ(m[AdjacentPrefer], 1);
}

TEST(Score, GroupLoadsAndExcess) {
    // The middle day has no periods, yet loads keep a slot for it, and the excess is taken only
    // over the two days with periods. Groups come out in creation order, and the teacher without a
    // group is in none of them.
    Tiny t({3, 0, 3});
    const int science = t.group("science"), arts = t.group("arts");
    const int t1 = t.teacher(science), t2 = t.teacher(science), t3 = t.teacher(arts);
    t.teacher();  // no group
    t.put(t.event({t1}, {2, 1}), {{0, 1}, {2, 3}});
    t.put(t.event({t2}, {1}), {{0, 3}});
    t.put(t.event({t3}, {1}), {{2, 1}});
    const ScoreTotals s = score_all(t.in, t.starts);
    ASSERT_EQ(s.groups.size(), 2u);
    EXPECT_EQ(s.groups[0].group, "science");
    EXPECT_EQ(s.groups[0].loads, (std::vector<std::int64_t>{3, 0, 1}));
    EXPECT_EQ(s.groups[0].excess, 2);  // 9 + 1 − (4 + 4) over the two days with periods
    EXPECT_EQ(s.groups[1].loads, (std::vector<std::int64_t>{0, 0, 1}));
    EXPECT_EQ(s.groups[1].excess, 0);  // one period can only sit on one day
    // GroupDayBalance totals the excess of every group: 2 + 0.
    EXPECT_EQ(s.counts[GroupDayBalance], 2);
}

TEST(Score, NoDays) {
    // With no days there are no cells, so nothing can be placed. score_all gets one none start
    // directly, since put is never called. teacher(0) puts the teacher in group g, and event({0})
    // gives the event resource 0, which is that teacher.
    Tiny t({});
    t.group("g");
    t.teacher(0);
    t.event({0}, {1});
    const ScoreTotals s = score_all(t.in, {none});
    for (std::int64_t c : s.counts) EXPECT_EQ(c, 0);
    EXPECT_EQ(s.unplaced_periods, 1);
    ASSERT_EQ(s.groups.size(), 1u);
    EXPECT_TRUE(s.groups[0].loads.empty());
    EXPECT_EQ(s.groups[0].excess, 0);
}

// The parts the search re-measures add up to the full count.
TEST(Score, PartsAddUpToTheWhole) {
    Tiny t({5, 5});
    t.in.lunch_after = 3;
    const int g = t.group("g");
    const int t1 = t.teacher(g), t2 = t.teacher(g), c1 = t.klass(), c2 = t.klass();
    const int a = t.event({t1, c1}, {1, 2, 1}, 3);
    const int b = t.event({t2, c1, c2}, {2, 1});
    const int c = t.event({t1, c2}, {1, 1}, 3);
    t.rule(true, {a}, {b});
    t.rule(false, {c}, {a});
    t.put(a, {{0, 1}, {0, 3}, {1, 5}});
    t.put(b, {{1, 3}, {0, 5}});
    t.put(c, {{0, 2}, {1, 2}});
    // Only c's second session has a proposal, at d1 period 3, while it sits at period 2, so Moved
    // is 1 in both the whole and the sum of parts.
    t.in.proposed_start[t.session(c, 1)] = t.cell(1, 3);
    const ScoreTotals whole = score_all(t.in, t.starts);

    // A grid of 4 resources by 10 cells, holding the session in each cell. Later sessions
    // overwrite earlier ones, as score_all's grid does.
    std::vector<int> grid(4 * 10, none);
    for (int s = 0; s < t.in.session_count(); ++s)
        for (int r : t.in.event_resources[t.in.session_event[s]])
            for (int k = 0; k < t.in.session_length[s]; ++k) grid[r * 10 + t.starts[s] + k] = s;
    Metrics sum{};
    for (int r = 0; r < 4; ++r) {
        // Each resource row and each event is measured alone. Together they cover every metric
        // except GroupDayBalance, which is added from the group excess.
        const Metrics m = resource_metrics(t.in, r, grid.data() + r * 10);
        for (int i = 0; i < MetricCount; ++i) sum[i] += m[i];
    }
    for (int e = 0; e < 3; ++e) {
        const Metrics m = event_metrics(t.in, e, t.starts.data());
        for (int i = 0; i < MetricCount; ++i) sum[i] += m[i];
    }
    sum[GroupDayBalance] += whole.groups[0].excess;
    EXPECT_EQ(sum, whole.counts);
    EXPECT_GT(weigh(t.in, whole.counts), 0);
}

// The fields are set to 1 to 11 in the order of the Metric enum, so weight_of must return i + 1
// for Metric(i). weigh multiplies each count by its weight: 3 × 2 + (-1) × 11 = -5, so a negative
// count lowers the cost.
TEST(Score, WeightsFollowMetricNames) {
    Weights w;
    w.same_day = 1, w.class_hole = 2, w.teacher_day_balance = 3, w.teacher_consecutive = 4, w.teacher_gap = 5;
    w.group_day_balance = 6, w.edge_period = 7, w.across_lunch = 8, w.moved = 9, w.adjacent_avoid = 10;
    w.adjacent_prefer = 11;
    for (int i = 0; i < MetricCount; ++i) EXPECT_EQ(weight_of(w, Metric(i)), i + 1);
    Instance in;
    in.weights = w;
    Metrics m{};
    m[ClassHole] = 3;
    m[AdjacentPrefer] = -1;
    EXPECT_EQ(weigh(in, m), 6 - 11);
}

// Returns the report text written with the given key order.
std::string report(const Instance& in, const ScoreTotals& s, KeyOrder order) {
    json::Writer w;
    write_score_report(w, in, s, order);
    return w.take();
}

// A default Instance supplies the weights seen here, such as 100000 per unplaced period. The total
// is 2 × 100000 + 300 + 3 × 7 = 200321: with rule_count 0 the adjacency items are left out of the
// listing, but their cost is still added.
TEST(Score, ReportItems) {
    Instance in;
    in.weights.adjacent_avoid = 7;
    ScoreTotals s;
    s.unplaced_periods = 2;
    s.counts[ClassHole] = 1;
    s.counts[AdjacentAvoid] = 3;  // enters the total even when the items are not listed
    s.groups.push_back({"g", {1, 2}, 3});
    EXPECT_EQ(
        report(in, s, KeyOrder::Declared),
        R"({"total":200321,"items":{"unplaced":{"count":2,"weight":100000,"cost":200000},)"
        R"("sameDay":{"count":0,"weight":200,"cost":0},"classHole":{"count":1,"weight":300,"cost":300},)"
        R"("teacherDayBalance":{"count":0,"weight":4,"cost":0},)"
        R"("teacherConsecutive":{"count":0,"weight":30,"cost":0},)"
        R"("teacherGap":{"count":0,"weight":0,"cost":0},"groupDayBalance":{"count":0,"weight":2,"cost":0},)"
        R"("edgePeriod":{"count":0,"weight":5,"cost":0},"acrossLunch":{"count":0,"weight":50,"cost":0},)"
        R"("moved":{"count":0,"weight":0,"cost":0}},"groups":[{"group":"g","loads":[1,2],"excess":3}]})");

    // One rule makes both adjacency items appear. Ascending sorts keys at every level, and with
    // AdjacentAvoid back at 0 the total is 200300.
    in.rule_count = 1;
    s.counts[AdjacentAvoid] = 0;
    EXPECT_EQ(
        report(in, s, KeyOrder::Ascending),
        R"({"groups":[{"excess":3,"group":"g","loads":[1,2]}],"items":{)"
        R"("acrossLunch":{"cost":0,"count":0,"weight":50},"adjacentAvoid":{"cost":0,"count":0,"weight":7},)"
        R"("adjacentPrefer":{"cost":0,"count":0,"weight":30},"classHole":{"cost":300,"count":1,"weight":300},)"
        R"("edgePeriod":{"cost":0,"count":0,"weight":5},"groupDayBalance":{"cost":0,"count":0,"weight":2},)"
        R"("moved":{"cost":0,"count":0,"weight":0},"sameDay":{"cost":0,"count":0,"weight":200},)"
        R"("teacherConsecutive":{"cost":0,"count":0,"weight":30},)"
        R"("teacherDayBalance":{"cost":0,"count":0,"weight":4},"teacherGap":{"cost":0,"count":0,"weight":0},)"
        R"("unplaced":{"cost":200000,"count":2,"weight":100000}},"total":200300})");
}

// One day of three periods: teacher t of group "sci" and class c share the
// two sessions of "a" (one fixed at period 1, one proposed at period 3);
// "b" has no placement.
const std::string scored_problem =
    R"({"days":[{"id":"mon","periods":3}],)"
    R"("resources":[{"id":"t","kind":"teacher","group":"sci"},{"id":"c","kind":"class"}],)"
    R"("events":[{"id":"a","subject":"m","resources":["t","c"],"sessions":[1,1]},)"
    R"({"id":"b","resources":["t","c"],"sessions":[1]}],)"
    R"("placements":[{"eventId":"a","session":0,"day":"mon","period":1,"fixed":true},)"
    R"({"eventId":"a","session":1,"day":"mon","period":3}]})";

// b is unplaced, costing 1 × 100000. a's sessions at periods 1 and 3 leave period 2 as a class
// hole (300) and put one subject twice on mon (200), for a total of 100500. The teacher gap counts
// 1 but weighs 0 by default.
TEST(ScoreReply, ScoresAndChecksTheProblemsOwnPlacements) {
    EXPECT_EQ(
        score_json(scored_problem),
        R"({"ok":true,"placedPeriods":2,"requiredPeriods":3,"score":{)"
        R"("groups":[{"excess":0,"group":"sci","loads":[2]}],"items":{)"
        R"("acrossLunch":{"cost":0,"count":0,"weight":50},"classHole":{"cost":300,"count":1,"weight":300},)"
        R"("edgePeriod":{"cost":0,"count":0,"weight":5},"groupDayBalance":{"cost":0,"count":0,"weight":2},)"
        R"("moved":{"cost":0,"count":0,"weight":0},"sameDay":{"cost":200,"count":1,"weight":200},)"
        R"("teacherConsecutive":{"cost":0,"count":0,"weight":30},)"
        R"("teacherDayBalance":{"cost":0,"count":0,"weight":4},"teacherGap":{"cost":0,"count":1,"weight":0},)"
        R"("unplaced":{"cost":100000,"count":1,"weight":100000}},"total":100500},)"
        R"("unplacedPeriods":1,"violations":[]})");
}

// b's proposal at mon 1 lands on a's fixed session, so every period is placed and each shared
// resource, t and c, reports an overlap, while the score is still computed.
TEST(ScoreReply, BrokenTimetablesAreScoredAndReported) {
    std::string text = scored_problem;
    // b proposed over the fixed session of a; a's second session past the day.
    const std::string old_placement = R"({"eventId":"a","session":1,"day":"mon","period":3})";
    text.replace(
        text.find(old_placement), old_placement.size(),
        R"({"eventId":"a","session":1,"day":"mon","period":3},{"eventId":"b","session":0,"day":"mon","period":1})");
    const std::string reply = score_json(text);
    EXPECT_NE(
        reply.find(
            R"("unplacedPeriods":0,"violations":[)"
            R"({"day":"mon","eventId":"b","kind":"overlap","message":"資源が重なっています: t（mon 1限）a と b",)"
            R"("period":1,"resourceId":"t","session":0},)"
            R"({"day":"mon","eventId":"b","kind":"overlap","message":"資源が重なっています: c（mon 1限）a と b",)"
            R"("period":1,"resourceId":"c","session":0}]})"),
        std::string::npos)
        << reply;
    // The grid keeps b where the two overlap: a and b are different subjects.
    EXPECT_NE(reply.find(R"("sameDay":{"cost":0,"count":0,"weight":200})"), std::string::npos) << reply;

    text = scored_problem;
    // The first "period":3} is a's second session, and 11 is the length of that text. Moving it to
    // period 4 of a three-period day drops it from the placement, leaving 1 of 3 periods placed.
    text.replace(text.find(R"("period":3})"), 11, R"("period":4})");
    const std::string dropped = score_json(text);
    EXPECT_NE(dropped.find(R"("placedPeriods":1,"requiredPeriods":3,)"), std::string::npos) << dropped;
    EXPECT_NE(dropped.find(R"("message":"時限の枠に収まりません: a（mon 4限から1コマ、その日は3限まで）")"),
              std::string::npos)
        << dropped;
}

// Without adjacency rules the reply has no adjacency items at all. Inserting options before the
// closing brace adds one avoid rule, and both items then appear with their default weights, 200
// and 30, ahead of classHole in ascending order.
TEST(ScoreReply, AdjacencyItemsOnlyWithRules) {
    std::string text = scored_problem;
    EXPECT_EQ(score_json(text).find("adjacent"), std::string::npos);
    text.insert(text.size() - 1,
                R"(,"options":{"adjacency":[{"kind":"avoid","first":["a"],"second":["b"]}]})");
    EXPECT_NE(score_json(text).find(R"("adjacentAvoid":{"cost":0,"count":0,"weight":200},)"
                                    R"("adjacentPrefer":{"cost":0,"count":0,"weight":30},"classHole")"),
              std::string::npos);
}

// A zero-length session fails compilation and gives the errors list, and a negative period count
// is rejected while reading. An empty problem scores zero on every item with ok true.
TEST(ScoreReply, Failures) {
    EXPECT_EQ(score_json(R"({"days":[],"resources":[],"events":[{"id":"e","resources":[],"sessions":[0]}]})"),
              R"({"errors":["出来事 e の回の長さが 0 です"],"ok":false})");
    const std::string unreadable =
        score_json(R"({"days":[{"id":"mon","periods":-1}],"resources":[],"events":[]})");
    EXPECT_EQ(unreadable.rfind(R"({"error":"問題を読めません: )", 0), 0u) << unreadable;
    EXPECT_EQ(
        score_json(R"({"days":[],"resources":[],"events":[]})"),
        R"({"ok":true,"placedPeriods":0,"requiredPeriods":0,"score":{"groups":[],"items":{)"
        R"("acrossLunch":{"cost":0,"count":0,"weight":50},"classHole":{"cost":0,"count":0,"weight":300},)"
        R"("edgePeriod":{"cost":0,"count":0,"weight":5},"groupDayBalance":{"cost":0,"count":0,"weight":2},)"
        R"("moved":{"cost":0,"count":0,"weight":0},"sameDay":{"cost":0,"count":0,"weight":200},)"
        R"("teacherConsecutive":{"cost":0,"count":0,"weight":30},)"
        R"("teacherDayBalance":{"cost":0,"count":0,"weight":4},"teacherGap":{"cost":0,"count":0,"weight":0},)"
        R"("unplaced":{"cost":0,"count":0,"weight":100000}},"total":0},"unplacedPeriods":0,"violations":[]})");
}

}  // namespace
}  // namespace solve
