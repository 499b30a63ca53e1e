/*
 * Tests the timetable generator end to end through generate_json: each case builds a store with
 * the fixture types, serializes it, runs some number of attempts and reads the answer back as
 * JSON. The first groups pin the UTF-16 string hash and its composition, and the lenient number,
 * truthiness and period-rounding helpers. The placement cases check exact slots, the static order,
 * repair, constraints and warnings on small grids. They then check soundness, determinism and
 * balancing on a school-sized store. The failure cases check the exact error object given for
 * unreadable input.
 */
#include <gtest/gtest.h>

// Fixtures name only the fields that matter to a case; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "generate/generator.hpp"
#include "generate/lenient_number.hpp"
#include "generate/model.hpp"
#include "generate/string_hash.hpp"
#include "generate_fixtures.hpp"
#include "json/parse.hpp"

using fixture::Cell;
using fixture::Lesson;
using fixture::StoreText;

namespace {

// Serializes the store, generates, and parses the answer. The default of 24 attempts matches the
// direct generate_json calls below.
json::Value run(const StoreText& store, std::int32_t attempts = 24) {
    return fixture::parsed(generate::generate_json(store.json(), attempts));
}

// Keeps the generator's order, which several tests compare exactly.
std::vector<std::string> warnings(const json::Value& answer) {
    return fixture::strings_of(answer.find("warnings"));
}

// Returns in timetable order the periods at which lesson id sits on that day, or an empty vector
// when it has none there.
std::vector<std::int64_t> periods_of(const std::vector<Cell>& cells, const std::string& id,
                                     const std::string& day) {
    std::vector<std::int64_t> out;
    for (const Cell& c : cells)
        if (c.id == id && c.day == day) out.push_back(c.period);
    return out;
}

// ---- hashes over UTF-16 code units (expected values worked out apart from the engine) ----

TEST(GenerateHash, HashesUtf16CodeUnitsWithWrapping) {
    EXPECT_EQ(generate::hash31(""), 0u);
    EXPECT_EQ(generate::hash31("ab"), 3105u);
    EXPECT_EQ(generate::hash31("\xF0\x9F\x98\x80"), 1772899u);          // U+1F600: two units, D83D DE00
    EXPECT_EQ(generate::hash31("授業\xF0\x9F\x98\x80x"), 2915467888u);  // wraps modulo 2^32
    EXPECT_EQ(generate::hash31("\xED\xB0\x80"), 0xDC00u);  // an unpaired "\udc00" as the reader keeps it
    // Checked on its own because tie ranks use mix of a hash, as the seeded-slots case shows.
    EXPECT_EQ(generate::mix(1), 1364076727u);
}

// Adding the per-part values combines hash and power so the sum equals the hash of the joined
// text. Here b counts six code units, so its power is pow31(6).
TEST(GenerateHash, ComposesConcatenations) {
    const std::string a = "0:direct:0:", b = "授業\xF0\x9F\x98\x80-1", c = ":mon:3";
    EXPECT_EQ((generate::hash31_of(a) + generate::hash31_of(b) + generate::hash31_of(c)).hash,
              generate::hash31(a + b + c));
    EXPECT_EQ(generate::hash31_of(b).power, generate::pow31(6));  // 授, 業, two surrogates, "-", "1"
}

// ---- lenient reading ----

TEST(GenerateLenient, ReadsNumbersAsJavaScriptDoes) {
    struct Case {
        const char* json;
        double expected;
    } cases[] = {
        {"3", 3},        {"2.5", 2.5},     {"\" 4 \"", 4},   {"\"\\u3000 7\\n\"", 7},
        {"\"\"", 0},     {"\"  \"", 0},    {"\"1e1\"", 10},  {"\"5.\"", 5},
        {"\".5\"", 0.5}, {"\"0x1A\"", 26}, {"\"0b101\"", 5}, {"\"0o17\"", 15},
        {"\"+3\"", 3},   {"true", 1},      {"false", 0},     {"null", 0},
        {"[4]", 0},      {"{}", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generate::lenient_number(fixture::parsed(c.json)), c.expected) << c.json;
    // Each of these strings gives NaN. They hold digit separators, a minus before a hex prefix, a
    // prefix or exponent with no digits, a lone dot, lowercase infinity or a trailing unit.
    for (const char* nan :
         {"\"abc\"", "\"1_000\"", "\"-0x5\"", "\"0x\"", "\"1e\"", "\".\"", "\"infinity\"", "\"12px\""})
        EXPECT_TRUE(std::isnan(generate::lenient_number(fixture::parsed(nan)))) << nan;
    // Only the capitalised spelling is infinite; "infinity" above is NaN.
    EXPECT_TRUE(std::isinf(generate::lenient_number(fixture::parsed("\"-Infinity\""))));
}

TEST(GenerateLenient, TruthinessAndWholePeriods) {
    // 1e-999 underflows to zero when read, so it is as false as 0 and -0. A string is false only
    // when empty, so "false" and "0" are true, as are [] and {}.
    for (const char* no : {"false", "null", "0", "-0", "0.0", "1e-999", "\"\""}) {
        json::Value v = fixture::parsed(no);
        EXPECT_FALSE(generate::truthy(&v)) << no;
    }
    for (const char* yes : {"true", "1", "-2", "\"false\"", "\"0\"", "[]", "{}"}) {
        json::Value v = fixture::parsed(yes);
        EXPECT_TRUE(generate::truthy(&v)) << yes;
    }
    EXPECT_FALSE(generate::truthy(nullptr));

    // Drops the fraction (5.9 gives 5). -0.5 and NaN give 0, and 1e300 is capped at the int32
    // maximum.
    EXPECT_EQ(generate::whole_periods(5.9), 5);
    EXPECT_EQ(generate::whole_periods(-0.5), 0);
    EXPECT_EQ(generate::whole_periods(std::nan("")), 0);
    EXPECT_EQ(generate::whole_periods(1e300), 2147483647);
}

// Each day goes through the lenient reading. " 2 " gives 2 periods and true 1, while "x", -3 and
// null give none. 1.9 becomes 1, and the unknown key adds nothing. So lesson a, wanting 9, fills
// all four cells.
TEST(GenerateLenient, PeriodsPerDayOfAnyShapeBuildTheGrid) {
    StoreText store;
    store.periods = R"({"mon":" 2 ","tue":true,"wed":"x","thu":-3,"fri":1.9,"sat":null,"extra":9})";
    store.lessons = {Lesson{.id = "a", .weekly = "9"}};
    std::vector<Cell> cells = fixture::cells_of(run(store, 1));
    // The period is appended as one character, which orders correctly only while periods are
    // single digits.
    std::sort(cells.begin(), cells.end(), [](const Cell& x, const Cell& y) {
        return x.day + char('0' + x.period) < y.day + char('0' + y.period);
    });
    EXPECT_EQ(cells, (std::vector<Cell>{{"a", "fri", 1}, {"a", "mon", 1}, {"a", "mon", 2}, {"a", "tue", 1}}));
}

// ---- answers fixed by the method ----

TEST(Generate, EmptyStoreAnswersExactly) {
    // The whole answer is compared byte for byte, fixing key order, and attemptsRun is 1 even with
    // nothing to place.
    EXPECT_EQ(generate::generate_json(StoreText{}.json(), 24),
              R"({"timetable":[],"warnings":[],"requiredPeriods":0,"placedPeriods":0,"unplacedPeriods":0,)"
              R"("attemptsRun":1,"violations":[]})");
}

TEST(Generate, SeededPicksAndRankValuesChooseTheSlots) {
    // One lesson, monday only. Its first period: the three slots rank equal,
    // ties by mix(hash31("0:direct:0:a:mon:{p}")) give 2, 3, 1 and the pick
    // hash31("0:0:a:direct-pick") mod 3 = 2 takes period 1. Its second: period
    // 3 (run 1: 20 + 15) ranks before period 2 (run 2: 40 + 15) and the pick
    // mod 2 = 0 takes it, although the tie values alone put period 2 first.
    for (bool balance : {false, true}) {
        StoreText store;
        store.periods = R"({"mon":3})";
        store.balance = balance;
        store.lessons = {Lesson{.id = "a", .weekly = "2"}};
        EXPECT_EQ(
            generate::generate_json(store.json(), 24),
            R"({"timetable":[{"assignmentId":"a","slot":{"day":"mon","period":1}},)"
            R"({"assignmentId":"a","slot":{"day":"mon","period":3}}],"warnings":[],"requiredPeriods":2,)"
            R"("placedPeriods":2,"unplacedPeriods":0,"attemptsRun":1,"violations":[]})")
            << balance;
    }
}

TEST(Generate, StaticOrderDecidesWhoGetsTheOnlySlot) {
    // Two lessons of one class compete for the single period of the week; the
    // one ordered first keeps it, the other is reported unplaced.
    struct Case {
        // first should win the slot and second lose it. others adds lessons that only change the
        // ranking keys.
        const char* name;
        Lesson first, second;
        std::string teachers = R"([{"id":"t1"},{"id":"t2"},{"id":"t3"}])";
        std::vector<Lesson> others;
    } cases[] = {
        {"more fixed slots",
         {.id = "y", .weekly = "2", .fixed = R"([{"day":"sat","period":1}])"},
         {.id = "x", .teachers = {"t2"}}},
        {"more classes", {.id = "y", .classes = {"c1", "c2"}}, {.id = "x", .teachers = {"t2"}}},
        {"avoids same day", {.id = "y", .extra = R"(,"avoidSameDay":true)"}, {.id = "x", .teachers = {"t2"}}},
        {"higher peak load",
         {.id = "y"},
         {.id = "x", .teachers = {"t2"}},
         R"([{"id":"t1"},{"id":"t2"}])",
         {Lesson{.id = "other", .classes = {"c9"}, .room = "r9", .weekly = "3"}}},
        {"more teachers", {.id = "y", .teachers = {"t1", "t3"}}, {.id = "x", .teachers = {"t2"}}},
        // All keys equal: hash31("0:x") = 48046 < hash31("0:y") = 48047.
        {"hash of the id", {.id = "x", .teachers = {"t2"}}, {.id = "y"}},
    };
    for (const Case& c : cases) {
        StoreText store;
        store.periods = R"({"mon":1})";
        store.teachers = c.teachers;
        store.rooms = R"([{"id":"r1"},{"id":"r9"}])";
        // second is listed before first, so the winner comes from the static order and not from
        // input order.
        store.lessons = {c.second, c.first};
        for (const Lesson& o : c.others) store.lessons.push_back(o);
        // One attempt, so the first pass alone decides.
        json::Value answer = run(store, 1);
        std::vector<Cell> cells = fixture::cells_of(answer);
        EXPECT_EQ(periods_of(cells, c.first.id, "mon"), std::vector<std::int64_t>{1}) << c.name;
        EXPECT_TRUE(periods_of(cells, c.second.id, "mon").empty()) << c.name;
        EXPECT_NE(std::find(warnings(answer).begin(), warnings(answer).end(),
                            "未配置の授業があります: " + c.second.id + " (1コマ)"),
                  warnings(answer).end())
            << c.name;
    }
}

TEST(Generate, RepairMovesABlockerToMakeRoom) {
    // "b" goes first (two teachers) and its seeded pick is period 2, the only
    // period in which "a"'s teacher can teach: "a" is placed there by moving
    // "b" to period 1.
    StoreText store;
    store.periods = R"({"mon":2})";
    store.teachers = R"([{"id":"t1","unavailableSlots":[{"day":"mon","period":1}]},{"id":"t2"},{"id":"t3"}])";
    store.lessons = {Lesson{.id = "b", .teachers = {"t2", "t3"}}};
    // Confirms that b alone lands at period 2, so period 1 in the next run shows b was moved.
    ASSERT_EQ(fixture::cells_of(run(store, 1)), (std::vector<Cell>{{"b", "mon", 2}})) << "b alone";

    store.lessons.push_back(Lesson{.id = "a"});
    json::Value answer = run(store, 1);
    // The timetable is ordered by slot, so b at period 1 comes first.
    EXPECT_EQ(fixture::cells_of(answer), (std::vector<Cell>{{"b", "mon", 1}, {"a", "mon", 2}}));
    EXPECT_TRUE(warnings(answer).empty());
}

// b is fixed at mon 1 and t1 cannot teach at mon 2, so a has no free slot. No attempt is complete,
// so all 3 run and the summary warning precedes the per-lesson one.
TEST(Generate, FixedBlockersAreNeverMoved) {
    StoreText store;
    store.periods = R"({"mon":2})";
    store.teachers = R"([{"id":"t1","unavailableSlots":[{"day":"mon","period":2}]},{"id":"t2"}])";
    store.lessons = {Lesson{.id = "b", .teachers = {"t2"}, .fixed = R"([{"day":"mon","period":1}])"},
                     Lesson{.id = "a"}};
    json::Value answer = run(store, 3);
    EXPECT_EQ(fixture::cells_of(answer), (std::vector<Cell>{{"b", "mon", 1}}));
    EXPECT_EQ(fixture::int_of(answer, "attemptsRun"), 3);
    EXPECT_EQ(warnings(answer),
              (std::vector<std::string>{
                  "全2コマの配置に向けて3パターンを試行しましたが、1コマを配置できませんでした。",
                  "未配置の授業があります: a (1コマ)"}));
}

TEST(Generate, ConsecutiveLimitKeepsOwnPeriodsApart) {
    StoreText store;
    store.periods = R"({"mon":6})";
    // A null limit is accepted, the same as giving no limit.
    store.teachers = R"([{"id":"t1","maxConsecutiveLessons":2},{"id":"t2","maxConsecutiveLessons":null}])";
    store.lessons = {Lesson{.id = "a", .teachers = {"t1", "t2"}, .weekly = "4"},
                     Lesson{.id = "b", .classes = {"c2"}, .teachers = {"t2"}, .room = "r2", .weekly = "3"}};
    store.rooms = R"([{"id":"r1"},{"id":"r2"}])";
    json::Value answer = run(store, 4);
    std::vector<std::int64_t> a = periods_of(fixture::cells_of(answer), "a", "mon");
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<std::int64_t>{1, 3, 5})) << "4 periods never fit 6 slots without two adjacent";
    // a loses one of its four periods and b places all three.
    EXPECT_EQ(fixture::int_of(answer, "unplacedPeriods"), 1 + 0);
    EXPECT_TRUE(answer.find("violations")->items.empty());

