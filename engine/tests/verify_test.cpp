/*
 * Tests generate::verify_json end to end through JSON text. request turns a fixture store and a
 * list of placed cells into the request document, and findings parses the answer array into "kind:
 * message" strings in the order the verifier emits them. two_classes supplies the shared store
 * that most cases copy and adjust. The failure cases compare the whole error object, not parsed
 * findings.
 */
#include <gtest/gtest.h>

// Fixtures name only the fields that matter to a case; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <string>
#include <vector>

#include "generate/verify.hpp"
#include "generate_fixtures.hpp"

using fixture::Lesson;
using fixture::StoreText;

namespace {

// One placed cell. period is spliced into the JSON unquoted, so a case can pass "2.5" or "\"2\""
// to exercise period parsing; it defaults to the first period.
struct Placed {
    std::string id, day;
    std::string period = "1";
};

// Builds {"store":…,"timetable":[…]} with one object per cell and a comma before every cell but
// the first; {{"a","mon"}} gives [{"assignmentId":"a","slot":{"day":"mon","period":1}}].
std::string request(const StoreText& store, const std::vector<Placed>& cells) {
    std::string t = "[";
    for (std::size_t i = 0; i < cells.size(); ++i)
        t += std::string(i ? "," : "") + R"({"assignmentId":")" + cells[i].id + R"(","slot":{"day":")" +
             cells[i].day + R"(","period":)" + cells[i].period + "}}";
    return R"({"store":)" + store.json() + R"(,"timetable":)" + t + "]}";
}

// "kind: message" for each violation found.
std::vector<std::string> findings(const StoreText& store, const std::vector<Placed>& cells) {
    // Each answer item is assumed to carry both kind and message, since find is dereferenced
    // without a check.
    json::Value answer = fixture::parsed(generate::verify_json(request(store, cells)));
    std::vector<std::string> out;
    for (const json::Value& v : answer.items)
        out.push_back(v.find("kind")->text + ": " + v.find("message")->text);
    return out;
}

// t1 cannot teach tue period 2 and t2 allows at most 2 consecutive lessons. Lesson c names c1
// twice, which the overlap case relies on to show that a repeated class counts once.
StoreText two_classes() {
    StoreText store;
    store.teachers =
        R"([{"id":"t1","unavailableSlots":[{"day":"tue","period":2}]},{"id":"t2","maxConsecutiveLessons":2}])";
    store.rooms = R"([{"id":"r1"},{"id":"r2"}])";
    store.lessons = {
        Lesson{.id = "a", .weekly = "3"},
        Lesson{.id = "b", .classes = {"c2"}, .teachers = {"t2"}, .room = "r2", .weekly = "3"},
        Lesson{
            .id = "c", .classes = {"c1", "c1", "c2"}, .teachers = {"t1", "t2"}, .room = "r2", .weekly = "2"}};
    return store;
}

// Covers both an empty timetable and one with no clashes, where a appears twice on different days
// within its weekly 3.
TEST(Verify, SoundTimetablesAnswerAnEmptyArray) {
    EXPECT_EQ(generate::verify_json(request(two_classes(), {})), "[]");
    EXPECT_EQ(generate::verify_json(
                  request(two_classes(), {{"a", "mon"}, {"b", "mon"}, {"c", "tue"}, {"a", "wed", "3"}})),
              "[]");
}

// An unknown id is still reported with its slot, and each item holds exactly kind then message.
TEST(Verify, AnswerIsACompactArrayOfKindAndMessage) {
    EXPECT_EQ(generate::verify_json(request(two_classes(), {{"x", "mon"}})),
              R"([{"kind":"unknown-assignment","message":"存在しない授業ID: x（月1限）"}])");
}

TEST(Verify, ReportsEachBreachOfOneCellInOrder) {
    // c meets a (class c1, teacher t1) and b (class c2, teacher t2, room r2)
    // in a slot where t1 cannot teach; c's own class c1 counts once.
    StoreText store = two_classes();
    // Both a and c avoid same-day repeats and share a subject, so placing them on the same day
    // adds the final same-day finding.
    store.lessons[2].extra = R"(,"avoidSameDay":true)";
    store.lessons[0].extra = R"(,"avoidSameDay":true)";
    store.lessons[0].subject = store.lessons[2].subject = "math";
    // Findings follow cell order, and b's own placement raises nothing because t2 is free then.
    // Every clash with c, along with t1's unavailability, appears at c, after the cell check for
    // a. The same-day summary comes last.
    EXPECT_EQ(findings(store, {{"a", "tue", "2"}, {"b", "tue", "2"}, {"c", "tue", "2"}}),
              (std::vector<std::string>{
                  "teacher-unavailable: 教員の授業不可コマに置かれています: t1（火2限）a",
                  "class-overlap: 学級が重なっています: c1（火2限）a と c",
                  "class-overlap: 学級が重なっています: c2（火2限）b と c",
                  "teacher-overlap: 教員が重なっています: t1（火2限）a と c",
                  "teacher-unavailable: 教員の授業不可コマに置かれています: t1（火2限）c",
                  "teacher-overlap: 教員が重なっています: t2（火2限）b と c",
                  "room-overlap: 教室が重なっています: r2（火2限）b と c",
                  "same-day: 同日重複回避の授業が同じ日に2回あります: c1 火 a と c",
              }));
}

