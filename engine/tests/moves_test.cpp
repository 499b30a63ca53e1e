/*
 * Tests `move_candidates_json`. It takes a request naming a problem, an event and one of its
 * sessions, and answers for each start cell: a status, the lessons and resources in the way, the
 * moves that would reach the cell and the cost change. Small hand-built days pin each status and
 * the exact reply text, and the refusal cases fix the order in which faults are reported. On
 * solved generated timetables, every reported move list, applied to the placements, must pass
 * `check` and change the measured cost by exactly the reported costDelta.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/parse.hpp"
#include "solve/check.hpp"
#include "solve/construct.hpp"
#include "solve/moves.hpp"
#include "solve/score.hpp"
#include "solve/solve.hpp"
#include "solve_fixtures.hpp"

namespace solve {
namespace {

// Builds the object form of a request. `more` is pasted in before the closing brace, so it must
// begin with a comma.
std::string move_request(const std::string& problem, const std::string& event, const std::string& more = "") {
    return R"({"problem":)" + problem + R"(,"eventId":")" + event + "\"" + more + "}";
}

// A reply that fails to parse is flagged, but its value is still returned so the caller can go on.
json::Value reply_of(const std::string& request) {
    json::ParseOutcome parsed = json::parse(move_candidates_json(request));
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.value;
}

// "current blocked chain …", one word per candidate.
std::string statuses(const json::Value& reply) {
    std::string out;
    // A reply with no list gives a marker text, so the comparison fails with a readable value.
    const json::Value* list = reply.find("candidates");
    if (!list) return "(no candidates)";
    for (const json::Value& c : list->items) out += (out.empty() ? "" : " ") + c.find("status")->text;
    return out;
}

// "a mon1>mon2 b mon2>- …" for the moves of one candidate.
std::string steps(const json::Value& candidate) {
    std::string out;
    // An unplaced side has a null day and prints as "-"; a placed one prints as day id and period,
    // as in mon3.
    auto cell = [](const json::Value& day, const json::Value& period) {
        return day.is_null() ? std::string("-") : day.text + period.text;
    };
    for (const json::Value& m : candidate.find("moves")->items)
        out += (out.empty() ? "" : " ") + m.find("eventId")->text + " " +
               cell(*m.find("fromDay"), *m.find("fromPeriod")) + ">" +
               cell(*m.find("toDay"), *m.find("toPeriod"));
    return out;
}

// Matches on the period alone, which is enough because these problems have a single day. On no
// match it records a failure and returns the reply itself, so the returned reference is still
// valid.
const json::Value& candidate_at(const json::Value& reply, int period) {
    for (const json::Value& c : reply.find("candidates")->items)
        if (c.find("period")->text == json::decimal(period)) return c;
    ADD_FAILURE() << "no candidate at period " << period;
    return reply;
}

// One day of six periods, every period of class c1 taken but the last.
// t2 (lesson b) can teach in periods 2 and 3 only; the room of lesson a is
// out of use in period 5; lesson f is fixed in period 4.
const std::string full_day = R"({"days":[{"id":"mon","periods":6}],"resources":[
  {"id":"t1","kind":"teacher"},
  {"id":"t2","kind":"teacher","unavailable":[{"day":"mon","period":1},{"day":"mon","period":4},
                                             {"day":"mon","period":5},{"day":"mon","period":6}]},
  {"id":"t3","kind":"teacher"},{"id":"t4","kind":"teacher"},{"id":"c1","kind":"class"},
  {"id":"r","kind":"room","unavailable":[{"day":"mon","period":5}]}],
 "events":[{"id":"a","resources":["t1","c1","r"],"sessions":[1]},
           {"id":"b","resources":["t2","c1"],"sessions":[1]},
           {"id":"g","resources":["t4","c1"],"sessions":[1]},
           {"id":"f","resources":["t3","c1"],"sessions":[1]},
           {"id":"h","resources":["t3","c1"],"sessions":[1]}],
 "placements":[{"eventId":"a","session":0,"day":"mon","period":1},
               {"eventId":"b","session":0,"day":"mon","period":2},
               {"eventId":"g","session":0,"day":"mon","period":3},
               {"eventId":"f","session":0,"day":"mon","period":4,"fixed":true},
               {"eventId":"h","session":0,"day":"mon","period":5}]})";

// Depth 0 for lesson a gives one cell of each status. Period 1 is current, since a is there.
// Period 2 is blocked: b must leave, and its teacher can only go to 3, which is taken by g. Period
// 3 is a chain: g can move out. Period 4 is fixed because f is fixed. Period 5 is unavailable
// because a's room is out of use. Period 6 is free.
TEST(Moves, EachStatusWithWhatIsInTheWay) {
    const json::Value reply = reply_of(move_request(full_day, "a", R"(,"depth":0)"));
    EXPECT_EQ(statuses(reply), "current blocked chain fixed unavailable free");
    // `length` is the session's number of periods. `fixed` tells whether the asked session is
    // itself fixed.
    EXPECT_EQ(reply.find("length")->text, "1");
    EXPECT_EQ(reply.find("fixed")->type, json::Type::False);

    // Only the lists of a start that was judged are filled.
    const json::Value& current = candidate_at(reply, 1);
    EXPECT_TRUE(current.find("conflicts")->items.empty());
    EXPECT_TRUE(current.find("moves")->items.empty());
    // A current start carries no cost change.
    EXPECT_FALSE(current.find("costDelta"));

    // b could go nowhere but period 3, and moving g too needs depth 1.
    const json::Value& blocked = candidate_at(reply, 2);
    EXPECT_FALSE(blocked.find("costDelta"));
    EXPECT_TRUE(blocked.find("moves")->items.empty());

    // g goes to the cheaper of its free periods; only its leaving is fixed here.
    EXPECT_EQ(steps(candidate_at(reply, 3)).substr(0, 19), "a mon1>mon3 g mon3>");

    // Unavailability wins over the lesson standing there; both are listed.
    const json::Value& unavailable = candidate_at(reply, 5);
    EXPECT_EQ(unavailable.find("unavailableResources")->items.size(), 1u);
    EXPECT_EQ(unavailable.find("unavailableResources")->items[0].text, "r");
    EXPECT_EQ(unavailable.find("conflicts")->items.size(), 1u);

    // A free start needs only a's own move.
    EXPECT_EQ(steps(candidate_at(reply, 6)), "a mon1>mon6");
    EXPECT_TRUE(candidate_at(reply, 6).find("costDelta"));
}

// A conflict entry gives the event, session, start cell, fixed flag and only the resources it
// shares with a, here just class c1. Blocked and fixed starts both carry an empty move list.
TEST(Moves, ConflictsNameTheSessionItsStartAndTheSharedResources) {
    const std::string reply = move_candidates_json(move_request(full_day, "a", R"(,"depth":0)"));
    EXPECT_NE(
        reply.find(R"({"day":"mon","period":2,"status":"blocked","conflicts":[{"eventId":"b","session":0,)"
                   R"("day":"mon","period":2,"fixed":false,"resources":["c1"]}],"unavailableResources":[],)"
                   R"("moves":[]})"),
        std::string::npos)
        << reply;
    EXPECT_NE(
        reply.find(R"({"day":"mon","period":4,"status":"fixed","conflicts":[{"eventId":"f","session":0,)"
                   R"("day":"mon","period":4,"fixed":true,"resources":["c1"]}],"unavailableResources":[],)"
                   R"("moves":[]})"),
        std::string::npos)
        << reply;
}

// With depth 1, b's move to period 3 may push g on, so period 2 turns from blocked into a chain of
// three moves.
TEST(Moves, DepthLetsDisplacedLessonsDisplaceOthers) {
    const json::Value deeper = reply_of(move_request(full_day, "a", R"(,"depth":1)"));
    EXPECT_EQ(statuses(deeper), "current chain chain fixed unavailable free");
    EXPECT_EQ(steps(candidate_at(deeper, 2)).substr(0, 31), "a mon1>mon2 b mon2>mon3 g mon3>");

    // Without session and depth: session 0, depth 2; depth above 4 is 4.
    EXPECT_EQ(move_candidates_json(move_request(full_day, "a")),
              move_candidates_json(move_request(full_day, "a", R"(,"session":0,"depth":2)")));
    EXPECT_EQ(move_candidates_json(move_request(full_day, "a", R"(,"depth":10)")),
              move_candidates_json(move_request(full_day, "a", R"(,"depth":4)")));
    EXPECT_EQ(move_candidates_json(move_request(full_day, "a", R"(,"depth":18446744073709551615)")),
              move_candidates_json(move_request(full_day, "a", R"(,"depth":4)")));
}

// A fixed session can stay only where it is: every other cell reports fixed, even cells that would
// otherwise be free.
TEST(Moves, FixedSessionCanGoNowhereButWhereItIs) {
    const json::Value reply = reply_of(move_request(full_day, "f"));
    EXPECT_EQ(statuses(reply), "fixed fixed fixed current fixed fixed");
    EXPECT_EQ(reply.find("fixed")->type, json::Type::True);
}

// With edgePeriod and classHole weighted 0, only the moved weight of 7 counts: moving the one
// placed session from period 1 to 2 gives costDelta 7.
TEST(Moves, FreeStartIsOneStepAndItsCostChange) {
    const std::string problem = R"({"days":[{"id":"mon","periods":2}],"resources":[{"id":"c","kind":"class"}],
      "events":[{"id":"a","resources":["c"],"sessions":[1]}],
      "placements":[{"eventId":"a","session":0,"day":"mon","period":1}],
      "options":{"weights":{"edgePeriod":0,"classHole":0,"moved":7}}})";
    EXPECT_EQ(
        move_candidates_json(move_request(problem, "a")),
        R"({"candidates":[{"day":"mon","period":1,"status":"current","conflicts":[],"unavailableResources":[],)"
        R"("moves":[]},{"day":"mon","period":2,"status":"free","conflicts":[],"unavailableResources":[],)"
        R"("moves":[{"eventId":"a","session":0,"fromDay":"mon","fromPeriod":1,"toDay":"mon","toPeriod":2}],)"
        R"("costDelta":7}],"eventId":"a","fixed":false,"length":1,"ok":true,"session":0})");
}

// Session 1 of a is unplaced, so its move has null from-fields. Placing its one period removes one
// unplaced period at weight 100000, and the moved weight is left at its default of 0, so each
// costDelta is -100000.
TEST(Moves, UnplacedSessionStartsFromNowhere) {
    const std::string problem = R"({"days":[{"id":"mon","periods":2}],"resources":[{"id":"c","kind":"class"}],
      "events":[{"id":"a","resources":["c"],"sessions":[2,1]}],
      "options":{"weights":{"edgePeriod":0,"classHole":0}}})";
    EXPECT_EQ(
        move_candidates_json(move_request(problem, "a", R"(,"session":1)")),
        R"({"candidates":[{"day":"mon","period":1,"status":"free","conflicts":[],"unavailableResources":[],)"
        R"("moves":[{"eventId":"a","session":1,"fromDay":null,"fromPeriod":null,"toDay":"mon","toPeriod":1}],)"
        R"("costDelta":-100000},{"day":"mon","period":2,"status":"free","conflicts":[],"unavailableResources":[],)"
        R"("moves":[{"eventId":"a","session":1,"fromDay":null,"fromPeriod":null,"toDay":"mon","toPeriod":2}],)"
        R"("costDelta":-100000}],"eventId":"a","fixed":false,"length":1,"ok":true,"session":1})");

    // A session that fits into no day has no candidates at all.
    const std::string too_long = R"({"days":[{"id":"mon","periods":2}],"resources":[],
      "events":[{"id":"a","resources":[],"sessions":[3]}]})";
    // A 3-period session cannot fit in a 2-period day: the list is empty and the reply still
    // answers `ok`.
    EXPECT_EQ(move_candidates_json(move_request(too_long, "a")),
              R"({"candidates":[],"eventId":"a","fixed":false,"length":3,"ok":true,"session":0})");
}

// Lesson a (class c1) can only reach period 2 by swapping with b, whose
// teacher is busy with y in period 1, so y must swap too.
TEST(Moves, SingleLessonsSwapCellsWhenNoChainIsAllowed) {
    const std::string problem = R"({"days":[{"id":"mon","periods":2}],"resources":[
      {"id":"t1","kind":"teacher"},{"id":"t2","kind":"teacher"},{"id":"c1","kind":"class"},{"id":"c2","kind":"class"}],
      "events":[{"id":"a","resources":["t1","c1"],"sessions":[1,2]},{"id":"b","resources":["t2","c1"],"sessions":[1]},
                {"id":"y","resources":["t2","c2"],"sessions":[1]}],
      "placements":[{"eventId":"a","session":0,"day":"mon","period":1},
                    {"eventId":"b","session":0,"day":"mon","period":2},
                    {"eventId":"y","session":0,"day":"mon","period":1}]})";
    const json::Value reply = reply_of(move_request(problem, "a", R"(,"depth":0)"));
    // Even at depth 0 the three-way swap counts as a chain, because the start has a conflict.
    EXPECT_EQ(statuses(reply), "current chain");
    EXPECT_EQ(steps(candidate_at(reply, 2)), "a mon1>mon2 b mon2>mon1 y mon1>mon2");
}

// p draws c1's students only while a runs, so moving a from period 1 would leave p uncovered, and
// period 2 is blocked.
TEST(Moves, MoveThatUncoversAPulloutIsBlocked) {
    // p takes students of c1 out while they have lesson a; a may not leave them alone.
    const std::string problem = R"({"days":[{"id":"mon","periods":2}],"resources":[
      {"id":"t1","kind":"teacher"},{"id":"t9","kind":"teacher"},{"id":"c1","kind":"class"}],
      "events":[{"id":"a","resources":["t1","c1"],"sessions":[1]},{"id":"p","resources":["t9"],"sessions":[1]}],
      "placements":[{"eventId":"a","session":0,"day":"mon","period":1},{"eventId":"p","session":0,"day":"mon","period":1}],
      "options":{"pullouts":[{"event":"p","sources":[{"resource":"c1","allowed":["a"]}]}]}})";
    EXPECT_EQ(statuses(reply_of(move_request(problem, "a"))), "current blocked");
}

// Faults in reading the request come first, prefixed with a common lead. A fault inside the
// problem is named under problem. In the array form, a fault is named by its position under (全体).
// Then come compile errors, then fatal precheck findings, then hard-rule violations of the current
// placements, and only then an unknown event or session, each answered as shown.
TEST(Moves, RefusalsInTheOrderTheyAreFound) {
    const std::string sound = R"({"days":[{"id":"mon","periods":2}],"resources":[{"id":"t","kind":"teacher"}],
      "events":[{"id":"a","resources":["t"],"sessions":[1]},{"id":"b","resources":["t"],"sessions":[1]}]})";
    const std::string double_booked =
        R"({"days":[{"id":"mon","periods":2}],"resources":[{"id":"t","kind":"teacher"}],
      "events":[{"id":"a","resources":["t"],"sessions":[1]},{"id":"b","resources":["t"],"sessions":[1]}],
      "placements":[{"eventId":"a","session":0,"day":"mon","period":1},{"eventId":"b","session":0,"day":"mon","period":1}]})";
    const std::string fixed_clash =
        R"({"days":[{"id":"mon","periods":2}],"resources":[{"id":"t","kind":"teacher"}],
      "events":[{"id":"a","resources":["t"],"sessions":[1]},{"id":"b","resources":["t"],"sessions":[1]}],
      "placements":[{"eventId":"a","session":0,"day":"mon","period":1,"fixed":true},
                    {"eventId":"b","session":0,"day":"mon","period":1,"fixed":true}]})";
    const std::string not_compiling = R"({"days":[{"id":"mon","periods":2}],"resources":[],
      "events":[{"id":"a","resources":["nobody"],"sessions":[1]}]})";
    struct Case {
        const char* name;
        std::string request;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"missing event id", R"({"problem":)" + sound + "}",
         R"({"error":"入力を読めません: eventId がありません","ok":false})"},
        {"the problem's own faults carry its key", R"({"problem":{"days":[]},"eventId":"a"})",
         R"({"error":"入力を読めません: problem.resources がありません","ok":false})"},
        {"problem of the wrong type", R"({"problem":[],"eventId":"a"})",
         R"({"error":"入力を読めません: problem はオブジェクトでなければなりません","ok":false})"},
        {"negative depth", move_request(sound, "a", R"(,"depth":-1)"),
         R"({"error":"入力を読めません: depth は 0 から 18446744073709551615 までの整数でなければなりません","ok":false})"},
        {"repeated key", move_request(sound, "a", R"(,"session":0,"session":1)"),
         R"({"error":"入力を読めません: session が2回あります","ok":false})"},
        {"array form without event", "[" + sound + "]",
         R"({"error":"入力を読めません: (全体)[1] がありません","ok":false})"},
        {"array form, session of the wrong type", "[" + sound + R"(,"a","0"])",
         R"({"error":"入力を読めません: (全体)[2] は 0 から 18446744073709551615 までの整数でなければなりません","ok":false})"},
        {"not a request", "3",
         R"({"error":"入力を読めません: (全体) はオブジェクトでなければなりません","ok":false})"},
        {"compile errors before an unknown event", move_request(not_compiling, "zz"),
         R"({"errors":["出来事 a が、存在しない資源を指しています: nobody"],"ok":false})"},
        {"fatal precheck before the placement check", move_request(fixed_clash, "a"),
         R"({"ok":false,"precheck":[{"kind":"fixedConflict","fatal":true,"eventId":"b","session":0,"resourceId":"t",)"
         R"("day":"mon","period":1,"message":"固定の配置どうしが t で重なっています: a と b（mon 1限）"}]})"},
        {"unsound timetable before an unknown event", move_request(double_booked, "zz"),
         R"({"error":"いまの配置が硬い決まりを満たしていません","ok":false,"violations":[{"kind":"overlap",)"
         R"("eventId":"b","session":0,"resourceId":"t","day":"mon","period":1,)"
         R"("message":"資源が重なっています: t（mon 1限）a と b"}]})"},
        {"unknown event", move_request(sound, "zz"), R"({"error":"存在しない出来事: zz","ok":false})"},
        {"session past the event's", move_request(sound, "a", R"(,"session":1)"),
         R"({"error":"存在しない回: a の 1 番目","ok":false})"},
    };
    for (const Case& c : cases) EXPECT_EQ(move_candidates_json(c.request), c.reply) << c.name;

    // `rfind` from position 0 tests that the reply starts with the read-error lead, whatever parse
    // detail follows it.
    for (const char* text : {"{", ""}) {
        const std::string unreadable = move_candidates_json(text);
        EXPECT_EQ(unreadable.rfind(R"({"error":"入力を読めません: )", 0), 0u) << unreadable;
    }
}

// The array form is [problem, eventId, session, depth], and omitted trailing items take the same
// defaults as omitted keys.
TEST(Moves, ArrayFormReadsLikeTheObject) {
    EXPECT_EQ(move_candidates_json("[" + full_day + R"(,"a",0,1])"),
              move_candidates_json(move_request(full_day, "a", R"(,"depth":1)")));
    EXPECT_EQ(move_candidates_json("[" + full_day + R"(,"a"])"),
              move_candidates_json(move_request(full_day, "a")));
}

// Σ weighted counts of the problem's own placements, measured from scratch.
std::int64_t total_of(const Problem& p) {
    const Instance in = fixtures::compiled(p);
    std::vector<int> starts(static_cast<std::size_t>(in.session_count()), none);
    for (int s = 0; s < in.session_count(); ++s)
        starts[s] = in.fixed_start[s] != none ? in.fixed_start[s] : in.proposed_start[s];
    const ScoreTotals totals = score_all(in, starts);
    return totals.unplaced_periods * in.weights.unplaced + weigh(in, totals.counts);
}

// Solved random timetables: every move list, carried out on the placements,
// is a sound timetable whose measured cost changes by the reported amount,
// and the search state is left exactly as it was.
TEST(Moves, MovesRealiseTheCandidateAndItsCostChange) {
    // Two pullout settings times seeds 1–3 give six timetables; seed 2 also turns on
    // `shape.rules`.
    int judged = 0;
    for (bool pullouts : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            fixtures::Shape shape;
            shape.pullouts = pullouts;
            shape.rules = seed == 2;
            Problem p = fixtures::generated(shape, seed);
            // Limits the improvement search to 500 steps.
            p.options.improve_steps = 500;
            const SolveAnswer answer = solve(p);
            ASSERT_TRUE(answer.ok);
            p.placements = answer.placements;
            // The solved placements must pass `check` before any move is applied, so a later
            // `check` failure comes from the moves.
            ASSERT_TRUE(check(p, p.placements).empty()) << seed;
            const Instance in = fixtures::compiled(p);
            const std::int64_t before_total = total_of(p);

            // A `dropped` count of 0 means that every placement was taken into the search state.
            StartState start = initial_state(in, true);
            State& st = start.state;
            ASSERT_EQ(start.dropped, 0u);
            const std::vector<int> starts = st.starts;
            const std::int64_t cost_before = cost(st);
            for (int s = 0; s < in.session_count(); ++s) {
                for (const Candidate& c : candidates(st, s, 2)) {
                    // `candidates` must restore the state after each call, so before every
                    // candidate the starts equal the snapshot.
                    ASSERT_EQ(st.starts, starts);
                    // Only free and chain starts are reached: exactly those carry a cost change
                    // and moves. A chain is exactly a reached start with conflicts. The first move
                    // is always the asked session going to the candidate's start.
                    const bool reached =
                        c.status == CandidateStatus::Free || c.status == CandidateStatus::Chain;
                    ASSERT_EQ(reached, c.cost_delta.has_value());
                    ASSERT_EQ(reached, !c.moves.empty());
                    if (!reached) continue;
                    ASSERT_EQ(c.status == CandidateStatus::Chain, !c.conflicts.empty());
                    ASSERT_EQ(c.moves.front().session, s);
                    ASSERT_EQ(c.moves.front().to, c.start);

                    Problem moved = p;
                    std::int64_t moved_count = 0;
                    // Each step overwrites the placement of its event and session ordinal, or
                    // appends one if the session was unplaced. Only overwritten placements count
                    // as moved, matching the moved weight charged per relocated session.
                    for (const MoveStep& m : c.moves) {
                        const std::string& event = in.event_ids[in.session_event[m.session]];
                        const auto ordinal = static_cast<std::uint32_t>(in.session_ordinal[m.session]);
                        Placement to{event, ordinal, in.day_ids[in.cell_day[m.to]],
                                     static_cast<std::uint32_t>(in.cell_period[m.to]), false};
                        bool found = false;
                        for (Placement& pl : moved.placements)
                            if (pl.event_id == event && pl.session == ordinal) {
                                ASSERT_FALSE(pl.fixed);
                                pl = to;
                                found = true;
                            }
                        if (!found) moved.placements.push_back(to);
                        moved_count += found ? 1 : 0;
                    }
                    ASSERT_TRUE(check(moved, moved.placements).empty())
                        << "seed " << seed << " session " << s;
                    // Example: one relocated session with moved weight 7 and no other change gives
                    // 0 + 7 × 1 = 7.
                    ASSERT_EQ(*c.cost_delta, total_of(moved) - before_total + in.weights.moved * moved_count)
                        << "seed " << seed << " session " << s << " cell " << c.start;
                    ++judged;
                }
            }
            // After every session's candidates, the starts, cost and undo log must be just as they
            // were before.
            EXPECT_EQ(st.starts, starts);
            EXPECT_EQ(cost(st), cost_before);
            EXPECT_TRUE(st.log.empty());
        }
    }
    // Requires more than 50 reached candidates, so the checks above actually ran on many move
    // lists.
    EXPECT_GT(judged, 50);
}

TEST(Moves, EqualRequestsGiveEqualReplies) {
    fixtures::Shape shape;
    shape.pullouts = true;
    Problem p = fixtures::generated(shape, 7);
    p.options.improve_steps = 300;
    p.placements = solve(p).placements;
    // The depth-3 request on a solved generated problem must start with a non-empty candidate list
    // and give the same text when asked twice.
    const std::string request = move_request(problem_json(p), "e0", R"(,"depth":3)");
    const std::string first = move_candidates_json(request);
    EXPECT_EQ(first.rfind(R"({"candidates":[{)", 0), 0u) << first;
    EXPECT_EQ(move_candidates_json(request), first);
}

}  // namespace
}  // namespace solve
