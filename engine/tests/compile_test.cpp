/*
 * Tests solve::compile, which turns a parsed problem into a solve::Instance of index tables and
 * bit masks, or into a list of messages. Helpers build problem JSON from fragments, read parses
 * it, and messages_of or compiled run compile, expecting messages or none. The parameterized suite
 * pins the exact messages and their order: compilation runs in stages, and a stage that reports
 * anything stops the ones after it. The other tests trace how days become numbered cells, and how
 * sessions, resources, placements, adjacency rules and pullouts fill the Instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/write.hpp"
#include "solve/compile.hpp"

namespace {

using solve::Instance;
using solve::Mask;
using solve::none;
using Strings = std::vector<std::string>;

// Fails the test with the parser's message if parsing fails, but still returns the Problem so the
// compile check runs anyway.
solve::Problem read(const std::string& text) {
    solve::Problem p;
    std::string error;
    EXPECT_TRUE(solve::parse_problem(text, p, error)) << error;
    return p;
}

// Checks that compile's result agrees with an empty message list, and returns the messages for a
// whole-list comparison, so order matters.
Strings messages_of(const std::string& text) {
    Instance in;
    Strings errors;
    bool ok = solve::compile(read(text), in, errors);
    EXPECT_EQ(ok, errors.empty());
    return errors;
}

Instance compiled(const std::string& text) {
    Instance in;
    Strings errors;
    EXPECT_TRUE(solve::compile(read(text), in, errors));
    EXPECT_EQ(errors, Strings{});
    return in;
}

// Sets solve::bit for each listed cell; cells({0, 2}) sets bits 0 and 2, and an empty list gives
// 0.
Mask cells(std::initializer_list<int> list) {
    Mask m = 0;
    for (int c : list) m |= solve::bit(c);
    return m;
}

// `count` days of `periods` periods each, named d0, d1, ….
std::string days(int count, int periods) {
    // Entries after the first get a leading comma; days(2, 3) gives
    // [{"id":"d0","periods":3},{"id":"d1","periods":3}].
    std::string s = "[";
    for (int i = 0; i < count; ++i)
        s += (i ? "," : "") + std::string(R"({"id":"d)") + json::decimal(i) + R"(","periods":)" +
             json::decimal(periods) + "}";
    return s + "]";
}

// `count` adjacency rules between e and f; the first one of kind `first_kind`.
std::string rules(int count, const std::string& first_kind) {
    // Rules after the first are always avoid, so only the first can carry a bad kind.
    std::string s = "[";
    for (int i = 0; i < count; ++i)
        s += (i ? "," : "") + std::string(R"({"kind":")") + (i ? "avoid" : first_kind) +
             R"(","first":["e"],"second":["f"]})";
    return s + "]";
}

// Two days of five periods, so mon holds cells 0 to 4 and tue holds 5 to 9.
const std::string mon_tue = R"("days":[{"id":"mon","periods":5},{"id":"tue","periods":5}])";
const std::string teacher_and_class =
    R"("resources":[{"id":"t","kind":"teacher"},{"id":"c","kind":"class"},{"id":"c2","kind":"class"}])";
// e uses t and c and has sessions of 1 and 2 periods; f uses only c2, which one pullout case
// relies on.
const std::string two_events =
    R"("events":[{"id":"e","resources":["t","c"],"sessions":[1,2]},{"id":"f","resources":["c2"],"sessions":[1]}])";

// A well-formed base with the given placements and options.
std::string base(const std::string& placements, const std::string& options) {
    return "{" + mon_tue + "," + teacher_and_class + "," + two_events + R"(,"placements":)" + placements +
           R"(,"options":)" + options + "}";
}

// name becomes the test name; messages is the exact expected list, and an empty list means compile
// must succeed.
struct MessageCase {
    const char* name;
    std::string problem;
    Strings messages;
};

class CompileMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CompileMessages, ListsExactlyTheseMessages) {
    EXPECT_EQ(messages_of(GetParam().problem), GetParam().messages);
}

// 16 days of 8 give 128 cells and pass, while 64 + 65 = 129 fails, because the duplicate a's 9
// periods are not counted. Two days of 4294967295 periods give 8589934590, so the sum does not
// wrap. A stage reports every fault it meets, ghost twice included. It does not check a duplicate
// event or an already faulted pullout source any further. Faults stop the later stages:
// placements, rule kinds after 65 rules, and pullouts after rule faults. A placement outside its
// day is not an error here.
INSTANTIATE_TEST_SUITE_P(
    Stages, CompileMessages,
    ::testing::Values(
        MessageCase{"valid", base("[]", "{}"), {}},
        MessageCase{"week_of_128_cells", R"({"days":)" + days(16, 8) + R"(,"resources":[],"events":[]})", {}},
        // The cell limit ends compilation at once: the bad resource kind is never looked at.
        MessageCase{"week_of_129_cells",
                    R"({"days":[{"id":"a","periods":64},{"id":"a","periods":9},{"id":"b","periods":65}],)"
                    R"("resources":[{"id":"x","kind":"pupil"}],"events":[]})",
                    {"曜日の id が重なっています: a", "コマの数が多すぎます: 129（上限 128）"}},
        MessageCase{
            "day_of_four_billion_periods",
            R"({"days":[{"id":"a","periods":4294967295},{"id":"b","periods":4294967295}],"resources":[],"events":[]})",
            {"コマの数が多すぎます: 8589934590（上限 128）"}},
        MessageCase{
            "days_resources_events_in_one_stage",
            R"({"days":[{"id":"mon","periods":2},{"id":"mon","periods":2}],)"
            R"("resources":[{"id":"t","kind":"teacher"},{"id":"t","kind":"room"},{"id":"x","kind":"Class"}],)"
            R"("events":[{"id":"e","resources":["t","ghost","t","ghost"],"sessions":[2,0,1]},)"
            R"({"id":"e","resources":["nobody"],"sessions":[0]},{"id":"g","resources":["x"],"sessions":[0,0]}],)"
            R"("placements":[{"eventId":"zz","session":0,"day":"mon","period":1}],)"
            R"("options":{"adjacency":[{"kind":"never","first":[],"second":[]}]}})",
            {"曜日の id が重なっています: mon", "資源の id が重なっています: t",
             "資源の種類が teacher / class / room のどれでもありません: x（Class）",
             "出来事 e が、存在しない資源を指しています: ghost",
             "出来事 e が、存在しない資源を指しています: ghost", "出来事 e の回の長さが 0 です",
             "出来事の id が重なっています: e", "出来事 g の回の長さが 0 です",
             "出来事 g の回の長さが 0 です"}},
        MessageCase{
            "movable_events_then_placements",
            base(R"([{"eventId":"zz","session":0,"day":"mon","period":1},)"
                 R"({"eventId":"e","session":2,"day":"mon","period":1},)"
                 R"({"eventId":"e","session":0,"day":"sat","period":1},)"
                 R"({"eventId":"e","session":1,"day":"mon","period":9,"fixed":true},)"
                 R"({"eventId":"e","session":1,"day":"tue","period":1},)"
                 R"({"eventId":"f","session":0,"day":"mon","period":0}])",
                 R"({"movableEvents":["e","nope"],"adjacency":[{"kind":"never","first":[],"second":[]}]})"),
            {"movableEvents が、存在しない出来事を指しています: nope",
             "配置が、存在しない出来事を指しています: zz", "配置が、存在しない回を指しています: e の 2 番目",
             "配置が、存在しない曜日を指しています: e（sat）", "同じ回の配置が2つあります: e の 1 番目"}},
        MessageCase{"sixty_four_rules",
                    base("[]", R"({"adjacency":)" + rules(64, "nice") + "}"),
                    {"続きの決まりの種類が avoid / prefer のどちらでもありません: nice"}},
        MessageCase{"sixty_five_rules",
                    base("[]", R"({"adjacency":)" + rules(65, "nice") + "}"),
                    {"続きの決まりが多すぎます: 65（上限 64）"}},
        MessageCase{"rule_faults_before_pullout_faults",
                    base("[]", R"({"adjacency":[{"kind":"prefer","first":["e","x1"],"second":["x2","f"]}],)"
                               R"("pullouts":[{"event":"none","sources":[]}]})"),
                    {"続きの決まりが、存在しない出来事を指しています: x1",
                     "続きの決まりが、存在しない出来事を指しています: x2"}},
        MessageCase{
            "pullout_faults",
            base(
                "[]",
                R"({"pullouts":[{"event":"none","sources":[]},)"
                R"({"event":"f","sources":[{"resource":"r9","allowed":[]},{"resource":"c2","allowed":["q"]},)"
                R"({"resource":"c","allowed":["e","q1"]},{"resource":"c","allowed":["q2"]}]},)"
                R"({"event":"f","sources":[]}]})"),
            {"取り出しが、存在しない出来事を指しています: none",
             "取り出し f が、存在しない資源を指しています: r9",
             "取り出し f の対象に、その授業自身の資源が入っています: c2",
             "取り出し f が、存在しない出来事を指しています: q1",
             "取り出し f の対象に、同じ資源が2回あります: c", "同じ出来事の取り出しが2つあります: f"}}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Cells run across days in listed order: mon takes 0 to 2, and the empty day x starts at 3 with no
// cells. tue takes 3 and 4, so cell_day never holds 1, and cell_period counts from 1.
// weights.unplaced defaults to 100000.
TEST(Compile, NumbersDaysAndCells) {
    Instance in =
        compiled(R"({"days":[{"id":"mon","periods":3},{"id":"x","periods":0},{"id":"tue","periods":2}],)"
                 R"("resources":[],"events":[],"options":{"lunchAfter":2,"maxConsecutive":3,)"
                 R"("weights":{"moved":7}}})");
    EXPECT_EQ(in.day_ids, (Strings{"mon", "x", "tue"}));
    EXPECT_EQ(in.day_first_cell, (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(in.day_length, (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(in.cell_count, 5);
    EXPECT_EQ(in.cell_day, (std::vector<int>{0, 0, 0, 2, 2}));
    EXPECT_EQ(in.cell_period, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(in.lunch_after.value_or(0), 2u);
    EXPECT_EQ(in.max_consecutive, 3u);
    EXPECT_EQ(in.weights.moved, 7);
    EXPECT_EQ(in.weights.unplaced, 100000);
}

// A 2-period run can start at mon 1, mon 2 or tue 1, which are cells 0, 1 and 3. Cell 2 is mon 3,
// where the run would spill into tue. No day has 4 periods, and a length past the table gives an
// empty mask.
TEST(Compile, StartTableNeverCrossesADay) {
    Instance in = compiled(R"({"days":[{"id":"mon","periods":3},{"id":"tue","periods":2}],"resources":[],)"
                           R"("events":[{"id":"e","resources":[],"sessions":[1,3]}]})");
    // Lengths 0 … longest + 1.
    ASSERT_EQ(in.start_table.size(), 5u);
    EXPECT_EQ(in.start_table[0], Mask(0));
    EXPECT_EQ(in.start_table[1], cells({0, 1, 2, 3, 4}));
    EXPECT_EQ(in.start_table[2], cells({0, 1, 3}));
    EXPECT_EQ(in.start_table[3], cells({0}));
    EXPECT_EQ(in.start_table[4], Mask(0));
    EXPECT_EQ(in.starts_for(9), Mask(0));
}

// The table stops at length 129 even though the session lasts 500 periods. Every cell can start
// one period, only cell 0 fits 128, and total_periods still sums the raw 500.
TEST(Compile, StartTableOfAFullWeekAndOfLongSessions) {
    Instance in = compiled(R"({"days":[{"id":"all","periods":128}],"resources":[],)"
                           R"("events":[{"id":"e","resources":[],"sessions":[500]}]})");
    ASSERT_EQ(in.start_table.size(), 130u);
    EXPECT_EQ(in.start_table[1], ~Mask(0));
    EXPECT_EQ(in.start_table[128], cells({0}));
    EXPECT_EQ(in.start_table[129], Mask(0));
    EXPECT_EQ(in.total_periods, 500);
}

// The cells are mon 1 = 0, mon 2 = 1, tue 1 = 2 and tue 2 = 3. Entries at period 0, at period 3 or
// on the unknown day sun are dropped silently, which leaves t1 only tue. The class c's group is
// not collected. Groups are indexed by first appearance, so t3 reuses 0.
TEST(Compile, ResourcesAvailabilityAndGroups) {
    Instance in = compiled(
        R"({"days":[{"id":"mon","periods":2},{"id":"tue","periods":2}],"resources":[)"
        R"({"id":"t1","kind":"teacher","group":"理科","unavailable":[{"day":"mon","period":1},{"day":"mon","period":2},)"
        R"({"day":"tue","period":0},{"day":"tue","period":3},{"day":"sun","period":1}]},)"
        R"({"id":"t2","kind":"teacher","group":"数学","unavailable":[{"day":"tue","period":2}]},)"
        R"({"id":"t3","kind":"teacher","group":"理科"},{"id":"c","kind":"class","group":"国語"},)"
        R"({"id":"r","kind":"room"},{"id":"t4","kind":"teacher"}],"events":[]})");
    EXPECT_EQ(in.resource_kinds,
              (std::vector<solve::Kind>{solve::Kind::Teacher, solve::Kind::Teacher, solve::Kind::Teacher,
                                        solve::Kind::Class, solve::Kind::Room, solve::Kind::Teacher}));
    EXPECT_EQ(in.resource_availability[0], cells({2, 3}));
    EXPECT_EQ(in.resource_availability[1], cells({0, 1, 2}));
    EXPECT_EQ(in.resource_availability[4], cells({0, 1, 2, 3}));
    EXPECT_EQ(in.resource_available_days, (std::vector<int>{1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(in.group_names, (Strings{"理科", "数学"}));
    EXPECT_EQ(in.resource_group, (std::vector<int>{0, 1, 0, none, none, none}));
}

// Only listed names that some resource carries become groups: z is skipped, y becomes 0 and x is
// dropped. An empty list leaves no groups.
TEST(Compile, BalanceGroupsChooseTheGroups) {
    const std::string start = R"({"days":[],"resources":[{"id":"a","kind":"teacher","group":"x"},)"
                              R"({"id":"b","kind":"teacher","group":"y"}],"events":[],"options":)";
    Instance only_y = compiled(start + R"({"balanceGroups":["y","z"]}})");
    EXPECT_EQ(only_y.group_names, Strings{"y"});
    EXPECT_EQ(only_y.resource_group, (std::vector<int>{none, 0}));
    Instance no_group = compiled(start + R"({"balanceGroups":[]}})");
    EXPECT_TRUE(no_group.group_names.empty());
    EXPECT_EQ(no_group.resource_group, (std::vector<int>{none, none}));
}

// e1's c, t, c becomes {1, 0}, with the repeat dropped. Sessions are numbered globally in event
// order, and e2 has none. total_periods is 2 + 1 + 3 + 1 = 7.
TEST(Compile, EventsSessionsAndSubjectKeys) {
    Instance in = compiled(
        R"({"days":[{"id":"mon","periods":4}],"resources":[{"id":"t","kind":"teacher"},{"id":"c","kind":"class"}],)"
        R"("events":[{"id":"e1","subject":"math","resources":["c","t","c"],"sessions":[2,1]},)"
        R"({"id":"e2","resources":[],"sessions":[],"allowSameDay":true},)"
        R"({"id":"e3","subject":"math","resources":["t"],"sessions":[3]},)"
        R"({"id":"e4","subject":"e2","resources":[],"sessions":[1]}]})");
    EXPECT_EQ(in.event_resources, (std::vector<std::vector<int>>{{1, 0}, {}, {0}, {}}));
    // "s:math", "e:e2", "s:math", "s:e2": a subject never meets an event id.
    EXPECT_EQ(in.event_subject, (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(in.subject_count, 3);
    EXPECT_EQ(in.event_allows_same_day, (std::vector<std::uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(in.event_sessions, (std::vector<std::vector<int>>{{0, 1}, {}, {2}, {3}}));
    EXPECT_EQ(in.session_event, (std::vector<int>{0, 0, 2, 3}));
    EXPECT_EQ(in.session_ordinal, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(in.session_length, (std::vector<int>{2, 1, 3, 1}));
    EXPECT_EQ(in.total_periods, 7);
}

// Two days of 5 periods; e has sessions of 1 and 3 periods, f one of 6 (longer than any day).
const std::string placement_base =
    R"({"days":[{"id":"mon","periods":5},{"id":"tue","periods":5}],"resources":[],)"
    R"("events":[{"id":"e","resources":[],"sessions":[1,3]},{"id":"f","resources":[],"sessions":[6]}],)";

// tue period 2 is cell 5 + 1 = 6, and with movableEvents absent it becomes a proposed start. The
// fixed run from mon 4 goes to bad_fixed with its day index and period as written.
TEST(Compile, PlacementsThatFitBecomeStartsOthersAreSortedOut) {
    Instance in =
        compiled(placement_base + R"("placements":[{"eventId":"e","session":0,"day":"tue","period":2},)"
                                  R"({"eventId":"e","session":1,"day":"mon","period":4,"fixed":true},)"
                                  R"({"eventId":"f","session":0,"day":"mon","period":1}]})");
    EXPECT_EQ(in.proposed_start, (std::vector<int>{6, none, none}));
    EXPECT_EQ(in.fixed_start, (std::vector<int>{none, none, none}));
    // The 3-period session at period 4 would run into Tuesday; f never fits and, proposed, is dropped.
    ASSERT_EQ(in.bad_fixed.size(), 1u);
    EXPECT_EQ(in.bad_fixed[0].session, 1);
    EXPECT_EQ(in.bad_fixed[0].day, 0);
    EXPECT_EQ(in.bad_fixed[0].period, 4u);
}

// A proposed placement at period 6 is dropped. The fixed ones at period 0, and f's 6-period
// session, go to bad_fixed; f appears under global session 2.
TEST(Compile, PlacementOutsideTheDayDroppedWhenProposedKeptWhenFixed) {
    Instance in =
        compiled(placement_base + R"("placements":[{"eventId":"e","session":0,"day":"mon","period":6},)"
                                  R"({"eventId":"e","session":1,"day":"tue","period":0,"fixed":true},)"
                                  R"({"eventId":"f","session":0,"day":"tue","period":1,"fixed":true}]})");
    EXPECT_EQ(in.proposed_start, (std::vector<int>{none, none, none}));
    EXPECT_EQ(in.fixed_start, (std::vector<int>{none, none, none}));
    ASSERT_EQ(in.bad_fixed.size(), 2u);
    EXPECT_EQ(in.bad_fixed[0].session, 1);
    EXPECT_EQ(in.bad_fixed[0].day, 1);
    EXPECT_EQ(in.bad_fixed[0].period, 0u);
    EXPECT_EQ(in.bad_fixed[1].session, 2);
}

// An empty movableEvents list fixes every placement, listing e makes e's placements proposed, and
// omitting the option acts like listing e. tue 3 is cell 5 + 2 = 7, and periods 3 to 5 fit.
TEST(Compile, MovableEventsDecideWhatIsFixed) {
    const std::string placements = R"("placements":[{"eventId":"e","session":0,"day":"mon","period":1},)"
                                   R"({"eventId":"e","session":1,"day":"tue","period":3}],"options":)";
    Instance none_movable = compiled(placement_base + placements + R"({"movableEvents":[]}})");
    EXPECT_EQ(none_movable.fixed_start, (std::vector<int>{0, 7, none}));
    EXPECT_EQ(none_movable.proposed_start, (std::vector<int>{none, none, none}));

    Instance e_movable = compiled(placement_base + placements + R"({"movableEvents":["e"]}})");
    EXPECT_EQ(e_movable.fixed_start, (std::vector<int>{none, none, none}));
    EXPECT_EQ(e_movable.proposed_start, (std::vector<int>{0, 7, none}));

    Instance absent = compiled(placement_base + placements + "{}}");
    EXPECT_EQ(absent.proposed_start, (std::vector<int>{0, 7, none}));
}

// Bit i of an event's mask marks its side in rule i. e is first in rules 0 and 1, which gives 3; f
// is first only in rule 1, which gives 2. Rule 0 is ordered, so unordered_rules holds only bit 1.
TEST(Compile, AdjacencyRuleMasks) {
    Instance in =
        compiled(base("[]", R"({"adjacency":[{"kind":"avoid","first":["e"],"second":["f"],"ordered":true},)"
                            R"({"kind":"prefer","first":["f","e"],"second":["f"]}]})"));
    EXPECT_EQ(in.rule_count, 2);
    EXPECT_EQ(in.avoid_rules, 1u);
    EXPECT_EQ(in.prefer_rules, 2u);
    EXPECT_EQ(in.unordered_rules, 2u);
    EXPECT_EQ(in.first_rules, (std::vector<std::uint64_t>{3, 2}));
    EXPECT_EQ(in.second_rules, (std::vector<std::uint64_t>{0, 3}));
}

// Only rule 0 is prefer, so avoid_rules has every bit but bit 0, and rule 63 sets bit 63 of e's
// and f's masks.
TEST(Compile, SixtyFourthRuleUsesTheHighBit) {
    Instance in = compiled(base("[]", R"({"adjacency":)" + rules(64, "prefer") + "}"));
    EXPECT_EQ(in.rule_count, 64);
    EXPECT_EQ(in.avoid_rules, ~std::uint64_t(1));
    EXPECT_EQ(in.prefer_rules, 1u);
    EXPECT_EQ(in.first_rules[0], ~std::uint64_t(0));
    EXPECT_EQ(in.second_rules[1], ~std::uint64_t(0));
}

// The events are math 0, art 1, jp 2, help 3 and free 4. Each source keeps one byte per event, and
// the repeated math sets one. An event blocks a pull when it uses a source resource that does not
// allow it. art blocks both pulls. jp is allowed by c2 in pull 0, so it blocks only pull 1. help
// uses only t, which no source names.
TEST(Compile, PullsAndTheEventsThatWouldBreakThem) {
    Instance in = compiled(
        R"({"days":[{"id":"mon","periods":4}],"resources":[{"id":"c1","kind":"class"},{"id":"c2","kind":"class"},)"
        R"({"id":"t","kind":"teacher"}],"events":[)"
        R"({"id":"math","resources":["c1","c2"],"sessions":[1]},{"id":"art","resources":["c1"],"sessions":[1]},)"
        R"({"id":"jp","resources":["c2","t"],"sessions":[1]},{"id":"help","resources":["t"],"sessions":[1]},)"
        R"({"id":"free","resources":[],"sessions":[1]}],)"
        R"("options":{"pullouts":[{"event":"help","sources":[{"resource":"c1","allowed":["math","math"]},)"
        R"({"resource":"c2","allowed":["jp"]}]},{"event":"free","sources":[{"resource":"c1","allowed":[]},{"resource":"c2","allowed":[]}]}]}})");
    ASSERT_EQ(in.pulls.size(), 2u);
    EXPECT_EQ(in.pulls[0].event, 3);
    ASSERT_EQ(in.pulls[0].sources.size(), 2u);
    EXPECT_EQ(in.pulls[0].sources[0].resource, 0);
    EXPECT_EQ(in.pulls[0].sources[0].allowed, (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(in.pulls[0].sources[1].allowed, (std::vector<std::uint8_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(in.event_pull, (std::vector<int>{none, none, none, 0, 1}));
    // math is refused by both sources of pull 1 and still listed once.
    EXPECT_EQ(in.blocking_pulls, (std::vector<std::vector<int>>{{0, 1}, {0, 1}, {1}, {}, {}}));
    EXPECT_TRUE(in.has_pullouts());
}

// compile empties the list it is given, so a stale message does not survive a successful run.
TEST(Compile, ClearsEarlierMessages) {
    Instance in;
    Strings errors{"old"};
    EXPECT_TRUE(solve::compile(read(base("[]", "{}")), in, errors));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
