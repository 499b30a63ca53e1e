/*
 * Checks precheck, which looks over a compiled problem before any search and reports issues:
 * resource overloads, fixed placements that leave the days or clash, sessions with nowhere to go,
 * and pull-outs without lessons to leave. Each case builds problem text, then runs it through
 * parse_problem, compile, precheck and write_issues. It compares the resulting JSON array text
 * exactly, so the issues, their order and their key order are all pinned. Separate tests fix the
 * order of the checking steps and the shape of precheck_json's reply for good, failing and
 * unreadable input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve/compile.hpp"
#include "solve/precheck.hpp"

namespace solve {
namespace {

// Two days of four periods around the given resources, events, placements
// and options (each a JSON array / object text).
std::string problem(const std::string& resources, const std::string& events,
                    const std::string& placements = "[]", const std::string& options = "{}") {
    // Mon and tue have four periods each, so placements may use periods 1 to 4; the cases below
    // report period 0, period 9 and a two-period session starting at tue 4 as out of range.
    // Arguments are pasted in unchanged, so each must already be valid JSON text.
    return R"({"days":[{"id":"mon","periods":4},{"id":"tue","periods":4}],"resources":)" + resources +
           R"(,"events":)" + events + R"(,"placements":)" + placements + R"(,"options":)" + options + "}";
}

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in functions
// returning void. A failed parse or compile is recorded, and the issues of whatever was built are
// still returned. The result is the issue array alone, without the wrapper that precheck_json
// adds.
std::string issues_of(const std::string& text) {
    Problem p;
    std::string error;
    EXPECT_TRUE(parse_problem(text, p, error)) << error;
    Instance in;
    std::vector<std::string> errors;
    EXPECT_TRUE(compile(p, in, errors));
    json::Writer w;
    write_issues(w, precheck(in));
    return w.take();
}

// Room r is unavailable on mon period 2, which the fixedUnavailable cases rely on; t and c are
// free everywhere.
const std::string teacher_class = R"([{"id":"t","kind":"teacher"},{"id":"c","kind":"class"},)"
                                  R"({"id":"r","kind":"room","unavailable":[{"day":"mon","period":2}]}])";

// name labels failures through SCOPED_TRACE; issues is the exact expected JSON text.
struct Case {
    const char* name;
    std::string problem;
    std::string issues;
};

// t needs 4 + 3 = 7 periods but is unavailable in 2 of the 8 cells, leaving 6; this is reported
// but is not fatal. A two-period session fixed at tue 4 would need period 5, so it is out of
// range, as is period 0. With movableEvents naming only e, f's placement counts as fixed though it
// has no fixed flag, while e's does not. A two-period session fixed at mon 1 also covers mon 2,
// where r is unavailable, so period 2 is the cell named.
TEST(Precheck, IssueKinds) {
    // a's two-period session at tue 2 covers tue 3, so b fixed there is reported against a. When b
    // and c both land on mon 2, each is reported against a, the first taker, and c is not reported
    // against b. For b fixed at mon 1 on r, fixedUnavailable comes before fixedConflict even
    // though the conflict's cell is earlier. Class c is free only in periods 1 and 3, so a
    // two-period session cannot fit. Once f holds t at mon 4 and tue 1, no whole day is left for
    // e's four-period session.
    const std::vector<Case> cases = {
        {"nothing wrong", problem(teacher_class, R"([{"id":"e","resources":["t","c"],"sessions":[2,1]}])"),
         "[]"},
        {"overload is not fatal",
         problem(
             R"([{"id":"t","kind":"teacher","unavailable":[{"day":"mon","period":1},{"day":"mon","period":2}]}])",
             R"([{"id":"e","resources":["t"],"sessions":[4,3]}])"),
         R"([{"kind":"resourceOverload","fatal":false,"resourceId":"t","need":7,"have":6,)"
         R"("message":"t は使えるコマが 6 なのに、7 コマ要ります"}])"},
        {"fixed in period 0 and past the day",
         problem(teacher_class, R"([{"id":"e","resources":["c"],"sessions":[1,2]}])",
                 R"([{"eventId":"e","session":0,"day":"mon","period":0,"fixed":true},)"
                 R"({"eventId":"e","session":1,"day":"tue","period":4,"fixed":true}])"),
         R"([{"kind":"fixedOutOfRange","fatal":true,"eventId":"e","session":0,"day":"mon","period":0,)"
         R"("message":"固定の配置が時限の枠に収まりません: e（mon 0限から1コマ）"},)"
         R"({"kind":"fixedOutOfRange","fatal":true,"eventId":"e","session":1,"day":"tue","period":4,)"
         R"("message":"固定の配置が時限の枠に収まりません: e（tue 4限から2コマ）"}])"},
        {"out of range only when fixed, also through movableEvents",
         problem(
             teacher_class,
             R"([{"id":"e","resources":["c"],"sessions":[1]},{"id":"f","resources":["t"],"sessions":[1]}])",
             R"([{"eventId":"e","session":0,"day":"mon","period":9},{"eventId":"f","session":0,"day":"mon","period":9}])",
             R"({"movableEvents":["e"]})"),
         R"([{"kind":"fixedOutOfRange","fatal":true,"eventId":"f","session":0,"day":"mon","period":9,)"
         R"("message":"固定の配置が時限の枠に収まりません: f（mon 9限から1コマ）"}])"},
        {"fixed on an unavailable cell names the earliest such cell",
         problem(teacher_class, R"([{"id":"e","resources":["c","r"],"sessions":[2]}])",
                 R"([{"eventId":"e","session":0,"day":"mon","period":1,"fixed":true}])"),
         R"([{"kind":"fixedUnavailable","fatal":true,"eventId":"e","session":0,"resourceId":"r","day":"mon","period":2,)"
         R"("message":"固定の配置が、r の使えないコマにあります: e（mon 2限）"}])"},
        {"two fixed lessons on one teacher: the second is named, the first taker first",
         problem(
             teacher_class,
             R"([{"id":"a","resources":["t"],"sessions":[2]},{"id":"b","resources":["c","t"],"sessions":[2]}])",
             R"([{"eventId":"a","session":0,"day":"tue","period":2,"fixed":true},)"
             R"({"eventId":"b","session":0,"day":"tue","period":3,"fixed":true}])"),
         R"([{"kind":"fixedConflict","fatal":true,"eventId":"b","session":0,"resourceId":"t","day":"tue","period":3,)"
         R"("message":"固定の配置どうしが t で重なっています: a と b（tue 3限）"}])"},
        {"the first taker keeps the cell",
         problem(
             teacher_class,
             R"([{"id":"a","resources":["t"],"sessions":[2]},{"id":"b","resources":["t"],"sessions":[2]},)"
             R"({"id":"c","resources":["t"],"sessions":[1]}])",
             R"([{"eventId":"a","session":0,"day":"mon","period":1,"fixed":true},)"
             R"({"eventId":"b","session":0,"day":"mon","period":2,"fixed":true},)"
             R"({"eventId":"c","session":0,"day":"mon","period":2,"fixed":true}])"),
         R"([{"kind":"fixedConflict","fatal":true,"eventId":"b","session":0,"resourceId":"t","day":"mon","period":2,)"
         R"("message":"固定の配置どうしが t で重なっています: a と b（mon 2限）"},)"
         R"({"kind":"fixedConflict","fatal":true,"eventId":"c","session":0,"resourceId":"t","day":"mon","period":2,)"
         R"("message":"固定の配置どうしが t で重なっています: a と c（mon 2限）"}])"},
        {"unavailable and conflicting on one resource, then on another",
         problem(
             teacher_class,
             R"([{"id":"a","resources":["r"],"sessions":[1]},{"id":"b","resources":["r","c"],"sessions":[2,1]}])",
             R"([{"eventId":"a","session":0,"day":"mon","period":1,"fixed":true},)"
             R"({"eventId":"b","session":1,"day":"mon","period":3,"fixed":true},)"
             R"({"eventId":"b","session":0,"day":"mon","period":1,"fixed":true}])"),
         R"([{"kind":"fixedUnavailable","fatal":true,"eventId":"b","session":0,"resourceId":"r","day":"mon","period":2,)"
         R"("message":"固定の配置が、r の使えないコマにあります: b（mon 2限）"},)"
         R"({"kind":"fixedConflict","fatal":true,"eventId":"b","session":0,"resourceId":"r","day":"mon","period":1,)"
         R"("message":"固定の配置どうしが r で重なっています: a と b（mon 1限）"}])"},
        {"unplaceable sessions",
         problem(
             R"([{"id":"c","kind":"class","unavailable":[{"day":"mon","period":2},{"day":"mon","period":4},)"
             R"({"day":"tue","period":2},{"day":"tue","period":4}]}])",
             R"([{"id":"e","resources":["c"],"sessions":[1,2]},{"id":"long","resources":[],"sessions":[5]}])"),
         R"([{"kind":"noPlace","fatal":false,"eventId":"e","session":1,)"
         R"("message":"e の2コマ続きの回は、資源の使えないコマだけで、置ける場所がありません"},)"
         R"({"kind":"noPlace","fatal":false,"eventId":"long","session":0,)"
         R"("message":"long の5コマ続きの回は、資源の使えないコマだけで、置ける場所がありません"}])"},
        {"no place once the fixed lessons are in",
         problem(
             teacher_class,
             R"([{"id":"f","resources":["t"],"sessions":[1,1]},{"id":"e","resources":["c","t"],"sessions":[4,2]}])",
             R"([{"eventId":"f","session":0,"day":"mon","period":4,"fixed":true},)"
             R"({"eventId":"f","session":1,"day":"tue","period":1,"fixed":true}])"),
         R"([{"kind":"noPlaceAfterFixed","fatal":false,"eventId":"e","session":0,)"
         R"("message":"e の4コマ続きの回は、固定の配置を置くと、置ける場所がなくなります"}])"},
    };
    // SCOPED_TRACE adds the case name to any failure in this iteration, since all cases share one
    // TEST.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(issues_of(c.problem), c.issues);
    }
}

// Class c may leave its "eng" lessons for the pull-out "extra".
std::string pullout_problem(const std::string& eng_sessions, const std::string& placements,
                            const std::string& allowed = R"(["eng"])") {
    // c2 may leave only pe, and c may leave the events in allowed. extra's three one-period
    // sessions set the need of 3, against which each source's allowed periods are counted.
    return problem(R"([{"id":"c","kind":"class"},{"id":"c2","kind":"class"},{"id":"t9","kind":"teacher"}])",
                   R"([{"id":"eng","resources":["c"],"sessions":)" + eng_sessions +
                       R"(},{"id":"pe","resources":["c","c2"],"sessions":[1]},)"
                       R"({"id":"extra","resources":["t9"],"sessions":[1,1,1]}])",
                   placements,
                   R"({"pullouts":[{"event":"extra","sources":[{"resource":"c2","allowed":["pe"]},)"
                   R"({"resource":"c","allowed":)" +
                       allowed + "}]}]}");
}

// With eng as [1,2], c has 3 allowed periods, which is enough; c2 only ever has pe's single
// period. With nothing allowed for c, pulloutNoAllowed is not fatal until one of extra's sessions
// is fixed. In the last case, eng's two-period session fixed at tue 1 covers tue 2, where pe is
// also fixed; the message names eng first even though pe comes first among the placements. pe, a
// lesson c may not leave, also sits under extra's session fixed at tue 2.
TEST(Precheck, Pullouts) {
    // Fixes extra's second session at tue 2, which turns the no-allowed issue fatal.
    const std::string fixed_extra =
        R"([{"eventId":"extra","session":1,"day":"tue","period":2,"fixed":true}])";
    const std::vector<Case> cases = {
        {"enough for c, short for c2", pullout_problem("[1,2]", "[]"),
         R"([{"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c2","need":3,"have":1,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c2 の抜けてよい授業は 1 コマしかありません"}])"},
        {"short", pullout_problem("[1,1]", "[]"),
         R"([{"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c2","need":3,"have":1,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c2 の抜けてよい授業は 1 コマしかありません"},)"
         R"({"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c","need":3,"have":2,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c の抜けてよい授業は 2 コマしかありません"}])"},
        {"nothing allowed, not fixed", pullout_problem("[1,1]", "[]", "[]"),
         R"([{"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c2","need":3,"have":1,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c2 の抜けてよい授業は 1 コマしかありません"},)"
         R"({"kind":"pulloutNoAllowed","fatal":false,"eventId":"extra","resourceId":"c","need":3,"have":0,)"
         R"("message":"取り出し extra の対象 c に、抜けてよい授業が1つもありません"}])"},
        {"nothing allowed, fixed", pullout_problem("[1,1]", fixed_extra, "[]"),
         R"([{"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c2","need":3,"have":1,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c2 の抜けてよい授業は 1 コマしかありません"},)"
         R"({"kind":"pulloutNoAllowed","fatal":true,"eventId":"extra","resourceId":"c","need":3,"have":0,)"
         R"("message":"取り出し extra の対象 c に、抜けてよい授業が1つもありません"}])"},
        {"a fixed lesson the class may not leave",
         pullout_problem("[1,2]", R"([)"
                                  R"({"eventId":"pe","session":0,"day":"tue","period":2,"fixed":true},)"
                                  R"({"eventId":"eng","session":1,"day":"tue","period":1,"fixed":true},)"
                                  R"({"eventId":"extra","session":1,"day":"tue","period":2,"fixed":true}])"),
         R"([{"kind":"fixedConflict","fatal":true,"eventId":"pe","session":0,"resourceId":"c","day":"tue","period":2,)"
         R"("message":"固定の配置どうしが c で重なっています: eng と pe（tue 2限）"},)"
         R"({"kind":"pulloutShort","fatal":false,"eventId":"extra","resourceId":"c2","need":3,"have":1,)"
         R"("message":"取り出し extra は 3 コマ要りますが、対象 c2 の抜けてよい授業は 1 コマしかありません"},)"
         R"({"kind":"pulloutFixedConflict","fatal":true,"eventId":"extra","session":1,"resourceId":"c",)"
         R"("day":"tue","period":2,)"
         R"("message":"固定の取り出し extra のコマ（tue 2限）に、対象 c の、抜けてよい授業でない授業が固定されています: pe"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(issues_of(c.problem), c.issues);
    }
}

// t is unavailable at tue 1, leaving 7 cells against 4 + 4 + 1 = 9 periods. a's second session
// fixed at tue 3 would run to period 6. So three different steps report here, and comparing only
// the kinds pins the order of the steps without depending on messages.
TEST(Precheck, StepsComeInOrder) {
    const std::string text = problem(
        R"([{"id":"t","kind":"teacher","unavailable":[{"day":"tue","period":1}]}])",
        R"([{"id":"a","resources":["t"],"sessions":[4,4]},{"id":"b","resources":["t"],"sessions":[1]}])",
        R"([{"eventId":"a","session":0,"day":"mon","period":1,"fixed":true},)"
        R"({"eventId":"a","session":1,"day":"tue","period":3,"fixed":true}])");
    Problem p;
    std::string error;
    // ASSERT ends the test on failure, which this void TEST body allows, unlike issues_of.
    ASSERT_TRUE(parse_problem(text, p, error));
    Instance in;
    std::vector<std::string> errors;
    ASSERT_TRUE(compile(p, in, errors));
    std::vector<std::string> kinds;
    // precheck returns Issue values directly; only kind is compared.
    for (const Issue& i : precheck(in)) kinds.push_back(i.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"resourceOverload", "fixedOutOfRange", "noPlaceAfterFixed"}));
}

TEST(Precheck, Reply) {
    // A clean problem gives an empty issues list with ok true.
    EXPECT_EQ(precheck_json(problem(teacher_class, R"([{"id":"e","resources":["t"],"sessions":[1]}])")),
              R"({"issues":[],"ok":true})");
    // Compile errors replace the issues: both problems with e are listed, the unknown resource x
    // before the zero session length, and ok is false.
    EXPECT_EQ(
        precheck_json(problem(teacher_class, R"([{"id":"e","resources":["t","x"],"sessions":[0]}])")),
        R"({"errors":["出来事 e が、存在しない資源を指しています: x","出来事 e の回の長さが 0 です"],"ok":false})");
    // Input that parse_problem rejects, here an object with only days and below an empty string,
    // gives one error string instead of a list.
    const std::string unreadable = precheck_json(R"({"days":[]})");
    // rfind from position 0 can only match at the start, so this is a prefix check; the rest of
    // the message comes from the parser and is not pinned.
    EXPECT_EQ(unreadable.rfind(R"({"error":"問題を読めません: )", 0), 0u) << unreadable;
    // The reply still ends with ok false after the error text.
    EXPECT_NE(unreadable.find(R"(","ok":false})"), std::string::npos);
    EXPECT_EQ(precheck_json("").rfind(R"({"error":"問題を読めません: )", 0), 0u);

    // e fixed on r's unavailable mon 2 is a fatal issue, yet the reply has ok true: fatality is
    // carried in each issue, not in ok.
    const std::string blocked =
        precheck_json(problem(teacher_class, R"([{"id":"e","resources":["r"],"sessions":[1]}])",
                              R"([{"eventId":"e","session":0,"day":"mon","period":2,"fixed":true}])"));
    EXPECT_EQ(
        blocked,
        R"({"issues":[{"kind":"fixedUnavailable","fatal":true,"eventId":"e","session":0,"resourceId":"r",)"
        R"("day":"mon","period":2,"message":"固定の配置が、r の使えないコマにあります: e（mon 2限）"}],"ok":true})");
}

}  // namespace
}  // namespace solve