    // A limit of 1 (or less) places nothing.
    store.teachers = R"([{"id":"t1","maxConsecutiveLessons":1}])";
    store.lessons = {Lesson{.id = "a"}};
    answer = run(store, 1);
    EXPECT_EQ(fixture::int_of(answer, "placedPeriods"), 0);
    // The per-lesson unplaced warning is last, after the summary.
    EXPECT_EQ(warnings(answer).back(), "未配置の授業があります: a (1コマ)");
}

TEST(Generate, AvoidSameDayKeepsSubjectsOfAClassOnDifferentDays) {
    StoreText store;
    store.periods = R"({"mon":3,"tue":3})";
    store.teachers = R"([{"id":"t1"},{"id":"t2"},{"id":"t3"}])";
    const std::string avoid = R"(,"avoidSameDay":true)";
    // All three lessons use class c1, so its six demanded periods match the six slots, but only a
    // and b carry the flag.
    store.lessons = {Lesson{.id = "a", .weekly = "2", .extra = avoid},
                     Lesson{.id = "b", .teachers = {"t2"}, .room = "r2", .weekly = "2", .extra = avoid},
                     Lesson{.id = "c", .teachers = {"t3"}, .room = "r3", .weekly = "2"}};
    store.rooms = R"([{"id":"r1"},{"id":"r2"},{"id":"r3"}])";
    json::Value answer = run(store, 1);
    std::map<std::string, std::multiset<std::string>> days;
    for (const Cell& c : fixture::cells_of(answer)) days[c.id].insert(c.day);
    // a and b would need 4 days between them in a 2-day week: together they
    // get one lesson per day, and c, without the flag, joins their days.
    std::multiset<std::string> flagged = days["a"];
    flagged.insert(days["b"].begin(), days["b"].end());
    EXPECT_EQ(flagged, (std::multiset<std::string>{"mon", "tue"}));
    EXPECT_EQ(days["c"].size(), 2u);
    // a and b together get one period per day, so two of their four periods stay unplaced.
    EXPECT_EQ(fixture::int_of(answer, "unplacedPeriods"), 2);
    EXPECT_TRUE(answer.find("violations")->items.empty());
}

