/*
 * Tests the conversion of a timetable-exchange file into a solve::Problem. file wraps given
 * lessons and teacher blocks in one fixed document of days, teachers, classes, rooms and subjects;
 * lesson writes one lesson with a running id; convert parses the text, expects it to pass
 * validation, and converts the parsed file; placements renders a problem's placements as compact
 * JSON. Cases cover the full JSON answer, refused input, how lessons merge into events by slot and
 * link, the order and labels of events, and each teacher's subject group.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/validate.hpp"
#include "json/write.hpp"
#include "solve/convert_exchange.hpp"

namespace {

using solve::Problem;
using Strings = std::vector<std::string>;
using Lengths = std::vector<std::uint32_t>;

// A file with mon to wed, two teachers, seven classes, two rooms and subjects
// of the groups 数学 and 理科 (体育 has none).
std::string file(const std::string& lessons, const std::string& blocks = "") {
    // Teachers run T2 then T1 and class c0 comes last; the expected answers keep that file order
    // for the resource list, while resources inside an event come out sorted.
    return R"({"format":"timetable-exchange","version":1,"name":"交換高校","exportedAt":"2026-04-01T09:30:00.000Z",)"
           R"("exportedBy":"other","days":[{"id":"mon","label":"月","periods":3},{"id":"tue","label":"火","periods":4},)"
           R"({"id":"wed","label":"水","periods":3}],)"
           R"("teachers":[{"id":"T2","name":"鈴木"},{"id":"T1","name":"佐藤"}],)"
           R"("classes":[{"id":"c1","grade":1,"code":"1","label":"1-1"},{"id":"c2","grade":1,"code":"2","label":"1-2"},)"
           R"({"id":"c3","grade":1,"code":"3","label":"1-3"},{"id":"c4","grade":1,"code":"4","label":"1-4"},)"
           R"({"id":"c5","grade":1,"code":"5","label":"1-5"},{"id":"x","grade":null,"code":"9","label":"特別"},)"
           R"({"id":"c0","grade":1,"code":"0","label":"1-0"}],)"
           R"("rooms":[{"id":"R1","name":"1-1教室"},{"id":"R2","name":"理科室"}],)"
           R"("subjects":[{"id":"ma","name":"数学I","group":"数学"},{"id":"ch","name":"化学基礎","group":"理科"},)"
           R"({"id":"pe","name":"体育"},{"id":"ph","name":"物理","shortName":"物"}],)"
           R"("lessons":[)" +
           lessons + R"(],"blocks":[)" + blocks + R"(],"extensions":{}})";
}

// Never reset, so lesson ids keep counting across tests; within one file every lesson still gets a
// distinct id.
int lesson_number = 0;

// A lesson; `subject` empty means null, `link` empty means null.
std::string lesson(const char* day, int period, const char* subject, const std::string& teachers,
                   const std::string& classes, const std::string& rooms, const char* link = "") {
    std::string s = R"({"id":"L)" + json::decimal(++lesson_number) + R"(","day":")" + day + R"(","period":)" +
                    json::decimal(period) + R"(,"subjectId":)";
    // Tests only the first character, so an empty C string writes null; the link field below is
    // decided the same way.
    s += *subject ? "\"" + std::string(subject) + "\"" : "null";
    s += R"(,"teacherIds":[)" + teachers + R"(],"classIds":[)" + classes + R"(],"roomIds":[)" + rooms +
         R"(],"linkId":)";
    s += *link ? "\"" + std::string(link) + "\"" : "null";
    return s + "}";
}

Problem convert(const std::string& text) {
    exchange::ParseResult parsed = exchange::parse_exchange_file(text);
    // EXPECT rather than ASSERT: a refused file still reaches the conversion, with its first error
    // shown in the failure message.
    EXPECT_TRUE(parsed.ok) << (parsed.errors.empty() ? "" : parsed.errors.front());
    return solve::problem_from_exchange(parsed.file);
}

std::string placements(const Problem& p) {
    json::Writer w;
    w.begin_array();
    for (const solve::Placement& x : p.placements) solve::write_placement(w, x);
    w.end_array();
    return w.take();
}

TEST(ExchangeConversionAnswer, WritesTheWholeProblem) {
    // The three ma lessons at mon 1, mon 2 and wed 3 become one event with sessions [2,1], since
    // mon 1 and mon 2 join into one 2-period session starting at mon 1. The fourth lesson has no
    // subject, teacher or room and becomes its own event, labelled by its class label and a space.
    std::string text =
        file(lesson("mon", 2, "ma", R"("T1")", R"("c1")", R"("R1")") + "," +
                 lesson("wed", 3, "ma", R"("T1")", R"("c1")", R"("R1")") + "," +
                 lesson("mon", 1, "ma", R"("T1")", R"("c1")", R"("R1")") + "," +
                 lesson("tue", 1, "", "", R"("x")", ""),
             R"({"teacherId":"T1","day":"tue","period":4},{"teacherId":"T1","day":"mon","period":1})");
    // Ids gain t:, c: and r: prefixes; T1 gets the 数学 group from teaching ma, its blocks become
    // unavailable cells in file order, and the options are the defaults.
    std::string expected =
        R"({"format":"timetable-problem","version":1,"name":"交換高校",)"
        R"("days":[{"id":"mon","periods":3},{"id":"tue","periods":4},{"id":"wed","periods":3}],)"
        R"("resources":[{"id":"t:T2","kind":"teacher","unavailable":[]},)"
        R"({"id":"t:T1","kind":"teacher","group":"数学","unavailable":[{"day":"tue","period":4},{"day":"mon","period":1}]},)"
        R"({"id":"c:c1","kind":"class","unavailable":[]},{"id":"c:c2","kind":"class","unavailable":[]},)"
        R"({"id":"c:c3","kind":"class","unavailable":[]},{"id":"c:c4","kind":"class","unavailable":[]},)"
        R"({"id":"c:c5","kind":"class","unavailable":[]},{"id":"c:x","kind":"class","unavailable":[]},)"
        R"({"id":"c:c0","kind":"class","unavailable":[]},)"
        R"({"id":"r:R1","kind":"room","unavailable":[]},{"id":"r:R2","kind":"room","unavailable":[]}],)"
        R"("events":[{"id":"ev1","label":"1-1 数学I","subject":"数学I","resources":["t:T1","c:c1","r:R1"],)"
        R"("sessions":[2,1],"allowSameDay":false},)"
        R"({"id":"ev2","label":"特別 ","resources":["c:x"],"sessions":[1],"allowSameDay":false}],)"
        R"("placements":[{"eventId":"ev1","session":0,"day":"mon","period":1,"fixed":false},)"
        R"({"eventId":"ev1","session":1,"day":"wed","period":3,"fixed":false},)"
        R"({"eventId":"ev2","session":0,"day":"tue","period":1,"fixed":false}],)"
        R"("options":{"seed":1,"constructSteps":20000,"improveSteps":200000,"historyLength":0,"keepPlacements":true,)"
        R"("maxConsecutive":4,"weights":{"unplaced":100000,"sameDay":200,"classHole":300,"teacherDayBalance":4,)"
        R"("teacherConsecutive":30,"teacherGap":0,"groupDayBalance":2,"edgePeriod":5,"acrossLunch":50,"moved":0}}})";
    EXPECT_EQ(solve::problem_from_exchange_json(text), expected);
}

TEST(ExchangeConversionAnswer, ARejectedFileAnswersItsValidationMessages) {
    EXPECT_EQ(
        solve::problem_from_exchange_json("{"),
        R"({"errors":["JSON として読めません。.timetable.json ファイルを選んでいるか確認してください。"],"ok":false})");
    // Day fri, subject zz and teacher T9 are not in the file, so validation refuses it and the
    // answer is exactly validate_json's output.
    std::string bad = file(lesson("fri", 1, "zz", R"("T9")", "", ""));
    EXPECT_EQ(solve::problem_from_exchange_json(bad), exchange::validate_json(bad));
    EXPECT_EQ(solve::problem_from_exchange_json(bad).rfind(R"({"errors":[")", 0), 0u);
}

TEST(ExchangeConversionEvents, LinkedLessonsOfOneSlotFormOneEvent) {
    // Both lessons sit in tue 4 with one link id, so they form a single event: subjects joined by
    // /, class labels joined by ・ before the subject, and resources without repeats, teachers then
    // classes then rooms, each sorted by id although the lesson lists T2 before T1.
    std::string linked = file(lesson("tue", 4, "ma", R"("T1")", R"("c2")", R"("R1")", "組1@tue-4") + "," +
                              lesson("tue", 4, "ch", R"("T2","T1")", R"("c1")", R"("R2")", "組1@tue-4"));
    Problem p = convert(linked);
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].subject, "化学基礎/数学I");
    EXPECT_EQ(p.events[0].label, "1-1・1-2 化学基礎/数学I");
    EXPECT_EQ(p.events[0].resources, (Strings{"t:T1", "t:T2", "c:c1", "c:c2", "r:R1", "r:R2"}));
    EXPECT_EQ(p.events[0].sessions, (Lengths{1}));

    // Without a link the same two lessons stay apart, and the event holding c1 comes before the
    // one holding c2.
    std::string apart = file(lesson("tue", 4, "ma", R"("T1")", R"("c2")", R"("R1")") + "," +
                             lesson("tue", 4, "ch", R"("T2","T1")", R"("c1")", R"("R2")"));
    Problem q = convert(apart);
    ASSERT_EQ(q.events.size(), 2u);
    EXPECT_EQ(q.events[0].resources, (Strings{"t:T1", "t:T2", "c:c1", "r:R2"}));
    EXPECT_EQ(q.events[1].resources, (Strings{"t:T1", "c:c2", "r:R1"}));
}

TEST(ExchangeConversionEvents, ALinkSpansOnlyItsOwnSlot) {
    // The same link id in another slot is another unit; equal units still make one event.
    Problem p = convert(file(lesson("mon", 1, "pe", R"("T1")", R"("c1")", "", "L") + "," +
                             lesson("mon", 1, "pe", R"("T2")", R"("c2")", "", "L") + "," +
                             lesson("mon", 2, "pe", R"("T1")", R"("c1")", "", "L") + "," +
                             lesson("mon", 2, "pe", R"("T2")", R"("c2")", "", "L") + "," +
                             lesson("wed", 2, "pe", R"("T1")", R"("c1")", "", "L")));
    // mon 1 and mon 2 hold equal units, so they merge into one event whose consecutive cells make
    // a single 2-period session; the lone unit at wed 2 is a separate, smaller event and is
    // ordered first.
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].resources, (Strings{"t:T1", "c:c1"}));
    EXPECT_EQ(p.events[1].resources, (Strings{"t:T1", "t:T2", "c:c1", "c:c2"}));
    EXPECT_EQ(p.events[1].sessions, (Lengths{2}));
    EXPECT_EQ(placements(p), R"([{"eventId":"ev1","session":0,"day":"wed","period":2,"fixed":false},)"
                             R"({"eventId":"ev2","session":0,"day":"mon","period":1,"fixed":false}])");
}

TEST(ExchangeConversionEvents, OrderedByClassesSubjectTeachersRooms) {
    // Each lesson here is its own event. The one with no classes sorts first; among the c1-only
    // events pe comes before ma, then T1 before T2, then no room before R1; the two-class event
    // comes last.
    Problem p = convert(file(lesson("mon", 1, "pe", R"("T1")", R"("c1","c2")", "") + "," +
                             lesson("mon", 2, "pe", R"("T1")", R"("c1")", R"("R1")") + "," +
                             lesson("mon", 3, "pe", R"("T1")", R"("c1")", "") + "," +
                             lesson("tue", 1, "ma", R"("T2")", R"("c1")", "") + "," +
                             lesson("tue", 2, "pe", "", "", "") + "," +
                             lesson("tue", 3, "pe", R"("T2")", R"("c1")", "")));
    Strings events;
    // Each event is flattened to id|label|comma-joined resources so the whole list compares at
    // once.
    for (const solve::Event& e : p.events) {
        std::string resources;
        for (const std::string& r : e.resources) resources += (resources.empty() ? "" : ",") + r;
        events.push_back(e.id + "|" + *e.label + "|" + resources);
    }
    // 体育 comes before 数学I in byte order.
    EXPECT_EQ(events, (Strings{"ev1| 体育|", "ev2|1-1 体育|t:T1,c:c1", "ev3|1-1 体育|t:T1,c:c1,r:R1",
                               "ev4|1-1 体育|t:T2,c:c1", "ev5|1-1 数学I|t:T2,c:c1",
                               "ev6|1-1・1-2 体育|t:T1,c:c1,c:c2"}));
}

TEST(ExchangeConversionEvents, LabelsNameTwoClassesAndCountTheRest) {
    Problem p = convert(file(lesson("mon", 1, "pe", R"("T1")", R"("c5","c1","c3","c2","c4")", "") + "," +
                             lesson("mon", 2, "ph", "", R"("c2","x","c1")", "") + "," +
                             lesson("mon", 3, "", "", "", "")));
    // With three or more classes the label is 1-1, c1's label, then ほか and how many other classes
    // there are; ph is labelled by its name, not its shortName. The lesson with no classes or
    // subject sorts first and is labelled by a lone space.
    ASSERT_EQ(p.events.size(), 3u);
    EXPECT_EQ(p.events[0].label, " ");
    EXPECT_FALSE(p.events[0].subject.has_value());
    EXPECT_EQ(p.events[1].label, "1-1ほか4 体育");
    EXPECT_EQ(p.events[2].label, "1-1ほか2 物理");
}

TEST(ExchangeConversionResources, ATeachersGroupIsTheMostTaughtFirstInByteOrderOnATie) {
    // T1 teaches ch three times and ma three times, a tie between 理科 and 数学 that goes to 数学, first
    // in byte order; T2 teaches ch four times and pe, which has no group, so T2 gets 理科.
    std::string tie;
    for (int period = 1; period <= 3; ++period)
        tie += lesson("mon", period, "ch", R"("T1","T2")", R"("c1")", "") + "," +
               lesson("tue", period, "ma", R"("T1")", R"("c2")", "") + ",";
    tie += lesson("wed", 1, "ch", R"("T2")", R"("c3")", "") + "," +
           lesson("wed", 2, "pe", R"("T2")", R"("c3")", "");
    Problem p = convert(file(tie));
    ASSERT_EQ(p.resources[0].id, "t:T2");
    EXPECT_EQ(p.resources[0].group, "理科");
    ASSERT_EQ(p.resources[1].id, "t:T1");
    EXPECT_EQ(p.resources[1].group, "数学");

    // A teacher who teaches only a subject without a group gets no group.
    Problem none = convert(file(lesson("mon", 1, "pe", R"("T1")", R"("c1")", "")));
    EXPECT_FALSE(none.resources[1].group.has_value());
}

}  // namespace
