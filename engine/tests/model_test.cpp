/*
 * Tests reading and writing a timetable problem. `parse_problem` fills a `Problem` from JSON, or
 * names the first fault by its dotted path, and `problem_json` writes the problem back with keys
 * in a fixed order. The tests pin, to exact text, the defaults for absent keys, the range message
 * for each integer width, optional fields written only when present, and a write–read–write round
 * trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "solve/model.hpp"

namespace {

using solve::Problem;

// The smallest text that reads: days, resources and events are required, as the missing_events
// case shows.
constexpr const char* empty_problem = R"({"days":[],"resources":[],"events":[]})";

// Everything the writer leaves out of a problem that only has the defaults.
constexpr const char* empty_written =
    R"({"format":"timetable-problem","version":1,"name":"","days":[],"resources":[],"events":[],"placements":[],)"
    R"("options":{"seed":1,"constructSteps":20000,"improveSteps":200000,"historyLength":0,"keepPlacements":true,)"
    R"("maxConsecutive":4,"weights":{"unplaced":100000,"sameDay":200,"classHole":300,"teacherDayBalance":4,)"
    R"("teacherConsecutive":30,"teacherGap":0,"groupDayBalance":2,"edgePeriod":5,"acrossLunch":50,"moved":0}}})";

// The problem starts with a name and seed already set, so the test shows that reading replaces
// every field rather than keeping earlier values.
TEST(ProblemRead, EmptyProblemTakesEveryDefault) {
    Problem p;
    p.name = "left over";
    p.options.seed = 99;
    std::string error;
    ASSERT_TRUE(solve::parse_problem(empty_problem, p, error)) << error;
    EXPECT_EQ(p.format, "timetable-problem");
    EXPECT_EQ(p.version, 1);
    EXPECT_EQ(p.name, "");
    EXPECT_TRUE(p.placements.empty());
    EXPECT_EQ(p.options.seed, 1u);
    EXPECT_EQ(p.options.construct_steps, 20000u);
    EXPECT_EQ(p.options.improve_steps, 200000u);
    EXPECT_EQ(p.options.history_length, 0u);
    EXPECT_TRUE(p.options.keep_placements);
    // Absent optional lists stay empty optionals, which is different from a list that is present
    // but empty.
    EXPECT_FALSE(p.options.movable_events.has_value());
    EXPECT_EQ(p.options.max_consecutive, 4u);
    EXPECT_FALSE(p.options.lunch_after.has_value());
    EXPECT_FALSE(p.options.balance_groups.has_value());
    EXPECT_EQ(p.options.weights.unplaced, 100000);
    EXPECT_EQ(p.options.weights.adjacent_avoid, 200);
    EXPECT_EQ(p.options.weights.adjacent_prefer, 30);
    // Writing a problem that holds only defaults gives exactly `empty_written`.
    EXPECT_EQ(solve::problem_json(p), empty_written);
}

// `name` becomes the suffix of the generated test name.
struct ReadCase {
    const char* name;
    std::string text;
    std::string error;  // empty: the text must be read
};

// Each helper wraps one fragment in a problem that otherwise reads, so a case differs only in the
// part it tests.
std::string with_days(const std::string& days) {
    return R"({"resources":[],"events":[],"days":)" + days + "}";
}
std::string with_options(const std::string& options) {
    // The options helper adds one day, mon, with 3 periods.
    return R"({"days":[{"id":"mon","periods":3}],"resources":[],"events":[],"options":)" + options + "}";
}
std::string with_event(const std::string& event) {
    return R"({"days":[],"resources":[],"events":[)" + event + "]}";
}
std::string with_placement(const std::string& placement) {
    return R"({"days":[],"resources":[],"events":[],"placements":[)" + placement + "]}";
}

// Shared tails of the range messages. A message is the path, a space and one of these tails, as
// `fault` builds it.
const char* const u32_range = "は 0 から 4294967295 までの整数でなければなりません";
const char* const u64_range = "は 0 から 18446744073709551615 までの整数でなければなりません";
const char* const i64_range =
    "は -9223372036854775808 から 9223372036854775807 までの整数でなければなりません";

std::string fault(const char* path, const char* what) { return std::string(path) + " " + what; }

class ProblemReadCases : public ::testing::TestWithParam<ReadCase> {};

// A case that expects success checks only that reading worked, not the values read.
TEST_P(ProblemReadCases, ReadsOrNamesTheFault) {
    const ReadCase& c = GetParam();
    Problem p;
    std::string error;
    bool ok = solve::parse_problem(c.text, p, error);
    if (!c.error.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
    } else {
        EXPECT_TRUE(ok) << error;
    }
}

// Among the rules fixed here: known keys repeated at any depth are faults, unknown keys are not;
// seed is read as a 64-bit unsigned value and periods as 32-bit; weights are signed 64-bit and
// accept -0; version accepts a negative number; null for lunchAfter is a range fault, not absent;
// and an unavailability naming an unknown day is accepted when read.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProblemReadCases,
    ::testing::Values(
        ReadCase{"repeated_known_key", R"({"days":[],"resources":[],"events":[],"days":[]})",
                 fault("days", "が2回あります")},
        ReadCase{"repeated_known_key_nested", with_options(R"({"weights":{"moved":1,"moved":2}})"),
                 fault("options.weights.moved", "が2回あります")},
        ReadCase{"unknown_keys_repeated", R"({"x":1,"x":[2],"days":[],"resources":[],"events":[],"y":null})",
                 ""},
        ReadCase{"unknown_keys_in_records",
                 with_event(R"({"id":"e","resources":[],"sessions":[1],"colour":1,"colour":2})"), ""},
        ReadCase{"missing_events", R"({"days":[],"resources":[]})", fault("events", "がありません")},
        ReadCase{"missing_day_id", with_days(R"([{"periods":3}])"), fault("days[0].id", "がありません")},
        ReadCase{"missing_sessions", with_event(R"({"id":"e","resources":[]})"),
                 fault("events[0].sessions", "がありません")},
        ReadCase{"missing_placement_session", with_placement(R"({"eventId":"e","day":"mon","period":1})"),
                 fault("placements[0].session", "がありません")},
        ReadCase{"missing_pullout_allowed",
                 with_options(R"({"pullouts":[{"event":"e","sources":[{"resource":"r"}]}]})"),
                 fault("options.pullouts[0].sources[0].allowed", "がありません")},
        ReadCase{"seed_negative", with_options(R"({"seed":-1})"), fault("options.seed", u64_range)},
        ReadCase{"seed_max", with_options(R"({"seed":18446744073709551615})"), ""},
        ReadCase{"seed_too_big", with_options(R"({"seed":18446744073709551616})"),
                 fault("options.seed", u64_range)},
        ReadCase{"period_minus_zero", with_days(R"([{"id":"mon","periods":-0}])"),
                 fault("days[0].periods", u32_range)},
        ReadCase{"period_fraction", with_days(R"([{"id":"mon","periods":1.0}])"),
                 fault("days[0].periods", u32_range)},
        ReadCase{"period_exponent", with_days(R"([{"id":"mon","periods":1e1}])"),
                 fault("days[0].periods", u32_range)},
        ReadCase{"period_u32_max", with_days(R"([{"id":"mon","periods":4294967295}])"), ""},
        ReadCase{"period_too_big", with_days(R"([{"id":"mon","periods":4294967296}])"),
                 fault("days[0].periods", u32_range)},
        ReadCase{"session_negative", with_placement(R"({"eventId":"e","session":-1,"day":"mon","period":1})"),
                 fault("placements[0].session", u32_range)},
        ReadCase{"history_fraction", with_options(R"({"historyLength":2.5})"),
                 fault("options.historyLength", u32_range)},
        ReadCase{"session_length_negative", with_event(R"({"id":"e","resources":[],"sessions":[1,-2]})"),
                 fault("events[0].sessions[1]", u32_range)},
        ReadCase{
            "weights_extremes",
            with_options(
                R"({"weights":{"unplaced":9223372036854775807,"moved":-9223372036854775808,"teacherGap":-0}})"),
            ""},
        ReadCase{"weight_too_big", with_options(R"({"weights":{"unplaced":9223372036854775808}})"),
                 fault("options.weights.unplaced", i64_range)},
        ReadCase{"weight_fraction", with_options(R"({"weights":{"sameDay":0.5}})"),
                 fault("options.weights.sameDay", i64_range)},
        ReadCase{"version_negative", R"({"version":-3,"days":[],"resources":[],"events":[]})", ""},
        ReadCase{"name_number", R"({"name":3,"days":[],"resources":[],"events":[]})",
                 fault("name", "は文字列でなければなりません")},
        ReadCase{"same_day_text",
                 with_event(R"({"id":"e","resources":[],"sessions":[],"allowSameDay":"true"})"),
                 fault("events[0].allowSameDay", "は true か false でなければなりません")},
        ReadCase{"lunch_null", with_options(R"({"lunchAfter":null})"),
                 fault("options.lunchAfter", u32_range)},
        ReadCase{"days_object", with_days("{}"), fault("days", "は配列でなければなりません")},
        ReadCase{"root_array", "[]", fault("(全体)", "はオブジェクトでなければなりません")},
        ReadCase{"options_array", with_options("[]"), fault("options", "はオブジェクトでなければなりません")},
        ReadCase{"movable_number", with_options(R"({"movableEvents":["a",1]})"),
                 fault("options.movableEvents[1]", "は文字列でなければなりません")},
        ReadCase{
            "unavailable_unknown_day",
            R"({"days":[],"resources":[{"id":"t","kind":"teacher","unavailable":[{"day":"xyz","period":0}]}],"events":[]})",
            ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Both empty text and a truncated array fail with a non-empty parse error, which is cleared
// between the two calls so the second check stands on its own.
TEST(ProblemRead, TextThatIsNotJsonGivesTheParseError) {
    Problem p;
    std::string error;
    EXPECT_FALSE(solve::parse_problem("", p, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(solve::parse_problem(R"({"days":[)", p, error));
    EXPECT_FALSE(error.empty());
}

// Every kind of field is set, including notes and the nested adjacency and pullout lists, so that
// each reader is exercised at least once.
TEST(ProblemRead, ReadsEveryField) {
    const char* text = R"({"format":"x","version":7,"name":"北高",
        "days":[{"id":"mon","periods":6}],
        "resources":[{"id":"t:1","kind":"teacher","group":"数学","unavailable":[{"day":"mon","period":2}]}],
        "events":[{"id":"e1","label":"数学","subject":"math","resources":["t:1","t:1"],"sessions":[2,1],
                   "allowSameDay":true,"members":["a1"]}],
        "placements":[{"eventId":"e1","session":1,"day":"mon","period":3,"fixed":true}],
        "options":{"seed":5,"constructSteps":6,"improveSteps":7,"historyLength":8,"keepPlacements":false,
                   "movableEvents":[],"maxConsecutive":3,"lunchAfter":4,"balanceGroups":["数学"],
                   "adjacency":[{"kind":"avoid","first":["e1"],"second":[],"ordered":true}],
                   "pullouts":[{"event":"e1","sources":[{"resource":"c:1","allowed":["e2"]}]}],
                   "weights":{"adjacentAvoid":9,"adjacentPrefer":10}},
        "notes":["メモ"]})";
    Problem p;
    std::string error;
    ASSERT_TRUE(solve::parse_problem(text, p, error)) << error;
    EXPECT_EQ(p.format, "x");
    EXPECT_EQ(p.version, 7);
    // `format`, `version`, group and label are kept as given.
    EXPECT_EQ(p.resources[0].group.value_or(""), "数学");
    EXPECT_EQ(p.resources[0].unavailable[0].period, 2u);
    const auto& e = p.events[0];
    EXPECT_EQ(e.label.value_or(""), "数学");
    EXPECT_EQ(e.subject.value_or(""), "math");
    // Repeated resource ids are not merged when read.
    EXPECT_EQ(e.resources, (std::vector<std::string>{"t:1", "t:1"}));  // kept as given
    EXPECT_EQ(e.sessions, (std::vector<std::uint32_t>{2, 1}));
    EXPECT_TRUE(e.allow_same_day);
    EXPECT_EQ(p.placements[0].session, 1u);
    EXPECT_TRUE(p.placements[0].fixed);
    const auto& o = p.options;
    EXPECT_EQ(o.history_length, 8u);
    EXPECT_FALSE(o.keep_placements);
    ASSERT_TRUE(o.movable_events.has_value());
    EXPECT_TRUE(o.movable_events->empty());  // present but empty is not absent
    EXPECT_EQ(o.lunch_after.value_or(0), 4u);
    EXPECT_TRUE(o.adjacency[0].ordered);
    EXPECT_EQ(o.pullouts[0].sources[0].allowed[0], "e2");
    EXPECT_EQ(o.weights.adjacent_avoid, 9);
    // Weights left out keep their defaults while those given change: adjacentAvoid becomes 9 while
    // unplaced stays 100000.
    EXPECT_EQ(o.weights.unplaced, 100000);
    EXPECT_EQ(p.notes, (std::vector<std::string>{"メモ"}));
}

// Resources are {id, kind, group, unavailable}, events are {id, label, subject, resources,
// sessions, allowSameDay, members} and placements are {event, session, day, period, fixed}.
// Expected text: a group, label or subject is written only when set, and members only when
// non-empty, while unavailable is written even when empty. lunchAfter 0 and an empty movableEvents
// are written because they are present.
TEST(ProblemWrite, KeysInDeclaredOrderOptionalOnesOnlyWhenPresent) {
    Problem p;
    p.name = "南高";
    p.days = {{"mon", 2}};
    solve::Resource teacher{"t:1", "teacher", std::string("理科"), {{"mon", 1}}};
    solve::Resource room{"r:1", "room", std::nullopt, {}};
    p.resources = {teacher, room};
    solve::Event bare{"e1", std::nullopt, std::nullopt, {"t:1"}, {1}, false, {}};
    solve::Event full{"e2", std::string("理科"), std::string("sci"), {"t:1", "r:1"}, {2, 1},
                      true, {"a1", "a2"}};
    p.events = {bare, full};
    p.placements = {{"e2", 1, "mon", 2, true}};
    p.options.movable_events = std::vector<std::string>{};
    p.options.lunch_after = 0u;
    p.options.balance_groups = std::vector<std::string>{"理科"};
    p.options.adjacency = {{"prefer", {"e1"}, {"e2"}, false}};
    p.options.pullouts = {{"e1", {{"c:1", {"e2"}}}}};
    p.options.weights.adjacent_prefer = 31;
    p.notes = {"注意"};
    // The changed adjacentPrefer weight appears after moved. The unchanged adjacentAvoid does not
    // appear.
    EXPECT_EQ(
        solve::problem_json(p),
        R"({"format":"timetable-problem","version":1,"name":"南高","days":[{"id":"mon","periods":2}],)"
        R"("resources":[{"id":"t:1","kind":"teacher","group":"理科","unavailable":[{"day":"mon","period":1}]},)"
        R"({"id":"r:1","kind":"room","unavailable":[]}],)"
        R"("events":[{"id":"e1","resources":["t:1"],"sessions":[1],"allowSameDay":false},)"
        R"({"id":"e2","label":"理科","subject":"sci","resources":["t:1","r:1"],"sessions":[2,1],)"
        R"("allowSameDay":true,"members":["a1","a2"]}],)"
        R"("placements":[{"eventId":"e2","session":1,"day":"mon","period":2,"fixed":true}],)"
        R"("options":{"seed":1,"constructSteps":20000,"improveSteps":200000,"historyLength":0,)"
        R"("keepPlacements":true,"movableEvents":[],"maxConsecutive":4,"lunchAfter":0,)"
        R"("balanceGroups":["理科"],"adjacency":[{"kind":"prefer","first":["e1"],"second":["e2"],"ordered":false}],)"
        R"("pullouts":[{"event":"e1","sources":[{"resource":"c:1","allowed":["e2"]}]}],)"
        R"("weights":{"unplaced":100000,"sameDay":200,"classHole":300,"teacherDayBalance":4,)"
        R"("teacherConsecutive":30,"teacherGap":0,"groupDayBalance":2,"edgePeriod":5,"acrossLunch":50,)"
        R"("moved":0,"adjacentPrefer":31}},"notes":["注意"]})");

    // Written back and read again, the problem gives the same text.
    Problem again;
    // Reading the written text and writing it again must give the same text, so nothing written is
    // lost or reordered on reading.
    std::string error;
    ASSERT_TRUE(solve::parse_problem(solve::problem_json(p), again, error)) << error;
    EXPECT_EQ(solve::problem_json(again), solve::problem_json(p));
}

// Setting adjacent_avoid from 200 to 0 makes it appear after moved, while adjacentPrefer, left at
// 30, stays out.
TEST(ProblemWrite, AvoidWeightWrittenOnlyWhenChanged) {
    Problem p;
    p.options.weights.adjacent_avoid = 0;
    std::string text = solve::problem_json(p);
    EXPECT_NE(text.find(R"("moved":0,"adjacentAvoid":0})"), std::string::npos) << text;
    EXPECT_EQ(text.find("adjacentPrefer"), std::string::npos);
}

// `write_placement` writes one placement into any `Writer`. An event id holding a colon and
// non-ASCII text is written unchanged.
TEST(ProblemWrite, PlacementAlone) {
    json::Writer w;
    solve::write_placement(w, {"link:国語", 3, "fri", 6, false});
    EXPECT_EQ(w.take(), R"({"eventId":"link:国語","session":3,"day":"fri","period":6,"fixed":false})");
}

}  // namespace