TEST(Generate, FixedSlotsOutsideTheGridAndBeyondTheWeeklyCount) {
    StoreText store;
    store.periods = R"({"mon":2})";
    store.teachers = R"([{"id":"t1"},{"id":"t2"}])";
    store.lessons = {
        Lesson{.id = "a",
               .weekly = "2",
               .fixed = R"([{"day":"sat","period":1},{"day":"xyz","period":4},{"day":"mon","period":1}])"},
        Lesson{.id = "b", .teachers = {"t2"}, .fixed = R"([{"day":"xyz","period":4}])"}};
    json::Value answer = run(store, 1);
    // Only a's first two fixed slots are placed, as extra slots after the grid
    // in the order met; b, its fixed slot taken by its own class, goes to the grid.
    EXPECT_EQ(fixture::cells_of(answer),
              (std::vector<Cell>{{"b", "mon", 2}, {"a", "sat", 1}, {"a", "xyz", 4}}));
    // The overflow warning names a, and the fixed-slot warning gives b's day and period as
    // written. b gets no unplaced warning because it found a grid slot.
    EXPECT_EQ(warnings(answer), (std::vector<std::string>{"固定スロットが週コマ数を超えています: a",
                                                          "固定授業を配置できませんでした: b xyz4限"}));
}

// Room "" is not among the rooms, so even the fixed period fails. For a grid day the warning
// writes the day in Japanese, unlike xyz above.
TEST(Generate, UnregisteredRoomPlacesNothingNotEvenFixedLessons) {
    StoreText store;
    store.lessons = {Lesson{.id = "a", .room = "", .weekly = "2", .fixed = R"([{"day":"mon","period":1}])"}};
    json::Value answer = run(store, 2);
    EXPECT_EQ(fixture::int_of(answer, "placedPeriods"), 0);
    EXPECT_EQ(warnings(answer),
              (std::vector<std::string>{
                  "全2コマの配置に向けて2パターンを試行しましたが、2コマを配置できませんでした。",
                  "固定授業を配置できませんでした: a 月1限", "未配置の授業があります: a (2コマ)"}));
}