// Summary findings (weekly count, consecutive runs) follow the per-cell ones and are derived from
// the full list of placed cells, duplicates included.
TEST(Verify, SummaryChecksFollowTheCells) {
    struct Case {
        const char* name;
        std::vector<Placed> cells;
        std::vector<std::string> expected;
    } cases[] = {
        {"duplicate cell counts toward the weekly limit",
         {{"c", "mon"}, {"c", "mon"}, {"c", "fri"}},
         {"duplicate-cell: 同じ授業が同じコマに2回あります: c（月1限）",
          "over-weekly: 週コマ数を超えて置かれています: c（週2コマに対して3コマ）"}},
        {"a run reaching the limit of 2",
         {{"b", "thu", "3"}, {"b", "thu", "2"}},
         {"consecutive: 連続上限に達しています: b 木（2連続、上限2）"}},
        {"a gap breaks the run", {{"b", "thu", "4"}, {"b", "thu", "2"}}, {}},
        {"the smallest limit among the teachers counts, per assignment and day",
         {{"c", "mon", "1"}, {"c", "mon", "2"}, {"a", "mon", "3"}, {"a", "tue", "3"}, {"a", "mon", "4"}},
         {"consecutive: 連続上限に達しています: c 月（2連続、上限2）"}},
    };
    // The case name is streamed into the failure message so a failing row can be identified.
    for (const Case& c : cases) EXPECT_EQ(findings(two_classes(), c.cells), c.expected) << c.name;
}

// Lessons with an empty room are each reported as unknown-room, yet two of them in the same slot
// still collide as one empty room, shown before the slot.
TEST(Verify, RoomsThatAreNotRegisteredStillOccupyTheirSlot) {
    StoreText store;
    store.teachers = R"([{"id":"t1"},{"id":"t2"}])";
    store.lessons = {Lesson{.id = "a", .room = ""},
                     Lesson{.id = "b", .classes = {"c2"}, .teachers = {"t2"}, .room = ""}};
    EXPECT_EQ(findings(store, {{"a", "mon"}, {"b", "mon"}}),
              (std::vector<std::string>{"unknown-room: 未登録の教室の授業が置かれています: （月1限）a",
                                        "unknown-room: 未登録の教室の授業が置かれています: （月1限）b",
                                        "room-overlap: 教室が重なっています: （月1限）a と b"}));
}

// Day keys outside the usual set are echoed raw. weekly "15e-1" is shown as 1.5 and null counts as
// 0. avoidSameDay set to 1 or "yes" is honoured like true. A run of 2 reaches the fractional limit
// 1.5.
TEST(Verify, OtherDayKeysAndFractionalWeeklyCountsAreShownAsTheyAre) {
    StoreText store;
    store.teachers = R"([{"id":"t1","maxConsecutiveLessons":1.5}])";
    store.lessons = {Lesson{.id = "a", .weekly = "15e-1", .extra = R"(,"avoidSameDay":1)"},
                     Lesson{.id = "b",
                            .teachers = {"t2"},
                            .room = "r2",
                            .weekly = "null",
                            .extra = R"(,"avoidSameDay":"yes")"}};
    store.rooms = R"([{"id":"r1"},{"id":"r2"}])";
    EXPECT_EQ(findings(store, {{"a", "xyz", "1"}, {"a", "xyz", "2"}, {"b", "xyz", "3"}}),
              (std::vector<std::string>{
                  "same-day: 同日重複回避の授業が同じ日に2回あります: c1 xyz a と a",
                  "same-day: 同日重複回避の授業が同じ日に2回あります: c1 xyz a と b",
                  "over-weekly: 週コマ数を超えて置かれています: a（週1.5コマに対して2コマ）",
                  "over-weekly: 週コマ数を超えて置かれています: b（週0コマに対して1コマ）",
                  "consecutive: 連続上限に達しています: a xyz（2連続、上限1.5）",
              }));
}

// The last entry for a repeated id wins: t1's limit is 2, not 5, and a's weekly is 2, so two
// placements are not over the weekly count, but their run reaches the limit.
TEST(Verify, LaterDefinitionsOfAnIdCount) {
    StoreText store;
    store.teachers = R"([{"id":"t1","maxConsecutiveLessons":5},{"id":"t1","maxConsecutiveLessons":2}])";
    store.lessons = {Lesson{.id = "a", .weekly = "1"}, Lesson{.id = "a", .weekly = "2"}};
    EXPECT_EQ(findings(store, {{"a", "mon", "1"}, {"a", "mon", "2"}}),
              (std::vector<std::string>{"consecutive: 連続上限に達しています: a 月（2連続、上限2）"}));
}

// Unreadable input answers {"error":…,"ok":false}, with error before ok. The cases cover broken
// JSON, a missing timetable, store or settings, a fractional period and a quoted period.
TEST(Verify, UnreadableRequestsAnswerTheFailureObject) {
    StoreText store;
    struct Case {
        std::string text, message;
    } cases[] = {
        {"{", "JSON として読めません（1行 2列: オブジェクトのキーがありません）"},
        {R"({"store":)" + store.json() + "}", "timetable がありません"},
        {R"({"timetable":[]})", "store がありません"},
        {R"({"store":{},"timetable":[]})", "store.settings がありません"},
        {request(store, {{"a", "mon", "2.5"}}), "時限が整数ではありません: 2.5"},
        {request(store, {{"a", "mon", "\"2\""}}), "timetable[0].slot.period は整数でなければなりません"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generate::verify_json(c.text),
                  R"({"error":"入力を読めません: )" + c.message + R"(","ok":false})")
            << c.text;
}

}  // namespace
