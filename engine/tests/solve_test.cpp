/*
 * Tests the solver end to end, both through the text entry solve_json and through solve::solve,
 * and unit-tests the ejection moves kempe and move_with_ejection on hand-built states. Text tests
 * parse the answer with json::parse and read members through at(), which fails the test on a
 * missing key but still returns a value, so later checks keep running. Problems are either inline
 * JSON or built by fixtures::generated and turned into text with problem_json. Ejection tests
 * compile a problem, place sessions by start cell, commit, run one move, and call undo_to(st, 0)
 * to return to the committed state between checks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "json/parse.hpp"
#include "solve/eject.hpp"
#include "solve/solve.hpp"
#include "solve_fixtures.hpp"

using namespace solve;

namespace {

// Runs the whole text pipeline and parses its output; a parse failure is a non-fatal expectation
// with the parser's message, and the value is returned as the parser left it.
json::Value answer_of(const std::string& problem_text) {
    json::ParseOutcome out = json::parse(solve_json(problem_text));
    EXPECT_TRUE(out.ok) << out.error;
    return out.value;
}

// Serialises a Problem, so generated problems go through the same text entry as the inline JSON
// ones.
std::string text_of(const Problem& p) { return problem_json(p); }

// A missing key fails the test with the key as its message and yields one shared default Value, so
// chained calls like at(at(a, "stats"), "improve") stay valid instead of dereferencing null.
const json::Value& at(const json::Value& v, std::string_view key) {
    const json::Value* m = v.find(key);
    EXPECT_NE(m, nullptr) << key;
    static const json::Value missing;
    return m ? *m : missing;
}

// std::stoll throws if the text does not start with a number, so this is only used on members the
// test expects to be numeric.
std::int64_t number(const json::Value& v) { return std::stoll(v.text); }

// Keeps members in stored order, which is what the key-order tests compare against.
std::vector<std::string> keys_of(const json::Value& v) {
    std::vector<std::string> keys;
    for (const auto& m : v.members) keys.push_back(m.first);
    return keys;
}

// Finds the session index of an event's ordinal-th session by a linear scan over all sessions;
// returns none when there is no match.
int session_of(const Instance& in, const std::string& event, int ordinal = 0) {
    for (int s = 0; s < in.session_count(); ++s)
        if (in.event_ids[in.session_event[s]] == event && in.session_ordinal[s] == ordinal) return s;
    return none;
}

}  // namespace

// rfind(prefix, 0) == 0 checks that the answer starts with the error prefix without fixing the
// parser's detail text; a duplicate day id is a compile error, answered with ok false, zero counts
// and empty arrays.
TEST(SolveAnswer, UnreadableAndUncompilableProblems) {
    const std::string unreadable = solve_json("{");
    EXPECT_EQ(unreadable.rfind(R"({"error":"問題を読めません: )", 0), 0u) << unreadable;

    EXPECT_EQ(
        solve_json(R"({"days":[{"id":"a","periods":2},{"id":"a","periods":1}],"resources":[],"events":[]})"),
        R"({"ok":false,"errors":["曜日の id が重なっています: a"],"precheck":[],"placements":[],"unplaced":[],)"
        R"("requiredPeriods":0,"placedPeriods":0,"unplacedPeriods":0,"violations":[]})");
}

// A 2-day by 6-period week gives teacher t 12 cells; the day length of 6 is the longest any
// session can be.
TEST(SolveAnswer, WorkIsBoundedByTheWeekNotByTheNumbersAsked) {
    const std::string week = R"("days":[{"id":"mon","periods":6},{"id":"tue","periods":6}],)"
                             R"("resources":[{"id":"t","kind":"teacher"}],)";
    // A session longer than the longest day can go nowhere: out, at once.
    const json::Value longest = answer_of("{" + week +
                                          R"("events":[{"id":"e","resources":["t"],"sessions":[4294967295]},)"
                                          R"({"id":"f","resources":["t"],"sessions":[6]}]})");
    // The 4294967295-period session is dropped as noPlace while the 6-period session f fills one
    // whole day, so only one placement is made.
    EXPECT_EQ(at(longest, "ok").type, json::Type::True);
    ASSERT_EQ(at(longest, "unplaced").items.size(), 1u);
    EXPECT_EQ(at(at(longest, "unplaced").items[0], "eventId").text, "e");
    EXPECT_EQ(at(at(longest, "unplaced").items[0], "reason").text, "noPlace");
    EXPECT_EQ(at(longest, "placements").items.size(), 1u);

    // More sessions than the week can hold for its resources are refused.
    std::string many = "1";
    // One million one-period sessions on one resource are refused at compile time by the
    // per-resource cap of 128.
    for (int i = 1; i < 1000000; ++i) many += ",1";
    EXPECT_EQ(
        solve_json("{" + week + R"("events":[{"id":"e","resources":["t"],"sessions":[)" + many + "]}]}"),
        R"({"ok":false,"errors":["回が多すぎます: 1000000（資源 1 件に置けるのは、どの週でも 128 回まで）"],)"
        R"("precheck":[],"placements":[],"unplaced":[],"requiredPeriods":0,"placedPeriods":0,)"
        R"("unplacedPeriods":0,"violations":[]})");
    // Up to 128 per resource are searched: this week holds 12 of them.
    std::string most = "1";
    // 128 sessions are at the cap and are accepted: 12 fit the 12 cells and 128 - 12 = 116 stay
    // unplaced.
    for (int i = 1; i < 128; ++i) most += ",1";
    const json::Value full =
        answer_of("{" + week + R"("events":[{"id":"e","resources":["t"],"sessions":[)" + most + "]}]}");
    EXPECT_EQ(at(full, "ok").type, json::Type::True);
    EXPECT_EQ(at(full, "placedPeriods").text, "12");
    EXPECT_EQ(at(full, "unplaced").items.size(), 116u);
}

TEST(SolveAnswer, SolvesProblemsWithoutResourcesOrGroups) {
    // No resources at all, and a teacher without a group: nothing to offset into.
    const json::Value bare = answer_of(R"({"days":[{"id":"a","periods":3}],"resources":[],
        "events":[{"id":"x","resources":[],"sessions":[1,2]}]})");
    EXPECT_EQ(at(bare, "placedPeriods").text, "3");
    const json::Value lone = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"t","kind":"teacher"}],"events":[{"id":"x","resources":["t"],"sessions":[1,1]}]})");
    EXPECT_EQ(at(lone, "placedPeriods").text, "2");
}

TEST(SolveAnswer, FatalPrecheckStopsBeforeAnySearch) {
    // Two fixed lessons of one teacher in the same cell.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":2}],
        "resources":[{"id":"t","kind":"teacher"}],
        "events":[{"id":"e","resources":["t"],"sessions":[1]},{"id":"f","resources":["t"],"sessions":[1]}],
        "placements":[{"eventId":"e","session":0,"day":"a","period":1,"fixed":true},
                      {"eventId":"f","session":0,"day":"a","period":1,"fixed":true}]})");
    EXPECT_EQ(keys_of(a),
              (std::vector<std::string>{"ok", "precheck", "placements", "unplaced", "requiredPeriods",
                                        "placedPeriods", "unplacedPeriods", "violations"}));
    EXPECT_FALSE(at(a, "ok").as_bool());
    ASSERT_FALSE(at(a, "precheck").items.empty());
    EXPECT_EQ(at(at(a, "precheck").items[0], "kind").text, "fixedConflict");
    EXPECT_TRUE(at(a, "placements").items.empty());
    EXPECT_EQ(at(a, "requiredPeriods").text, "0");
}

TEST(SolveAnswer, KeysInDeclaredOrder) {
    // A small improveSteps keeps the run short; the test checks exact key order at each level of
    // the answer, not just which keys are present.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"t","kind":"teacher"}],
        "events":[{"id":"e","resources":["t"],"sessions":[1,1]}],"options":{"improveSteps":50}})");
    EXPECT_EQ(keys_of(a),
              (std::vector<std::string>{"ok", "precheck", "placements", "unplaced", "requiredPeriods",
                                        "placedPeriods", "unplacedPeriods", "score", "violations", "stats"}));
    EXPECT_EQ(keys_of(at(a, "stats")),
              (std::vector<std::string>{"construct", "improve", "droppedPlacements"}));
    EXPECT_EQ(keys_of(at(at(a, "stats"), "construct")),
              (std::vector<std::string>{"steps", "evictions", "pushed"}));
    EXPECT_EQ(keys_of(at(at(a, "stats"), "improve")),
              (std::vector<std::string>{"steps", "feasibleMoves", "accepted", "improved", "startCost",
                                        "endCost", "historyLength"}));
    const json::Value& p = at(a, "placements").items.at(0);
    EXPECT_EQ(keys_of(p), (std::vector<std::string>{"eventId", "session", "day", "period", "fixed"}));
    EXPECT_EQ(number(at(a, "requiredPeriods")), 2);
    EXPECT_EQ(number(at(a, "placedPeriods")), 2);
}

TEST(SolveAnswer, EachUnplacedReason) {
    // A message starting with ':' is completed with whichever event the answer names, for cases
    // where any of several sessions may be the one left out.
    struct Case {
        const char* name;
        std::string problem;
        std::string event;  // the session expected to stay out (empty: any one)
        std::string reason;
        std::string message;
    };
    const std::string day2 = R"("days":[{"id":"a","periods":2}])";
    // Each case has one 2-period day. noPlace: c is unavailable at period 2, so a 2-period x has
    // no start. blockedByFixed: fixed f holds t at period 2. pulloutNoCover: p has an empty
    // allowed list. resourceFull: t has 2 cells for 3 lessons. noCommonSlot: a must take t at
    // period 1 and b must take c at period 2, so x finds t free only at 2 and c free only at 1.
    const Case cases[] = {
        {"noPlace",
         R"({)" + day2 + R"(,"resources":[{"id":"c","kind":"class","unavailable":[{"day":"a","period":2}]}],
            "events":[{"id":"x","resources":["c"],"sessions":[2]}]})",
         "x", "noPlace", "x: 資源の使えないコマだけで、2コマ続きを置ける場所がありません"},
        {"blockedByFixed", R"({)" + day2 + R"(,"resources":[{"id":"t","kind":"teacher"}],
            "events":[{"id":"f","resources":["t"],"sessions":[1]},{"id":"x","resources":["t"],"sessions":[2]}],
            "placements":[{"eventId":"f","session":0,"day":"a","period":2,"fixed":true}]})",
         "x", "blockedByFixed", "x: 固定の配置で、2コマ続きを置ける場所がなくなっています"},
        {"pulloutNoCover",
         R"({)" + day2 + R"(,"resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
            "events":[{"id":"a","resources":["c"],"sessions":[1]},{"id":"p","resources":["tp"],"sessions":[1]}],
            "options":{"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":[]}]}]}})",
         "p", "pulloutNoCover",
         "p: 対象のクラスすべてが、抜けてよい授業になるコマを作れませんでした（取り出しの決まり）"},
        {"resourceFull",
         R"({)" + day2 + R"(,"resources":[{"id":"t","kind":"teacher"},{"id":"c1","kind":"class"},
                {"id":"c2","kind":"class"},{"id":"c3","kind":"class"}],
            "events":[{"id":"x1","resources":["t","c1"],"sessions":[1]},{"id":"x2","resources":["t","c2"],"sessions":[1]},
                      {"id":"x3","resources":["t","c3"],"sessions":[1]}]})",
         "", "resourceFull", ": t の空きコマが 0 で、1コマに足りません"},
        {"noCommonSlot",
         R"({)" + day2 + R"(,"resources":[{"id":"t","kind":"teacher"},{"id":"c","kind":"class"},
                {"id":"c2","kind":"class","unavailable":[{"day":"a","period":2}]},
                {"id":"t2","kind":"teacher","unavailable":[{"day":"a","period":1}]}],
            "events":[{"id":"a","resources":["t","c2"],"sessions":[1]},{"id":"b","resources":["t2","c"],"sessions":[1]},
                      {"id":"x","resources":["t","c"],"sessions":[1]}]})",
         "", "noCommonSlot",
         ": "
         "資源それぞれには空きがありますが、同時に空くコマがありません（玉突きでも、決めた手数では作れません"
         "でした）"},
    };
    // Every case must still be a searched answer, with exactly one session out and no violations
    // among the rest.
    for (const Case& c : cases) {
        const json::Value a = answer_of(c.problem);
        ASSERT_TRUE(at(a, "ok").as_bool()) << c.name;
        const auto& unplaced = at(a, "unplaced").items;
        ASSERT_EQ(unplaced.size(), 1u) << c.name;
        const json::Value& u = unplaced[0];
        const std::string event = at(u, "eventId").text;
        if (!c.event.empty()) {
            EXPECT_EQ(event, c.event) << c.name;
        }
        EXPECT_EQ(at(u, "reason").text, c.reason) << c.name;
        const std::string message = c.message.front() == ':' ? event + c.message : c.message;
        EXPECT_EQ(at(u, "message").text, message) << c.name;
        EXPECT_TRUE(at(a, "violations").items.empty()) << c.name;
    }
}

TEST(SolveAnswer, UnplacedRecordCountsStartsAndTightestResources) {
    // x needs t and c for two periods; c is booked by fixed lessons except at
    // periods 2-3; t is busy with a fixed lesson there.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":4}],
        "resources":[{"id":"c","kind":"class"},{"id":"t","kind":"teacher"},{"id":"r","kind":"room"}],
        "events":[{"id":"f","resources":["t"],"sessions":[1]},
                  {"id":"g","resources":["c"],"sessions":[1,1]},
                  {"id":"x","resources":["c","t","r"],"sessions":[2]}],
        "placements":[{"eventId":"f","session":0,"day":"a","period":2,"fixed":true},
                      {"eventId":"g","session":0,"day":"a","period":1,"fixed":true},
                      {"eventId":"g","session":1,"day":"a","period":4,"fixed":true}]})");
    const json::Value& u = at(a, "unplaced").items.at(0);
    EXPECT_EQ(at(u, "length").text, "2");
    EXPECT_EQ(at(u, "staticStarts").text, "0");
    EXPECT_EQ(at(u, "reason").text, "blockedByFixed");
    const auto& tightest = at(u, "tightest").items;
    // The free counts follow from the fixed lessons: c has 4 - 2 = 2 free cells, t has 4 - 1 = 3,
    // and r, which nothing uses, comes last.
    ASSERT_EQ(tightest.size(), 3u);
    // Fewest free cells first, event order among equals.
    EXPECT_EQ(at(tightest[0], "resourceId").text, "c");
    EXPECT_EQ(at(tightest[0], "free").text, "2");
    EXPECT_EQ(at(tightest[1], "resourceId").text, "t");
    EXPECT_EQ(at(tightest[1], "free").text, "3");
    EXPECT_EQ(at(tightest[2], "resourceId").text, "r");
}

// Solving the same text twice must give identical bytes; seeds 1 to 4 switch pull-outs on for even
// seeds and always include adjacency rules.
TEST(Solve, SameProblemAndSeedSameBytes) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        fixtures::Shape shape;
        shape.pullouts = seed % 2 == 0;
        shape.rules = true;
        const std::string text = text_of(fixtures::generated(shape, seed));
        EXPECT_EQ(solve_json(text), solve_json(text)) << seed;
    }
}

// Covers three ways the improvement phase has nothing to do: no unfixed session, a step budget of
// 0, and a week of one cell.
TEST(Solve, ImprovementIsSkippedWithoutWorkToDo) {
    struct Case {
        const char* name;
        std::string problem;
    };
    const Case cases[] = {
        {"every session fixed", R"({"days":[{"id":"a","periods":3}],"resources":[{"id":"t","kind":"teacher"}],
            "events":[{"id":"e","resources":["t"],"sessions":[1]}],
            "placements":[{"eventId":"e","session":0,"day":"a","period":2,"fixed":true}]})"},
        {"no steps", R"({"days":[{"id":"a","periods":3}],"resources":[{"id":"t","kind":"teacher"}],
            "events":[{"id":"e","resources":["t"],"sessions":[1,1]}],"options":{"improveSteps":0}})"},
        {"one cell", R"({"days":[{"id":"a","periods":1}],"resources":[],
            "events":[{"id":"e","resources":[],"sessions":[1]}]})"},
    };
    for (const Case& c : cases) {
        const json::Value a = answer_of(c.problem);
        const json::Value& improve = at(at(a, "stats"), "improve");
        // Steps, history length and accepted moves are all 0, and the cost it reports on entry
        // equals the cost on exit.
        EXPECT_EQ(at(improve, "steps").text, "0") << c.name;
        EXPECT_EQ(at(improve, "historyLength").text, "0") << c.name;
        EXPECT_EQ(at(improve, "startCost").text, at(improve, "endCost").text) << c.name;
        EXPECT_EQ(at(improve, "accepted").text, "0") << c.name;
    }
}

TEST(Solve, HistoryLength) {
    // With 0 asked, the history length is derived from the step count: 100 steps give 20, 100000
    // give 50, 1000000 give 300; any nonzero value asked is used as given.
    EXPECT_EQ(history_length_for(100, 0), 20u);
    EXPECT_EQ(history_length_for(100000, 0), 50u);
    EXPECT_EQ(history_length_for(1000000, 0), 300u);
    EXPECT_EQ(history_length_for(100, 7), 7u);
    const std::string base = R"({"days":[{"id":"a","periods":4}],"resources":[{"id":"t","kind":"teacher"}],
        "events":[{"id":"e","resources":["t"],"sessions":[1,1]}],"options":{"improveSteps":100)";
    // The same rule through JSON: no historyLength gives 20 for 100 steps, and 4000000000, above
    // the signed 32-bit range, is reported unchanged.
    for (const auto& [extra, expected] : {std::pair<std::string, std::string>{"", "20"},
                                          {R"(,"historyLength":3)", "3"},
                                          {R"(,"historyLength":4000000000)", "4000000000"}}) {
        const json::Value a = answer_of(base + extra + "}}");
        const json::Value& improve = at(at(a, "stats"), "improve");
        EXPECT_EQ(at(improve, "steps").text, "100");
        EXPECT_EQ(at(improve, "historyLength").text, expected);
    }
}

TEST(Solve, PulloutsArePlacedOnlyWhereTheirClassesMayLeave) {
    // Class c has two lessons of a (which pull-out students may leave) and two
    // of b; the pull-out needs both of its sessions covered.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":3},{"id":"b","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"t","kind":"teacher"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1,1]},
                  {"id":"a","resources":["c","t"],"sessions":[1,1]},
                  {"id":"b","resources":["c","t"],"sessions":[1,1]}],
        "options":{"improveSteps":500,"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["a"]}]}]}})");
    EXPECT_TRUE(at(a, "unplaced").items.empty());
    EXPECT_TRUE(at(a, "violations").items.empty());
    EXPECT_EQ(at(a, "placements").items.size(), 6u);
}

TEST(Solve, PulloutPhaseMovesAnAllowedLessonUnderThePullout) {
    // a sits where the pull-out teacher is away; nothing can place p until a
    // is swapped with b.
    const json::Value r = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher","unavailable":[{"day":"a","period":1}]}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1]},
                  {"id":"a","resources":["c"],"sessions":[1]},
                  {"id":"b","resources":["c"],"sessions":[1]}],
        "placements":[{"eventId":"a","session":0,"day":"a","period":1},
                      {"eventId":"b","session":0,"day":"a","period":2}],
        "options":{"improveSteps":0,"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["a"]}]}]}})");
    EXPECT_TRUE(at(r, "unplaced").items.empty());
    EXPECT_TRUE(at(r, "violations").items.empty());
    // One pull-out is placed, and the pushed count stays 0.
    EXPECT_EQ(at(at(at(r, "stats"), "construct"), "pulloutsPlaced").text, "1");
    EXPECT_EQ(at(at(at(r, "stats"), "construct"), "pushed").text, "0");
}

TEST(Solve, PulloutWithNothingToLeaveStaysOutWithoutPlacedCount) {
    // b is allowed but has a single lesson, so it covers only one of p's two sessions and exactly
    // one session stays out.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1,1]},{"id":"b","resources":["c"],"sessions":[1]}],
        "options":{"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["b"]}]}]}})");
    // b is allowed but can cover only one cell: one pull-out session fits.
    EXPECT_EQ(at(a, "unplaced").items.size(), 1u);
    // With an empty allowed list, both pull-out sessions stay out as pulloutNoCover, and the
    // construct stats leave the pulloutsPlaced key out entirely rather than reporting 0.
    const json::Value b = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1,1]},{"id":"b","resources":["c"],"sessions":[1]}],
        "options":{"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":[]}]}]}})");
    ASSERT_EQ(at(b, "unplaced").items.size(), 2u);
    for (const json::Value& u : at(b, "unplaced").items) EXPECT_EQ(at(u, "reason").text, "pulloutNoCover");
    EXPECT_EQ(at(at(b, "stats"), "construct").find("pulloutsPlaced"), nullptr);
    EXPECT_TRUE(at(b, "violations").items.empty());
}

TEST(Solve, FixedPulloutIsCoveredByMovingAnAllowedLesson) {
    // The fixed pull-out sits at period 2; construction puts class c's
    // lessons where it likes, and the repair brings a to period 2.
    const json::Value a = answer_of(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"tp","kind":"teacher"}],
        "events":[{"id":"p","resources":["tp"],"sessions":[1]},
                  {"id":"b","resources":["c"],"sessions":[1]},
                  {"id":"a","resources":["c"],"sessions":[1]}],
        "placements":[{"eventId":"b","session":0,"day":"a","period":2},
                      {"eventId":"a","session":0,"day":"a","period":1},
                      {"eventId":"p","session":0,"day":"a","period":2,"fixed":true}],
        "options":{"improveSteps":0,"pullouts":[{"event":"p","sources":[{"resource":"c","allowed":["a"]}]}]}})");
    EXPECT_TRUE(at(a, "violations").items.empty());
    for (const json::Value& p : at(a, "placements").items) {
        if (at(p, "eventId").text == "a") {
            EXPECT_EQ(at(p, "period").text, "2");
        }
    }
}

// Every answer on small generated problems passes the independent check; the
// only unplaced sessions are the ones the answer explains, and the counts add up.
TEST(Solve, AnswersPassTheIndependentCheck) {
    // Seeds 1 to 40 vary the shape: pull-outs on every third seed, rules on even seeds, and 6 to
    // 12 events.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        fixtures::Shape shape;
        shape.pullouts = seed % 3 == 0;
        shape.rules = seed % 2 == 0;
        shape.events = 6 + static_cast<int>(seed % 7);
        const Problem problem = fixtures::generated(shape, seed);
        const SolveAnswer answer = solve::solve(problem);
        if (!answer.ok) continue;  // a fatal precheck: nothing was searched
        EXPECT_TRUE(answer.violations.empty())
            << "seed " << seed << ": " << answer.violations.front().message;
        // Every required period is counted exactly once, either as placed or as unplaced.
        EXPECT_EQ(answer.placed_periods + answer.unplaced_periods, answer.required_periods);
        std::set<std::pair<std::string, std::uint32_t>> seen;
        for (const Placement& p : answer.placements) seen.insert({p.event_id, p.session});
        // insert(...).second is false for a duplicate, so a session both placed and listed as
        // unplaced, or listed twice, fails here.
        for (const Unplaced& u : answer.unplaced) EXPECT_TRUE(seen.insert({u.event_id, u.session}).second);
        // Together with the check above, this makes every session of the instance appear exactly
        // once across placements and unplaced.
        EXPECT_EQ(static_cast<int>(seen.size()), answer.instance.session_count());
        ASSERT_TRUE(answer.score.has_value());
        EXPECT_EQ(answer.score->unplaced_periods, answer.unplaced_periods);
    }
}

TEST(Eject, KempeSwapsSinglePeriodSessionsAndRefusesLongerOnes) {
    // In one 4-period day, x and y share c, x and z share t, and w is a 2-period lesson of c.
    const Problem problem = fixtures::read_problem(R"({"days":[{"id":"a","periods":4}],
        "resources":[{"id":"c","kind":"class"},{"id":"t","kind":"teacher"},{"id":"u","kind":"teacher"}],
        "events":[{"id":"x","resources":["c","t"],"sessions":[1]},{"id":"y","resources":["c","u"],"sessions":[1]},
                  {"id":"z","resources":["t"],"sessions":[1]},{"id":"w","resources":["c"],"sessions":[2]}]})");
    const Instance in = fixtures::compiled(problem);
    State st = empty_state(in);
    Marks marks(in.session_count());
    const int x = session_of(in, "x"), y = session_of(in, "y"), z = session_of(in, "z"),
              w = session_of(in, "w");
    // Starts here are 0-based cell indices: x at 0, y and z at 1, and w covering cells 2 and 3.
    place(st, x, 0);
    place(st, y, 1);
    place(st, z, 1);  // t at 1: z must go to 0 when x comes
    place(st, w, 2);
    commit(st);
    // Moving x to cell 1 swaps it with y through c and pushes z through t, so all three trade
    // cells 0 and 1; with a limit of 48 the chain fits, and the log holds 6 entries.
    ASSERT_TRUE(kempe(st, x, 1, marks, 48));
    EXPECT_EQ(st.starts[x], 1);
    EXPECT_EQ(st.starts[y], 0);
    EXPECT_EQ(st.starts[z], 0);
    EXPECT_EQ(st.log.size(), 6u);
    // Rolling back to log size 0 restores the committed starts.
    undo_to(st, 0);
    EXPECT_EQ(st.starts[x], 0);

    // A failing kempe leaves no log entries and clears its marks, so no undo is needed before the
    // next call.
    EXPECT_FALSE(kempe(st, x, 1, marks, 2));   // the chain would need three sessions
    EXPECT_FALSE(kempe(st, x, 2, marks, 48));  // w is two periods long
    EXPECT_FALSE(kempe(st, w, 0, marks, 48));
    EXPECT_TRUE(st.log.empty());
    for (std::uint8_t f : marks.kempe) EXPECT_EQ(f, 0);
}

TEST(Eject, MoveWithEjectionSettlesWhatItDisplaces) {
    // x wants period 1, where y sits; y can go to period 3 (its only other
    // free cell); with depth 0 the move still works because the cell is free.
    const Problem problem = fixtures::read_problem(R"({"days":[{"id":"a","periods":3}],
        "resources":[{"id":"c","kind":"class"},{"id":"t","kind":"teacher","unavailable":[{"day":"a","period":2}]}],
        "events":[{"id":"x","resources":["c"],"sessions":[1]},{"id":"y","resources":["c","t"],"sessions":[1]}]})");
    const Instance in = fixtures::compiled(problem);
    State st = empty_state(in);
    Marks marks(in.session_count());
    const int x = session_of(in, "x"), y = session_of(in, "y");
    place(st, x, 1);
    place(st, y, 0);
    commit(st);
    std::int32_t budget = 24;
    // The move succeeds with x at cell 0 and y settled at cell 2, spending exactly one unit of the
    // budget (24 to 23).
    ASSERT_TRUE(move_with_ejection(st, x, 0, 0, marks, budget));
    EXPECT_EQ(st.starts[x], 0);
    EXPECT_EQ(st.starts[y], 2);
    EXPECT_EQ(budget, 23);
    undo_to(st, 0);
    EXPECT_EQ(st.starts[y], 0);

    // With no budget left y cannot be settled: the move fails and leaves its
    // changes in the log for the caller to take back.
    std::int32_t none_left = 0;
    // Unlike kempe, a failed move_with_ejection leaves its partial changes in the log, so the
    // caller must undo them, as undo_to does here.
    EXPECT_FALSE(move_with_ejection(st, x, 0, 1, marks, none_left));
    EXPECT_FALSE(st.log.empty());
    undo_to(st, 0);
    EXPECT_EQ(st.starts[x], 1);
    // After the failure and undo, no session is left marked as in a chain.
    for (std::uint8_t f : marks.in_chain) EXPECT_EQ(f, 0);
}