// x is defined three times and y twice. Only the last of each counts (x 1, y 2), so 3 periods are
// required. The warnings name y before x.
TEST(Generate, DuplicateIdsKeepTheLastDefinition) {
    StoreText store;
    store.teachers = R"([{"id":"t1"},{"id":"t2"}])";
    store.lessons = {Lesson{.id = "x", .weekly = "5"}, Lesson{.id = "y", .teachers = {"t2"}, .weekly = "3"},
                     Lesson{.id = "x", .weekly = "4"}, Lesson{.id = "x", .weekly = "1"},
                     Lesson{.id = "y", .teachers = {"t2"}, .weekly = "2"}};
    json::Value answer = run(store);
    std::vector<Cell> cells = fixture::cells_of(answer);
    EXPECT_EQ(fixture::int_of(answer, "requiredPeriods"), 3);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.id == "x"; }), 1);
    EXPECT_EQ(warnings(answer),
              (std::vector<std::string>{"授業IDが重複しています: y（最後の定義だけを使いました）",
                                        "授業IDが重複しています: x（最後の定義だけを使いました）"}));
}

// 0 and -5 both run one attempt. A one-period week cannot hold 2, so the summary reports one
// unplaced period.
TEST(Generate, AttemptsBelowOneCountAsOne) {
    StoreText store;
    store.periods = R"({"mon":1})";
    store.lessons = {Lesson{.id = "a", .weekly = "2"}};
    for (std::int32_t attempts : {0, -5}) {
        json::Value answer = run(store, attempts);
        EXPECT_EQ(fixture::int_of(answer, "attemptsRun"), 1);
        EXPECT_EQ(warnings(answer).front(),
                  "全2コマの配置に向けて1パターンを試行しましたが、1コマを配置できませんでした。");
    }
}

