/*
 * Tests conflicts::conflicts_json, which reads a timetable exchange file. For a valid file it
 * answers JSON listing double bookings, lessons in blocked teacher slots and duplicate lessons;
 * for an invalid one it answers validation messages. timetable wraps lessons and blocks in a file
 * with fixed days, teachers, classes, rooms and subjects, and lesson builds one lesson. issue and
 * answer build the exact expected text, so each check compares whole strings, with field order and
 * issue order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conflicts/conflicts.hpp"
#include "json/write.hpp"

namespace {

// An exchange file with two weekdays, listed tue before mon, and the given
// lessons and blocks.
std::string timetable(const std::vector<std::string>& lessons, const std::string& blocks = "[]") {
    // Joins the lessons with commas. The days are listed tue first, so the sorting test can tell
    // file order from id order, and the teachers z and é let it check byte order.
    std::string list;
    for (const auto& l : lessons) list += (list.empty() ? "" : ",") + l;
    return R"({"format":"timetable-exchange","version":1,"name":"n","exportedAt":"","exportedBy":"t",)"
           R"("days":[{"id":"tue","label":"火","periods":6},{"id":"mon","label":"月","periods":6}],)"
           R"("teachers":[{"id":"t1","name":"a"},{"id":"t2","name":"b"},{"id":"z","name":"z"},{"id":"é","name":"e"}],)"
           R"("classes":[{"id":"c1","grade":1,"code":"1","label":"1-1"},{"id":"c2","grade":1,"code":"2","label":"1-2"}],)"
           R"("rooms":[{"id":"r1","name":"r1"},{"id":"r2","name":"r2"}],)"
           R"("subjects":[{"id":"s1","name":"数学"},{"id":"s2","name":"英語"}],)"
           R"("lessons":[)" +
           list + R"(],"blocks":)" + blocks + R"(,"extensions":{}})";
}

// A lesson object; `link` and `subject` are JSON texts (null or a string).
std::string lesson(const std::string& id, const std::string& day, int period, const std::string& teachers,
                   const std::string& classes, const std::string& rooms = "[]",
                   const std::string& subject = "\"s1\"", const std::string& link = "null") {
    // subject and link are inserted without quotes, so callers pass a quoted id or the bare word
    // null.
    return R"({"id":")" + id + R"(","day":")" + day + R"(","period":)" + json::decimal(period) +
           R"(,"subjectId":)" + subject + R"(,"teacherIds":)" + teachers + R"(,"classIds":)" + classes +
           R"(,"roomIds":)" + rooms + R"(,"linkId":)" + link + "}";
}

std::string issue(const std::string& kind, const std::string& day, int period, const std::string& resource,
                  const std::string& lessons) {
    // A resource of "null" is written as JSON null, as duplicate_lesson issues carry no resource.
    return R"({"kind":")" + kind + R"(","severity":"error","day":")" + day + R"(","period":)" +
           json::decimal(period) + R"(,"resourceId":)" +
           (resource == "null" ? resource : "\"" + resource + "\"") + R"(,"lessonIds":)" + lessons + "}";
}

// Builds the success shape, where ok is true even when issues are listed.
std::string answer(const std::vector<std::string>& issues) {
    std::string list;
    for (const auto& i : issues) list += (list.empty() ? "" : ",") + i;
    return R"({"issues":[)" + list + R"(],"ok":true})";
}

struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> issues;
};

// Each resource and slot gets one issue listing every lesson that shares it, not one issue per
// pair. Lessons with the same linkId may share classes and rooms but never teachers. A missing or
// different link on either lesson brings the clash back, and a lesson that repeats its own ids
// does not clash with itself.
TEST(Conflicts, FindsDoubleBookings) {
    const Case cases[] = {
        {"no clash",
         timetable({lesson("A", "mon", 3, R"(["t1"])", R"(["c1"])"),
                    lesson("B", "mon", 4, R"(["t1"])", R"(["c1"])")}),
         {}},
        {"one teacher twice",
         timetable({lesson("A", "mon", 3, R"(["t1"])", R"(["c1"])"),
                    lesson("B", "mon", 3, R"(["t1"])", R"(["c2"])")}),
         {issue("teacher_conflict", "mon", 3, "t1", R"(["A","B"])")}},
        {"one teacher three times",
         timetable({lesson("A", "mon", 3, R"(["t1"])", "[]"), lesson("B", "mon", 3, R"(["t1"])", R"(["c1"])"),
                    lesson("C", "mon", 3, R"(["t1","t2"])", R"(["c2"])")}),
         {issue("teacher_conflict", "mon", 3, "t1", R"(["A","B","C"])")}},
        {"a class and a room twice",
         timetable({lesson("A", "tue", 2, R"(["t1"])", R"(["c1"])", R"(["r1"])"),
                    lesson("B", "tue", 2, R"(["t2"])", R"(["c1"])", R"(["r1"])", "\"s2\"")}),
         {issue("class_conflict", "tue", 2, "c1", R"(["A","B"])"),
          issue("room_conflict", "tue", 2, "r1", R"(["A","B"])")}},
        {"linked lessons share classes and rooms",
         timetable({lesson("A", "mon", 1, R"(["t1"])", R"(["c1"])", R"(["r1"])", "\"s1\"", "\"g\""),
                    lesson("B", "mon", 1, R"(["t2"])", R"(["c1"])", R"(["r1"])", "\"s2\"", "\"g\"")}),
         {}},
        {"one unlinked member breaks the link",
         timetable({lesson("A", "mon", 1, R"(["t1"])", R"(["c1"])", "[]", "\"s1\"", "\"g\""),
                    lesson("B", "mon", 1, R"(["t2"])", R"(["c1"])", "[]", "\"s2\"", "null")}),
         {issue("class_conflict", "mon", 1, "c1", R"(["A","B"])")}},
        {"a first lesson without a link breaks it too",
         timetable({lesson("A", "mon", 1, R"(["t1"])", R"(["c1"])", "[]", "\"s1\"", "null"),
                    lesson("B", "mon", 1, R"(["t2"])", R"(["c1"])", "[]", "\"s2\"", "\"g\"")}),
         {issue("class_conflict", "mon", 1, "c1", R"(["A","B"])")}},
        {"different links",
         timetable({lesson("A", "mon", 1, R"(["t1"])", R"(["c1"])", "[]", "\"s1\"", "\"g\""),
                    lesson("B", "mon", 1, R"(["t2"])", R"(["c1"])", "[]", "\"s2\"", "\"h\"")}),
         {issue("class_conflict", "mon", 1, "c1", R"(["A","B"])")}},
        {"linked lessons never share a teacher",
         timetable({lesson("A", "mon", 1, R"(["t1"])", R"(["c1"])", "[]", "\"s1\"", "\"g\""),
                    lesson("B", "mon", 1, R"(["t1"])", R"(["c2"])", "[]", "\"s2\"", "\"g\"")}),
         {issue("teacher_conflict", "mon", 1, "t1", R"(["A","B"])")}},
        {"a lesson naming one class twice",
         timetable({lesson("A", "mon", 1, R"(["t1","t1"])", R"(["c1","c1"])", R"(["r1","r1"])")}),
         {}},
    };
    // Streaming the case name makes a failure show which case broke.
    for (const auto& c : cases) EXPECT_EQ(conflicts::conflicts_json(c.file), answer(c.issues)) << c.what;
}

// A block listed twice gives one issue, and blocks for other teachers or periods give none.
// Duplicates share day, period and subject plus the same sets of teachers, classes and rooms,
// whatever their order or repeats. Links are ignored, and a null subject matches only null. The
// duplicate issue comes after the resource conflicts.
TEST(Conflicts, FindsBlockedTeachersAndDuplicates) {
    const Case cases[] = {
        {"a lesson in a blocked slot, the block listed twice",
         timetable({lesson("A", "mon", 2, R"(["t1"])", R"(["c1"])")},
                   R"([{"teacherId":"t1","day":"mon","period":2},{"teacherId":"t1","day":"mon","period":2},)"
                   R"({"teacherId":"t2","day":"mon","period":2},{"teacherId":"t1","day":"mon","period":3}])"),
         {issue("teacher_blocked", "mon", 2, "t1", R"(["A"])")}},
        {"the same lesson twice, lists in another order",
         timetable({lesson("A", "mon", 1, R"(["t1","t2"])", R"(["c1","c2"])", R"(["r1"])"),
                    lesson("B", "mon", 1, R"(["t2","t1","t1"])", R"(["c2","c1"])", R"(["r1"])")}),
         {issue("teacher_conflict", "mon", 1, "t1", R"(["A","B"])"),
          issue("teacher_conflict", "mon", 1, "t2", R"(["A","B"])"),
          issue("class_conflict", "mon", 1, "c1", R"(["A","B"])"),
          issue("class_conflict", "mon", 1, "c2", R"(["A","B"])"),
          issue("room_conflict", "mon", 1, "r1", R"(["A","B"])"),
          issue("duplicate_lesson", "mon", 1, "null", R"(["A","B"])")}},
        {"links do not matter to duplicates, subjects do",
         timetable({lesson("A", "mon", 1, "[]", "[]", "[]", "\"s1\"", "\"g\""),
                    lesson("B", "mon", 1, "[]", "[]", "[]", "null", "\"g\""),
                    lesson("C", "mon", 1, "[]", "[]", "[]", "\"s1\"", "null"),
                    lesson("D", "mon", 1, "[]", "[]", "[]", "null", "null"),
                    lesson("E", "mon", 1, "[]", "[]", "[]", "\"s2\"", "null")}),
         {issue("duplicate_lesson", "mon", 1, "null", R"(["A","C"])"),
          issue("duplicate_lesson", "mon", 1, "null", R"(["B","D"])")}},
    };
    for (const auto& c : cases) EXPECT_EQ(conflicts::conflicts_json(c.file), answer(c.issues)) << c.what;
}

// Issues sort by the file's day order, so tue comes before mon, then by period, kind and resource
// id. Each pair of lessons differs in subject, so no duplicate issue joins it. At mon 1 the
// teacher issue precedes the class issue, and at tue 5 the teacher conflicts precede the blocked
// issue.
TEST(Conflicts, SortsByDayOrderPeriodKindAndResource) {
    std::string file = timetable({lesson("M1", "mon", 1, R"(["z"])", R"(["c1"])"),
                                  lesson("M2", "mon", 1, R"(["z"])", R"(["c1"])", "[]", "\"s2\""),
                                  lesson("T5", "tue", 5, R"(["é","z","t2"])", "[]"),
                                  lesson("T6", "tue", 5, R"(["t2","é","z"])", "[]", "[]", "\"s2\""),
                                  lesson("T1", "tue", 1, R"(["t1"])", R"(["c2"])"),
                                  lesson("T2", "tue", 1, "[]", R"(["c2"])", "[]", "\"s2\"")},
                                 R"([{"teacherId":"z","day":"tue","period":5}])");
    EXPECT_EQ(conflicts::conflicts_json(file),
              answer({issue("class_conflict", "tue", 1, "c2", R"(["T1","T2"])"),
                      // ids compare as UTF-8 bytes: "t2" < "z" < "é"
                      issue("teacher_conflict", "tue", 5, "t2", R"(["T5","T6"])"),
                      issue("teacher_conflict", "tue", 5, "z", R"(["T5","T6"])"),
                      issue("teacher_conflict", "tue", 5, "é", R"(["T5","T6"])"),
                      issue("teacher_blocked", "tue", 5, "z", R"(["T5","T6"])"),
                      issue("teacher_conflict", "mon", 1, "z", R"(["M1","M2"])"),
                      issue("class_conflict", "mon", 1, "c1", R"(["M1","M2"])")}));
}

// An invalid file answers an errors list with ok false instead of issues. An empty object fails
// the format check, and a lesson naming the unknown day wed gives one message.
TEST(Conflicts, AnswersValidationMessagesForInvalidFiles) {
    EXPECT_EQ(
        conflicts::conflicts_json("{}"),
        R"({"errors":["format が「timetable-exchange」ではありません。時間割の受け渡しファイルではないようです。"],"ok":false})");
    EXPECT_EQ(conflicts::conflicts_json(timetable({lesson("A", "wed", 1, R"(["t1"])", "[]")})),
              R"({"errors":["授業 A が、存在しない曜日 wed を指しています。"],"ok":false})");
}

// unique drops later repeats and keeps the first-seen order; an empty list stays empty.
TEST(Conflicts, UniqueKeepsFirstOccurrences) {
    EXPECT_EQ(conflicts::unique({"b", "a", "b", "c", "a"}), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(conflicts::unique({}), std::vector<std::string>{});
}

}  // namespace
