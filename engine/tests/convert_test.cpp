/*
 * Tests the conversion of saved project data into a solve::Problem, both through the JSON entry
 * point problem_from_store_json and through problem_from_store_with. store builds a mon-to-wed
 * week of three periods each around given assignments, with extra top-level keys spliced in before
 * them; convert parses that, converts it with or without the current timetable and expects
 * success; placement, placements, event_ids and resource_ids turn results into strings for
 * comparison. Cases follow the conversion's steps: days, cutting weekly counts into sessions,
 * duplicate ids, tolerated wrong types, resource order, subject text, link groups, fixed slots,
 * their notes and the starting timetable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "json/parse.hpp"
#include "json/write.hpp"
#include "solve/convert.hpp"

namespace {

using solve::Problem;
using Strings = std::vector<std::string>;
using Lengths = std::vector<std::uint32_t>;

// A week of mon, tue and wed with three periods each, and the given assignments.
std::string store(const std::string& assignments, const std::string& more = "") {
    // more is spliced in just before assignments, so when it is not empty it must end with a
    // comma.
    return R"({"settings":{"periodsPerDay":{"mon":3,"tue":3,"wed":3}},)" + more + R"("assignments":[)" +
           assignments + "]}";
}

// Failures are EXPECTs, so a refused conversion still returns its problem and the test goes on.
Problem convert(const std::string& data, bool use_timetable = false) {
    json::ParseOutcome parsed = json::parse(data);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    solve::StoreConversion c = solve::problem_from_store_with(parsed.value, use_timetable);
    EXPECT_TRUE(c.ok) << c.error;
    return c.problem;
}

// Placements as compact JSON, the way the answer writes them.
std::string placements(const Problem& p) {
    json::Writer w;
    w.begin_array();
    for (const solve::Placement& x : p.placements) solve::write_placement(w, x);
    w.end_array();
    return w.take();
}

// Writes the keys in the same order and compact form as write_placement, so whole arrays can be
// compared as text.
std::string placement(const char* event, int session, const char* day, int period, bool fixed) {
    return std::string(R"({"eventId":")") + event + R"(","session":)" + json::decimal(session) +
           R"(,"day":")" + day + R"(","period":)" + json::decimal(period) + R"(,"fixed":)" +
           (fixed ? "true" : "false") + "}";
}

Strings event_ids(const Problem& p) {
    Strings ids;
    for (const solve::Event& e : p.events) ids.push_back(e.id);
    return ids;
}

Strings resource_ids(const Problem& p) {
    Strings ids;
    for (const solve::Resource& r : p.resources) ids.push_back(r.id + "/" + r.kind);
    return ids;
}

// The options block written when the input sets none, shared by the expected answers.
constexpr const char* default_options =
    R"("options":{"seed":1,"constructSteps":20000,"improveSteps":200000,"historyLength":0,"keepPlacements":true,)"
    R"("maxConsecutive":4,"weights":{"unplaced":100000,"sameDay":200,"classHole":300,"teacherDayBalance":4,)"
    R"("teacherConsecutive":30,"teacherGap":0,"groupDayBalance":2,"edgePeriod":5,"acrossLunch":50,"moved":0}})";

TEST(StoreConversionAnswer, WritesTheWholeProblemInDeclaredOrder) {
    // The data is wrapped in store with useTimetable true. Only mon and tue exist, so the fixed
    // run mon 1 to 2 takes the 2-period session 0, the fixed wed 1 lies outside the week and
    // becomes the note, and the timetable cell tue 1 starts session 1 unfixed.
    std::string request =
        R"({"store":{"settings":{"schoolName":"テスト高校","periodsPerDay":{"mon":2,"tue":2}},)"
        R"("teachers":[{"id":"t1","name":"佐藤","subject":"数学","unavailableSlots":[{"day":"tue","period":2}]}],)"
        R"("classes":[{"id":"c1"}],"rooms":[{"id":"r1"}],"subjects":[{"id":"s1","name":"数学I"}],)"
        R"("assignments":[{"id":"a1","teacherIds":["t1"],"classIds":["c1"],"roomId":"r1","subjectId":"s1",)"
        R"("weeklyPeriods":3,"sessionLengths":[2,1],"fixedSlots":[{"day":"mon","period":1},)"
        R"({"day":"mon","period":2},{"day":"wed","period":1}]}],)"
        R"("timetable":[{"assignmentId":"a1","slot":{"day":"tue","period":1}}]},"useTimetable":true})";
    // The event keeps the assignment id, lists it as its only member and has no label; t1's
    // subject becomes its group.
    std::string expected =
        R"({"format":"timetable-problem","version":1,"name":"テスト高校",)"
        R"("days":[{"id":"mon","periods":2},{"id":"tue","periods":2}],)"
        R"("resources":[{"id":"t:t1","kind":"teacher","group":"数学","unavailable":[{"day":"tue","period":2}]},)"
        R"({"id":"c:c1","kind":"class","unavailable":[]},{"id":"r:r1","kind":"room","unavailable":[]}],)"
        R"("events":[{"id":"a1","subject":"数学I","resources":["t:t1","c:c1","r:r1"],"sessions":[2,1],)"
        R"("allowSameDay":false,"members":["a1"]}],)"
        R"("placements":[{"eventId":"a1","session":0,"day":"mon","period":1,"fixed":true},)"
        R"({"eventId":"a1","session":1,"day":"tue","period":1,"fixed":false}],)" +
        std::string(default_options) +
        R"(,"notes":["固定スロットが時限の枠の外にあるので外しました: a1（wed 1限）"]})";
    EXPECT_EQ(solve::problem_from_store_json(request), expected);
}

TEST(StoreConversionAnswer, WithoutNotesLeavesThemOut) {
    // No schoolName gives an empty name, an empty periodsPerDay gives no days, and no notes means
    // no notes key at all.
    std::string answer = solve::problem_from_store_json(R"({"settings":{"periodsPerDay":{}}})");
    EXPECT_EQ(answer, R"({"format":"timetable-problem","version":1,"name":"","days":[],"resources":[],)"
                      R"("events":[],"placements":[],)" +
                          std::string(default_options) + "}");
}

TEST(StoreConversionAnswer, ChoosesTheProjectDataAndTheTimetableFlag) {
    const std::string data = store(R"({"id":"a","weeklyPeriods":1})",
                                   R"("timetable":[{"assignmentId":"a","slot":{"day":"mon","period":2}}],)");
    const std::string started = placement("a", 0, "mon", 2, false);
    struct Case {
        std::string request;
        std::string placements;
    } cases[] = {
        {data, "[]"},
        // The project data itself never starts from its timetable.
        {data.substr(0, data.size() - 1) + R"(,"useTimetable":true})", "[]"},
        {R"({"store":)" + data + R"(,"useTimetable":true})", "[" + started + "]"},
        {R"({"store":)" + data + R"(,"useTimetable":false})", "[]"},
        {R"({"store":)" + data + R"(,"useTimetable":"true"})", "[]"},
        {R"({"store":)" + data + "}", "[]"},
    };
    // Only the wrapped form reads useTimetable, and only the JSON value true turns it on; the flag
    // inside bare data, false, the string "true" and a missing flag all give no placements.
    for (const Case& c : cases) {
        std::string answer = solve::problem_from_store_json(c.request);
        EXPECT_NE(answer.find(R"("events":[{"id":"a")"), std::string::npos) << c.request;
        EXPECT_NE(answer.find(R"("placements":)" + c.placements + ","), std::string::npos) << c.request;
    }
}

TEST(StoreConversionAnswer, RefusesWhatItCannotConvert) {
    // The answer for any request without an object settings.periodsPerDay: data that is not an
    // object, settings that is not an object, an array periodsPerDay, or a wrapped store with
    // empty settings.
    const std::string missing = R"({"error":"settings.periodsPerDay がありません","ok":false})";
    struct Case {
        std::string request;
        std::string answer;
    } cases[] = {
        {"{}", missing},
        {"[]", missing},
        {"null", missing},
        {R"({"settings":3})", missing},
        {R"({"settings":{"schoolName":"x"}})", missing},
        {R"({"settings":{"periodsPerDay":[6,6,6]}})", missing},
        {R"({"store":{"settings":{}},"useTimetable":true})", missing},
        // A store that is not an object leaves the whole request as the data.
        {R"({"store":[{"settings":{"periodsPerDay":{"mon":1}}}]})", missing},
    };
    for (const Case& c : cases) EXPECT_EQ(solve::problem_from_store_json(c.request), c.answer) << c.request;

    // Text that does not parse as JSON, the empty string included, gets exactly two members: the
    // error text with its fixed prefix, then ok set to false.
    for (const char* bad : {"", "{", R"({"settings":})", "[1,]"}) {
        json::ParseOutcome answer = json::parse(solve::problem_from_store_json(bad));
        ASSERT_TRUE(answer.ok);
        ASSERT_EQ(answer.value.members.size(), 2u);
        EXPECT_EQ(answer.value.members[0].second.text.rfind("保存データを読めません: ", 0), 0u) << bad;
        EXPECT_EQ(answer.value.members[1].first, "ok");
        EXPECT_EQ(answer.value.members[1].second.type, json::Type::False);
    }
}

TEST(StoreConversionDays, KeepsUsedDaysInWeekOrderRoundedDown) {
    // Counts round down, and non-numbers, unknown day names and counts below 1 are left out: tue
    // 0, thu "4", fri 0.9, sat -2 and xyz drop, wed 5.7 becomes 5 and sun 1e0 becomes 1. The rest
    // follow week order, so sun comes after wed although it is listed first.
    Problem p = convert(R"({"settings":{"periodsPerDay":{"sun":1e0,"mon":6,"tue":0,"wed":5.7,"xyz":3,)"
                        R"("thu":"4","fri":0.9,"sat":-2}}})");
    ASSERT_EQ(p.days.size(), 3u);
    EXPECT_EQ(p.days[0].id, "mon");
    EXPECT_EQ(p.days[0].periods, 6u);
    EXPECT_EQ(p.days[1].id, "wed");
    EXPECT_EQ(p.days[1].periods, 5u);
    EXPECT_EQ(p.days[2].id, "sun");
    EXPECT_EQ(p.days[2].periods, 1u);
}

TEST(StoreConversionLessons, CutsWeeklyPeriodsIntoSessions) {
    struct Case {
        std::string weekly;
        std::string lengths;  // empty: no key
        Lengths sessions;
    } cases[] = {
        {"5", "[2,2,2]", {2, 2, 1}},
        {"3", "", {1, 1, 1}},
        {"0", "[2]", {}},
        {"2", "[3]", {2}},
        {"3", "[]", {1, 1, 1}},
        {"4.9", R"([3,"2",0,1.5,-1,2])", {3, 1}},
        {"6", "[2,2,2,2]", {2, 2, 2}},
        {"3", R"("2")", {1, 1, 1}},
        {R"("4")", "[2,2]", {}},
        {"-3", "[1]", {}},
        {"0.5", "", {}},
    };
    // Lengths are taken in list order and clipped to what remains: weekly 5 with [2,2,2] gives 2
    // and 2, leaving 1 for the third; 6 with four 2s stops after three. With no list, an empty
    // list or a non-array, each period is its own session. 4.9 counts as 4 and 0.5 as none, and a
    // string or negative count gives no sessions.
    for (const Case& c : cases) {
        std::string lesson = R"({"id":"a","weeklyPeriods":)" + c.weekly +
                             (c.lengths.empty() ? "" : R"(,"sessionLengths":)" + c.lengths) + "}";
        Problem p = convert(store(lesson));
        ASSERT_EQ(p.events.size(), 1u);
        EXPECT_EQ(p.events[0].sessions, c.sessions) << lesson;
    }
}

TEST(StoreConversionLessons, AnAbsurdWeeklyCountIsClippedWithANote) {
    // a's weekly 1e15 is clipped to 1024, so after its first session of 2 the huge second length
    // is cut to the remaining 1022; b asks for exactly 1024 and gets 1024 one-period sessions with
    // no note.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":1e15,"sessionLengths":[2,4294967295]},)"
                              R"({"id":"b","weeklyPeriods":1024})"));
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].sessions, (Lengths{2, 1022}));
    EXPECT_EQ(p.events[1].sessions.size(), 1024u);
    EXPECT_EQ(p.notes, Strings{"週コマ数が多すぎるので 1024 コマにしました: a"});
}

TEST(StoreConversionLessons, ALaterAssignmentWithTheSameIdReplacesTheEarlier) {
    // a is defined three times: the last definition, weekly 3, wins and the event stands where
    // that definition does, after b, with one note per repeat. The entry with a numeric id and the
    // string entry are skipped.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":1},{"id":"b","weeklyPeriods":1},)"
                              R"({"id":"a","weeklyPeriods":2},{"id":7},"x",{"id":"a","weeklyPeriods":3})"));
    EXPECT_EQ(event_ids(p), (Strings{"b", "a"}));
    EXPECT_EQ(p.events[1].sessions, (Lengths{1, 1, 1}));
    EXPECT_EQ(p.notes, (Strings{"授業の id が重なっています: a（最後の定義だけを使いました）",
                                "授業の id が重なっています: a（最後の定義だけを使いました）"}));
}

TEST(StoreConversionLessons, WrongTypesCountAsAbsent) {
    // Each mistyped value acts as absent: the string teacherIds, the numeric roomId and subjectId,
    // the string allowSameDay, the empty linkGroup, a teachers object and rooms null. Only string
    // class ids are kept, without the repeat, and c2, missing from classes, is added after c1.
    // Every fixed slot here is unreadable, period 0 and 1.5 included, and is dropped without a
    // note.
    Problem p =
        convert(store(R"({"id":"a","teacherIds":"t1","classIds":[1,"c1",null,"c1","c2"],)"
                      R"("roomId":7,"subjectId":5,"allowSameDay":"true","linkGroup":"",)"
                      R"("fixedSlots":[{"day":"mon","period":"1"},{"day":1,"period":1},)"
                      R"({"day":"mon","period":0},{"day":"mon","period":1.5},"mon-1"],"weeklyPeriods":1})",
                      R"("teachers":{"id":"t1"},"classes":[{"id":"c1"},{"id":3},"c9"],"rooms":null,)"));
    ASSERT_EQ(p.events.size(), 1u);
    const solve::Event& e = p.events[0];
    EXPECT_EQ(e.resources, (Strings{"c:c1", "c:c2"}));
    EXPECT_FALSE(e.subject.has_value());
    EXPECT_FALSE(e.allow_same_day);
    EXPECT_TRUE(p.placements.empty());
    EXPECT_TRUE(p.notes.empty());
    EXPECT_EQ(resource_ids(p), (Strings{"c:c1/class", "c:c2/class"}));
}

TEST(StoreConversionResources, MastersFirstThenWhatLessonsNameInEventOrder) {
    // Master lists come first, teachers then classes then rooms, and a repeated teacher id keeps
    // its first entry, so t1's group is 国語; resources named only by lessons follow in event order,
    // so a's r2 precedes b's t3. An empty or non-string subject gives no group, and t1's period 0
    // is dropped while the unknown day xyz is kept.
    Problem p = convert(store(
        R"({"id":"a","teacherIds":["t2","t1"],"classIds":["c1"],"roomIds":["r2","","r2","r1"],"roomId":"r9"},)"
        R"({"id":"b","teacherIds":["t3"],"classIds":["c1"],"roomIds":[],"roomId":"r1"},)"
        R"({"id":"c","teacherIds":[],"classIds":[],"roomId":""},)"
        R"({"id":"d","roomId":"r1"})",
        R"("teachers":[{"id":"t1","subject":"国語","unavailableSlots":[{"day":"mon","period":1},)"
        R"({"day":"mon","period":0},{"day":"xyz","period":9}]},{"id":"t1","subject":"数学"},)"
        R"({"id":"t2","subject":""},{"id":"t4","subject":7}],)"
        R"("classes":[{"id":"c1"}],"rooms":[{"id":"r1"}],)"));
    EXPECT_EQ(resource_ids(p), (Strings{"t:t1/teacher", "t:t2/teacher", "t:t4/teacher", "c:c1/class",
                                        "r:r1/room", "r:r2/room", "t:t3/teacher"}));
    EXPECT_EQ(p.resources[0].group, "国語");
    ASSERT_EQ(p.resources[0].unavailable.size(), 2u);
    EXPECT_EQ(p.resources[0].unavailable[1].day, "xyz");
    EXPECT_FALSE(p.resources[1].group.has_value());
    EXPECT_FALSE(p.resources[2].group.has_value());
    EXPECT_TRUE(p.resources[6].unavailable.empty());
    // Within an event, teachers keep their listed order and repeated or empty room ids drop out; a
    // roomIds array, even an empty one, overrides roomId, which counts only when roomIds is
    // absent, as in d.
    EXPECT_EQ(p.events[0].resources, (Strings{"t:t2", "t:t1", "c:c1", "r:r2", "r:r1"}));
    EXPECT_EQ(p.events[1].resources, (Strings{"t:t3", "c:c1"}));
    EXPECT_TRUE(p.events[2].resources.empty());
    EXPECT_EQ(p.events[3].resources, (Strings{"r:r1"}));
}

TEST(StoreConversionResources, SubjectTextIsTheNameElseTheId) {
    // A subject shows its master name when that name is a string, otherwise its id, even an id
    // missing from the master list; an absent or empty subjectId gives no subject.
    Problem p =
        convert(store(R"({"id":"a","subjectId":"s1"},{"id":"b","subjectId":"s2"},)"
                      R"({"id":"c","subjectId":"s3"},{"id":"d"},{"id":"e","subjectId":""})",
                      R"("subjects":[{"id":"s1","name":"数学I"},{"id":"s2"},{"id":"s2","name":7}],)"));
    ASSERT_EQ(p.events.size(), 5u);
    EXPECT_EQ(p.events[0].subject, "数学I");
    EXPECT_EQ(p.events[1].subject, "s2");
    EXPECT_EQ(p.events[2].subject, "s3");
    EXPECT_FALSE(p.events[3].subject.has_value());
    EXPECT_FALSE(p.events[4].subject.has_value());
}

TEST(StoreConversionLinks, AGroupCutAlikeBecomesOneEventWhereItsFirstMemberStands) {
    // a, b and c all cut weekly 3 into [2,1]: b's list [2] runs out and the remaining 1 becomes
    // its own session, and c's third length is never reached. So they merge into link:組1, standing
    // where a stood, with resources merged by kind without repeats, b's allowSameDay carried over
    // and subjects joined by /. y is alone in 組2 and keeps its own id.
    Problem p = convert(store(
        R"({"id":"x","weeklyPeriods":1},)"
        R"({"id":"a","linkGroup":"組1","teacherIds":["t1"],"classIds":["c1"],"roomId":"r1","subjectId":"s1",)"
        R"("weeklyPeriods":3,"sessionLengths":[2,1]},)"
        R"({"id":"y","weeklyPeriods":1,"linkGroup":"組2"},)"
        R"({"id":"b","linkGroup":"組1","teacherIds":["t2","t1"],"classIds":["c2"],"roomIds":["r2"],)"
        R"("subjectId":"s2","weeklyPeriods":3,"sessionLengths":[2],"allowSameDay":true},)"
        R"({"id":"c","linkGroup":"組1","subjectId":"s1","weeklyPeriods":3,"sessionLengths":[2,1,1]})",
        R"("subjects":[{"id":"s1","name":"体育"},{"id":"s2","name":"保健"}],)"));
    EXPECT_EQ(event_ids(p), (Strings{"x", "link:組1", "y"}));
    const solve::Event& e = p.events[1];
    EXPECT_EQ(e.members, (Strings{"a", "b", "c"}));
    EXPECT_EQ(e.resources, (Strings{"t:t1", "t:t2", "c:c1", "c:c2", "r:r1", "r:r2"}));
    EXPECT_EQ(e.sessions, (Lengths{2, 1}));
    EXPECT_TRUE(e.allow_same_day);
    EXPECT_EQ(e.subject, "体育/保健");
    EXPECT_EQ(p.events[2].members, (Strings{"y"}));
    EXPECT_TRUE(p.notes.empty());
}

TEST(StoreConversionLinks, AGroupCutDifferentlyFallsApartWithANote) {
    // In B, weekly 2 and 3 cut differently; in A, c and e cut 2 as [2] but d as [1,1]. Every
    // member stays its own event under its own id, and the notes follow group id order, A before
    // B.
    Problem p = convert(store(R"({"id":"a","linkGroup":"B","weeklyPeriods":2},)"
                              R"({"id":"b","linkGroup":"B","weeklyPeriods":3},)"
                              R"({"id":"c","linkGroup":"A","weeklyPeriods":2,"sessionLengths":[2]},)"
                              R"({"id":"d","linkGroup":"A","weeklyPeriods":2},)"
                              R"({"id":"e","linkGroup":"A","weeklyPeriods":2,"sessionLengths":[2]})"));
    EXPECT_EQ(event_ids(p), (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(p.notes, (Strings{"同時に動かす組「A」は、週コマ数か回の切り方がそろっていないので、別々の授業"
                                "として扱いました: c、d、e",
                                "同時に動かす組「B」は、週コマ数か回の切り方がそろっていないので、別々の授業"
                                "として扱いました: a、b"}));
}

TEST(StoreConversionLinks, TheGroupIdStepsAsideFromLessonIds) {
    // A group's id is link: plus its name, with # appended until no event id clashes: G finds
    // link:G and link:G# taken by lessons and takes link:G##; G# then finds link:G# and link:G##
    // taken and takes link:G###.
    Problem p =
        convert(store(R"({"id":"link:G"},{"id":"g1","linkGroup":"G"},{"id":"g2","linkGroup":"G"},)"
                      R"({"id":"link:G#"},{"id":"h1","linkGroup":"G#"},{"id":"h2","linkGroup":"G#"})"));
    EXPECT_EQ(event_ids(p), (Strings{"link:G", "link:G##", "link:G#", "link:G###"}));
}

TEST(StoreConversionFixed, CoversRunsWithSessionsAndNotesWhatIsLeft) {
    // mon 1 to 2 is a run of 2 and takes session 0; tue 3 is a run of 1, which no session of
    // length 2 matches, so it is dropped with a note.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":4,"sessionLengths":[2,2],)"
                              R"("fixedSlots":[{"day":"mon","period":1},{"day":"mon","period":2},)"
                              R"({"day":"tue","period":3}]})"));
    EXPECT_EQ(placements(p), "[" + placement("a", 0, "mon", 1, true) + "]");
    EXPECT_EQ(p.notes, (Strings{"固定スロットが回の切り方に当てはまらないので外しました: a（tue 3限）。"
                                "続きコマの回は、続くコマをすべて固定してください"}));
}

TEST(StoreConversionFixed, LongestRunsFirstAndTheLongestSessionThatFits) {
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":6,"sessionLengths":[1,2,1,2],)"
                              R"("fixedSlots":[{"day":"tue","period":1},{"day":"mon","period":3},)"
                              R"({"day":"mon","period":2},{"day":"wed","period":1},{"day":"wed","period":2},)"
                              R"({"day":"wed","period":3}]})"));
    // wed 1-3: no session of 3, so the first 2 then the first 1; mon 2-3: the other 2; tue 1: the other 1.
    EXPECT_EQ(placements(p), "[" + placement("a", 1, "wed", 1, true) + "," +
                                 placement("a", 0, "wed", 3, true) + "," + placement("a", 3, "mon", 2, true) +
                                 "," + placement("a", 2, "tue", 1, true) + "]");
    // Placements follow the order in which runs were covered, not session index, and every slot
    // found a session.
    EXPECT_TRUE(p.notes.empty());
}

TEST(StoreConversionFixed, ARunShorterThanEverySessionIsLeftWhole) {
    // The only session lasts 3, so the 2-cell run mon 1 to 2 fits none and each of its slots gets
    // its own note.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":3,"sessionLengths":[3],)"
                              R"("fixedSlots":[{"day":"mon","period":1},{"day":"mon","period":2}]})"));
    EXPECT_EQ(placements(p), "[]");
    const std::string tail = "。続きコマの回は、続くコマをすべて固定してください";
    EXPECT_EQ(p.notes,
              (Strings{"固定スロットが回の切り方に当てはまらないので外しました: a（mon 1限）" + tail,
                       "固定スロットが回の切り方に当てはまらないので外しました: a（mon 2限）" + tail}));
}

TEST(StoreConversionFixed, DropsSlotsOutsideTheWeekRepeatedOrBeyondTheWeeklyCount) {
    // Weekly 2 gives two single sessions. Slots are checked in order: sat and 月 are not days and
    // mon 4 is past the day, the second mon 1 is a repeat, and wed 3 comes after mon 1 and tue 2
    // have used up the weekly count. The second wed 3 is still reported as a repeat although the
    // first was dropped.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":2,"fixedSlots":[{"day":"sat","period":1},)"
                              R"({"day":"mon","period":1},{"day":"mon","period":4},{"day":"mon","period":1},)"
                              R"({"day":"tue","period":2},{"day":"wed","period":3},{"day":"月","period":1},)"
                              R"({"day":"wed","period":3}]})"));
    EXPECT_EQ(placements(p),
              "[" + placement("a", 0, "mon", 1, true) + "," + placement("a", 1, "tue", 2, true) + "]");
    EXPECT_EQ(p.notes, (Strings{
                           "固定スロットが時限の枠の外にあるので外しました: a（sat 1限）",
                           "固定スロットが時限の枠の外にあるので外しました: a（mon 4限）",
                           "同じ固定スロットが2回あるので1つにしました: a（mon 1限）",
                           "固定スロットが週コマ数を超えているので外しました: a（wed 3限）",
                           "固定スロットが時限の枠の外にあるので外しました: a（月 1限）",
                           "同じ固定スロットが2回あるので1つにしました: a（wed 3限）",
                       }));
}

TEST(StoreConversionFixed, AnAbsurdPeriodIsReportedAsGiven) {
    // The period in the note is written in full digits as given, not clipped or in exponent form.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":1,"fixedSlots":[{"day":"mon","period":1e10}]})"));
    EXPECT_EQ(p.notes, (Strings{"固定スロットが時限の枠の外にあるので外しました: a（mon 10000000000限）"}));
}

TEST(StoreConversionFixed, ALinkGroupTakesTheSlotsOfEveryMember) {
    // G merges its members' slots, mon 1 and tue 1, and fixes the group's sessions 0 and 1 there;
    // a and b listed different slots, so one note names both. H's members agree on wed 2, so it is
    // placed without a note.
    Problem p = convert(store(
        R"({"id":"a","linkGroup":"G","weeklyPeriods":3,"fixedSlots":[{"day":"mon","period":1}]},)"
        R"({"id":"b","linkGroup":"G","weeklyPeriods":3,"fixedSlots":[{"day":"mon","period":1},{"day":"tue","period":1}]},)"
        R"({"id":"c","linkGroup":"H","weeklyPeriods":1,"fixedSlots":[{"day":"wed","period":2}]},)"
        R"({"id":"d","linkGroup":"H","weeklyPeriods":1,"fixedSlots":[{"day":"wed","period":2}]})"));
    EXPECT_EQ(placements(p), "[" + placement("link:G", 0, "mon", 1, true) + "," +
                                 placement("link:G", 1, "tue", 1, true) + "," +
                                 placement("link:H", 0, "wed", 2, true) + "]");
    EXPECT_EQ(p.notes, (Strings{"同時に動かす組の中で、固定スロットがそろっていません。"
                                "どれかの授業で固定したコマに、組ごと置きます: a、b"}));
}

TEST(StoreConversionFixed, ALinkGroupCountsSlotsAgainstTheFirstMembersWeeklyCount) {
    // The merged slots, a's mon 1 then b's tue 1, count against a's weekly 1, so tue 1 is dropped
    // and the note names b, the member it came from.
    Problem p = convert(store(
        R"({"id":"a","linkGroup":"G","weeklyPeriods":1,"fixedSlots":[{"day":"mon","period":1}]},)"
        R"({"id":"b","linkGroup":"G","weeklyPeriods":1,"fixedSlots":[{"day":"tue","period":1},{"day":"mon","period":1}]})"));
    EXPECT_EQ(placements(p), "[" + placement("link:G", 0, "mon", 1, true) + "]");
    // Every member still lists the one merged slot, so the group is not uneven.
    EXPECT_EQ(p.notes, (Strings{"固定スロットが週コマ数を超えているので外しました: b（tue 1限）"}));
}

TEST(StoreConversionNotes, AriseInTheOrderOfTheSteps) {
    // b's first definition is replaced before its slot is checked, so only sun 2 is noted; z has
    // no weekly count, so G's members cut differently.
    Problem p = convert(store(R"({"id":"b","weeklyPeriods":1,"fixedSlots":[{"day":"sun","period":1}]},)"
                              R"({"id":"a","linkGroup":"G","weeklyPeriods":1},{"id":"z","linkGroup":"G"},)"
                              R"({"id":"b","weeklyPeriods":1,"fixedSlots":[{"day":"sun","period":2}]})"));
    EXPECT_EQ(p.notes, (Strings{"授業の id が重なっています: b（最後の定義だけを使いました）",
                                "同時に動かす組「G」は、週コマ数か回の切り方がそろっていないので、別々の授業"
                                "として扱いました: a、z",
                                "固定スロットが時限の枠の外にあるので外しました: b（sun 2限）"}));
}

TEST(StoreConversionTimetable, StartsFromTheCurrentCellsThatStillFit) {
    const std::string data = store(
        R"({"id":"a","weeklyPeriods":5,"sessionLengths":[2,1,1,1],"fixedSlots":[{"day":"mon","period":1}]},)"
        R"({"id":"g1","linkGroup":"G","weeklyPeriods":1},{"id":"g2","linkGroup":"G","weeklyPeriods":1})",
        R"("timetable":[)"
        R"({"assignmentId":"a","slot":{"day":"mon","period":1}},)"  // the fixed slot itself
        R"({"assignmentId":"a","slot":{"day":"tue","period":2}},)"
        R"({"assignmentId":"a","slot":{"day":"tue","period":3}},)"
        R"({"assignmentId":"a","slot":{"day":"tue","period":2}},)"    // seen before
        R"({"assignmentId":"a","slot":{"day":"mon","period":4}},)"    // beyond the day
        R"({"assignmentId":"a","slot":{"day":"sat","period":1}},)"    // no such day
        R"({"assignmentId":"a","slot":{"day":"wed","period":"1"}},)"  // unreadable
        R"({"assignmentId":"a","slot":{"day":"wed","period":3}},)"    // no session left by then: vanishes
        R"({"assignmentId":"a","slot":{"day":"mon","period":3}},)"
        R"({"assignmentId":"a","slot":{"day":"wed","period":1}},)"
        R"({"assignmentId":"g2","slot":{"day":"wed","period":2}},)"
        R"({"assignmentId":"g1","slot":{"day":"wed","period":2}},)"
        R"({"assignmentId":"nobody","slot":{"day":"wed","period":2}},)"
        R"("junk"],)");
    // The run tue 2 to 3 takes session 0; the single cells then go in week order, mon 3 to session
    // 2 and wed 1 to session 3, so wed 3 finds nothing left. g2 and g1 name one group at wed 2,
    // placed once; the unknown assignment and the non-object entry are ignored.
    Problem on = convert(data, true);
    EXPECT_EQ(placements(on),
              "[" + placement("a", 1, "mon", 1, true) + "," + placement("a", 0, "tue", 2, false) + "," +
                  placement("a", 2, "mon", 3, false) + "," + placement("a", 3, "wed", 1, false) + "," +
                  placement("link:G", 0, "wed", 2, false) + "]");
    EXPECT_TRUE(on.notes.empty());
    Problem off = convert(data, false);
    EXPECT_EQ(placements(off), "[" + placement("a", 1, "mon", 1, true) + "]");
}

TEST(StoreConversionTimetable, ALongRunTakesTheSessionsThatFitAndDropsTheRestSilently) {
    // mon 1 to 3 is a run of 3 with no session that long, so session 0 takes mon 1 to 2 and
    // session 1 takes mon 3; with both placed, tue 1 is dropped without a note.
    Problem p = convert(store(R"({"id":"a","weeklyPeriods":3,"sessionLengths":[2,1]})",
                              R"("timetable":[{"assignmentId":"a","slot":{"day":"mon","period":1}},)"
                              R"({"assignmentId":"a","slot":{"day":"mon","period":2}},)"
                              R"({"assignmentId":"a","slot":{"day":"mon","period":3}},)"
                              R"({"assignmentId":"a","slot":{"day":"tue","period":1}}],)"),
                        true);
    EXPECT_EQ(placements(p),
              "[" + placement("a", 0, "mon", 1, false) + "," + placement("a", 1, "mon", 3, false) + "]");
    EXPECT_TRUE(p.notes.empty());
}

}  // namespace