// A school-sized store: 12 classes with 27 of 30 periods each, shared special
// rooms, teachers with several classes, one unavailable period. With 24
// teachers everything fits at once, with 12 after a few attempts, with 10 never.
StoreText school(bool balance, int teacher_count = 24) {
    StoreText store;
    store.balance = balance;
    store.periods = R"({"mon":6,"tue":6,"wed":6,"thu":6,"fri":6,"sat":0,"sun":0})";
    // Each row gives a subject, its weekly count and its avoidSameDay flag. The counts sum to 27
    // per class, so 12 classes need 324 periods, the figure in the summary below.
    const struct {
        const char* subject;
        int weekly;
        bool avoid;
    } rows[] = {{"ja", 4, true}, {"ma", 5, true}, {"en", 5, true},  {"sc", 4, true},
                {"so", 3, true}, {"pe", 3, true}, {"ar", 2, false}, {"hr", 1, false}};
    std::string teachers = "[", rooms = R"([{"id":"gym"},{"id":"lab"})";
    // At least 12 teachers are written because homerooms use t0 to t11. With 10, ordinary lessons
    // still use only t0 to t9 through the modulo. t3 cannot teach at mon 1.
    for (int t = 0; t < std::max(teacher_count, 12); ++t)
        teachers += std::string(t ? "," : "") + R"({"id":"t)" + std::to_string(t) + "\"" +
                    (t == 3 ? R"(,"unavailableSlots":[{"day":"mon","period":1}])" : "") + "}";
    store.teachers = teachers + "]";
    for (int c = 0; c < 12; ++c) {
        const std::string cls = "c" + std::to_string(c);
        rooms += R"(,{"id":"r)" + cls + "\"}";
        for (int r = 0; r < 8; ++r) {
            const std::string subject = rows[r].subject;
            // The teacher is (r * 5 + c) mod teacher_count; with 24 teachers, class c2's ma (r =
            // 1) gets t7.
            Lesson l{.id = cls + "-" + subject,
                     .classes = {cls},
                     .teachers = {"t" + std::to_string((r * 5 + c) % teacher_count)},
                     .room = "r" + cls,
                     .weekly = std::to_string(rows[r].weekly),
                     .subject = subject};
            // pe in the first eight classes shares the gym, and sc in the first six shares the
            // lab; the rest use their class room.
            if (subject == "pe" && c < 8) l.room = "gym";
            if (subject == "sc" && c < 6) l.room = "lab";
            if (rows[r].avoid) l.extra = R"(,"avoidSameDay":true)";
            // Taught by teacher t<c> and fixed at fri 6, so every class's hr sits in the same
            // slot.
            if (subject == "hr") {
                l.teachers = {"t" + std::to_string(c)};  // the homeroom teacher
                l.fixed = R"([{"day":"fri","period":6}])";
            }
            store.lessons.push_back(l);
        }
    }
    store.rooms = rooms + "]";
    return store;
}

TEST(Generate, SchoolSizedStoresAreSoundAndDeterministic) {
    // Covers 24 teachers with and without balancing, 12 with it, and 10 both ways.
    for (auto [balance, teachers] : {std::pair{false, 24}, {true, 24}, {true, 12}, {false, 10}, {true, 10}}) {
        SCOPED_TRACE(testing::Message() << "balance " << balance << ", teachers " << teachers);
        const std::string text = school(balance, teachers).json();
        const std::string first = generate::generate_json(text, 24);
        // A second run on the same text must give identical output.
        EXPECT_EQ(generate::generate_json(text, 24), first);
        json::Value answer = fixture::parsed(first);
        // On failure, prints the answer from its violations key onward.
        EXPECT_TRUE(answer.find("violations")->items.empty()) << first.substr(first.find("\"violations\""));
        const std::int64_t unplaced = fixture::int_of(answer, "unplacedPeriods");
        EXPECT_EQ(fixture::int_of(answer, "placedPeriods") + unplaced,
                  fixture::int_of(answer, "requiredPeriods"));
        // Attempts stop at the first complete timetable; the summary comes first when none was.
        const std::vector<std::string> w = warnings(answer);
        if (unplaced == 0) {
            EXPECT_LT(fixture::int_of(answer, "attemptsRun"), 24);
            EXPECT_TRUE(w.empty());
        } else {
            EXPECT_EQ(fixture::int_of(answer, "attemptsRun"), 24);
            EXPECT_EQ(w.front(), "全324コマの配置に向けて24パターンを試行しましたが、" +
                                     std::to_string(unplaced) + "コマを配置できませんでした。");
        }
        std::vector<Cell> cells = fixture::cells_of(answer);
        EXPECT_EQ(static_cast<std::int64_t>(cells.size()), fixture::int_of(answer, "placedPeriods"));
        // Ordered by slot (week order, then period); fixed lessons where they were fixed.
        std::vector<std::string> week = {"mon", "tue", "wed", "thu", "fri"};
        // Days compare by their position in the weekday list and then by period. sat and sun have
        // no periods, so no cell uses them.
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [&](const Cell& x, const Cell& y) {
            auto dx = std::find(week.begin(), week.end(), x.day),
                 dy = std::find(week.begin(), week.end(), y.day);
            return dx != dy ? dx < dy : x.period < y.period;
        }));
        for (const Cell& c : cells) {
            // Every homeroom must be at its fixed slot, fri 6.
            if (c.id.ends_with("-hr")) {
                EXPECT_EQ(c, (Cell{c.id, "fri", 6}));
            }
        }
    }
}

TEST(Generate, BalancingEvensOutTeachersDays) {
    // Each teacher's lessons per day, largest minus smallest, summed over teachers.
    auto spread = [](const StoreText& store) {
        std::map<std::string, std::string> teacher_of;
        for (const Lesson& l : store.lessons) teacher_of[l.id] = l.teachers.front();
        std::map<std::string, std::map<std::string, int>> per_day;
        for (const Cell& c : fixture::cells_of(fixture::parsed(generate::generate_json(store.json(), 24))))
            ++per_day[teacher_of[c.id]][c.day];
        int total = 0;
        for (auto& [t, days] : per_day) {
            // lo starts above any daily count. days[d] inserts a zero for a weekday with no
            // lessons, so that day counts as 0.
            int lo = 99, hi = 0;
            for (const char* d : {"mon", "tue", "wed", "thu", "fri"})
                lo = std::min(lo, days[d]), hi = std::max(hi, days[d]);
            total += hi - lo;
        }
        return total;
    };
    // The balanced school must have a smaller total spread than the unbalanced one.
    EXPECT_LT(spread(school(true)), spread(school(false)));
}

// ---- failures ----

TEST(GenerateFailure, UnreadableStoresAnswerTheFailureObject) {
    StoreText ok;
    ok.lessons = {Lesson{.id = "a"}};
    const std::string good = ok.json();
    // Renames the first occurrence of key to "unused", so the member goes missing while the JSON
    // stays valid; for example, "roomId" drops the first lesson's room.
    auto without = [&](std::string_view key) {
        std::string s = good;
        std::size_t at = s.find(key);
        s.replace(at, key.size(), "\"unused\"");
        return s;
    };
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "保存データを読めません: JSON として読めません（1行 1列: 中身が空です）"},
        {"[]", "保存データを読めません: (全体) はオブジェクトでなければなりません"},
        {without("\"roomId\""), "保存データを読めません: assignments[0].roomId がありません"},
        {without("\"generationOptions\""), "保存データを読めません: settings.generationOptions がありません"},
        {without("\"rooms\""), "保存データを読めません: rooms がありません"},
        {std::string(good).replace(good.find("\"fixedSlots\":[]"), 15,
                                   R"("fixedSlots":[{"day":"mon","period":1.5}])"),
         "保存データを読めません: 時限が整数ではありません: 1.5"},
        {std::string(good).replace(good.find("\"fixedSlots\":[]"), 15,
                                   R"("fixedSlots":[{"day":"mon","period":9007199254740992}])"),
         "保存データを読めません: 時限が整数ではありません: 9007199254740992"},
        {std::string(good).replace(good.find("\"fixedSlots\":[]"), 15, R"("fixedSlots":[{"period":1}])"),
         "保存データを読めません: assignments[0].fixedSlots[0].day がありません"},
        {std::string(good).replace(good.find("\"weeklyPeriods\":1"), 17, R"("weeklyPeriods":"1")"),
         "保存データを読めません: assignments[0].weeklyPeriods は数でなければなりません"},
        {std::string(good).replace(good.find("\"mon\":6"), 7, R"("mon":"1e9")"),
         "保存データを読めません: settings.periodsPerDay の時限が多すぎます（1週で合計1024コマまで）"},
    };
    // Every failure answer is exactly the error object with ok false.
    for (const Case& c : cases)
        EXPECT_EQ(generate::generate_json(c.text, 24), R"({"error":")" + c.message + R"(","ok":false})")
            << c.text;
}

// 2.0e0 counts as period 2, and whitespace after the document is allowed.
TEST(GenerateFailure, AcceptsWholeNumbersWrittenAsDecimalsAndTrailingSpace) {
    StoreText store;
    store.lessons = {Lesson{.id = "a", .fixed = R"([{"day":"tue","period":2.0e0}])"}};
    const std::string answer = generate::generate_json(store.json() + " \n\t", 1);
    EXPECT_EQ(fixture::cells_of(fixture::parsed(answer)), (std::vector<Cell>{{"a", "tue", 2}}));
}

TEST(GenerateFailure, AnIdWithALoneSurrogateIsRefused) {
    StoreText store;
    store.lessons = {Lesson{.id = "\\udc00"}};
    EXPECT_EQ(generate::generate_json(store.json(), 1)
                  .rfind(R"({"error":"保存データを読めません: JSON として読めません（)", 0),
              0u);
}

}  // namespace
