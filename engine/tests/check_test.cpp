/*
 * Tests check, which compares a list of placements with a Problem and returns Violation records,
 * and write_violations, which serializes those records. Small problems are built with the at and
 * event helpers and the school and with_pullout fixtures. expect_violations compares the findings
 * field by field and in order, so each test fixes both what is reported and the order it comes in.
 * The cases cover unknown references, duplicates, out-of-range slots, unavailability, overlaps,
 * fixed reference placements, pull-out coverage and key order in the JSON output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve/check.hpp"

namespace solve {
namespace {

// fixed marks a placement as one the reference placements require to stay where it is.
Placement at(std::string event, std::uint32_t session, std::string day, std::uint32_t period,
             bool fixed = false) {
    return Placement{std::move(event), session, std::move(day), period, fixed};
}

Event event(std::string id, std::vector<std::string> resources, std::vector<std::uint32_t> sessions) {
    Event e;
    e.id = std::move(id);
    e.resources = std::move(resources);
    e.sessions = std::move(sessions);
    return e;
}

// Two days of four periods; teacher t1 cannot teach on mon 2; a class, a room.
// "math" has two one-period sessions, "lab" one two-period session.
Problem school() {
    Problem p;
    p.days = {{"mon", 4}, {"tue", 4}};
    p.resources = {{"t1", "teacher", std::nullopt, {{"mon", 2}}},
                   {"c1", "class", std::nullopt, {}},
                   {"r1", "room", std::nullopt, {}},
                   {"t2", "teacher", std::nullopt, {}}};
    // ghost names the missing resource "nobody" twice, and the expected findings still show one
    // report per covered period. art lists t2 twice, and no overlap with itself is expected.
    p.events = {event("math", {"t1", "c1"}, {1, 1}), event("lab", {"t2", "c1", "r1"}, {2}),
                event("ghost", {"c1", "nobody", "nobody"}, {2}), event("art", {"t2", "t2"}, {1})};
    return p;
}

struct Expected {
    std::string kind;
    std::string event_id;
    std::uint32_t session;
    std::optional<std::string> resource_id;
    std::string day;
    std::uint32_t period;
    std::string message;
};

void expect_violations(const std::vector<Violation>& got, const std::vector<Expected>& want) {
    // ASSERT_EQ stops the test before indexing when the counts differ.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].event_id, want[i].event_id);
        EXPECT_EQ(got[i].session, want[i].session);
        EXPECT_EQ(got[i].resource_id, want[i].resource_id);
        EXPECT_EQ(got[i].day, want[i].day);
        EXPECT_EQ(got[i].period, want[i].period);
        EXPECT_EQ(got[i].message, want[i].message);
    }
}

struct Case {
    const char* name;
    std::vector<Placement> placements;
    std::vector<Expected> want;
};

// In the unavailable-then-overlap case, both unavailable findings for t1 come before the overlaps,
// and the overlaps are charged to the later session, math 1, once for t1 and once for c1.
TEST(Check, PlacementFindings) {
    // In the duplicate case, each later copy of math 0 is reported and no overlap arises between
    // the copies at mon 1. lab is two periods long, so starting at tue 4 on a four-period day
    // would need period 5, which makes it outOfRange. Period 0 is out of range as well.
    const std::vector<Case> cases = {
        {"sound timetable", {at("math", 0, "mon", 1), at("math", 1, "tue", 1), at("lab", 0, "mon", 3)}, {}},
        {"unknown event",
         {at("nope", 0, "mon", 1)},
         {{"unknownReference", "nope", 0, std::nullopt, "mon", 1, "存在しない出来事: nope"}}},
        {"unknown session",
         {at("math", 2, "mon", 1)},
         {{"unknownReference", "math", 2, std::nullopt, "mon", 1, "存在しない回: math の 2 番目"}}},
        {"unknown day",
         {at("math", 0, "sun", 1)},
         {{"unknownReference", "math", 0, std::nullopt, "sun", 1, "存在しない曜日: sun"}}},
        {"session placed twice is reported once and occupies nothing",
         {at("math", 0, "mon", 1), at("math", 0, "mon", 1), at("math", 0, "tue", 1)},
         {{"duplicateSession", "math", 0, std::nullopt, "mon", 1,
           "同じ回が2回置かれています: math の 0 番目"},
          {"duplicateSession", "math", 0, std::nullopt, "tue", 1,
           "同じ回が2回置かれています: math の 0 番目"}}},
        {"period 0",
         {at("math", 0, "mon", 0)},
         {{"outOfRange", "math", 0, std::nullopt, "mon", 0,
           "時限の枠に収まりません: math（mon 0限から1コマ、その日は4限まで）"}}},
        {"runs past the day",
         {at("lab", 0, "tue", 4)},
         {{"outOfRange", "lab", 0, std::nullopt, "tue", 4,
           "時限の枠に収まりません: lab（tue 4限から2コマ、その日は4限まで）"}}},
        {"unknown resource once per covered period",
         {at("ghost", 0, "tue", 1)},
         {{"unknownReference", "ghost", 0, "nobody", "tue", 1, "存在しない資源: nobody"},
          {"unknownReference", "ghost", 0, "nobody", "tue", 2, "存在しない資源: nobody"}}},
        {"unavailable then overlap in one slot",
         {at("math", 0, "mon", 2), at("math", 1, "mon", 2)},
         {{"unavailable", "math", 0, "t1", "mon", 2, "使えないコマに置かれています: t1（mon 2限）math"},
          {"unavailable", "math", 1, "t1", "mon", 2, "使えないコマに置かれています: t1（mon 2限）math"},
          {"overlap", "math", 1, "t1", "mon", 2, "資源が重なっています: t1（mon 2限）math と math"},
          {"overlap", "math", 1, "c1", "mon", 2, "資源が重なっています: c1（mon 2限）math と math"}}},
        {"first occupant stays on record",
         {at("art", 0, "mon", 2), at("math", 0, "mon", 2), at("lab", 0, "mon", 1)},
         {{"unavailable", "math", 0, "t1", "mon", 2, "使えないコマに置かれています: t1（mon 2限）math"},
          {"overlap", "lab", 0, "t2", "mon", 2, "資源が重なっています: t2（mon 2限）art と lab"},
          {"overlap", "lab", 0, "c1", "mon", 2, "資源が重なっています: c1（mon 2限）math と lab"}}},
        {"two sessions of one event in one slot",
         {at("math", 0, "tue", 3), at("math", 1, "tue", 3)},
         {{"overlap", "math", 1, "t1", "tue", 3, "資源が重なっています: t1（tue 3限）math と math"},
          {"overlap", "math", 1, "c1", "tue", 3, "資源が重なっています: c1（tue 3限）math と math"}}},
    };
    // In the first-occupant case, lab at mon 1 spans mon 1 and mon 2, so it clashes there with art
    // on t2 and with math on c1. Each message names whichever session took the cell first.
    const Problem p = school();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_violations(check(p, c.placements), c.want);
    }
}

TEST(Check, FixedReferencePlacements) {
    Problem p = school();
    p.placements = {at("math", 0, "mon", 1, true), at("math", 1, "tue", 2), at("lab", 0, "mon", 3)};

    // The problem's own placements keep themselves.
    EXPECT_TRUE(check(p, p.placements).empty());

    // A fixed one left out, or moved, is reported with the reference position.
    const Expected moved{"fixedMoved",
                         "math",
                         0,
                         std::nullopt,
                         "mon",
                         1,
                         "固定の配置が動いています: math の 0 番目（mon 1限）"};
    // Leaving the fixed math 0 out and moving it to mon 3 give the same finding, reported at the
    // reference slot mon 1.
    expect_violations(check(p, {at("math", 1, "tue", 2)}), {moved});
    expect_violations(check(p, {at("math", 0, "mon", 3)}), {moved});

    // Non-fixed moves count only when movableEvents leaves the event out.
    expect_violations(check(p, {at("math", 0, "mon", 1), at("lab", 0, "tue", 1)}), {});
    // With no movableEvents, the missing math 1 and the moved lab go unreported. Listing only math
    // makes lab's reference slot binding, so moving lab to tue 1 is reported at mon 3.
    p.options.movable_events = std::vector<std::string>{"math"};
    expect_violations(check(p, {at("math", 0, "mon", 1), at("lab", 0, "tue", 1)}),
                      {{"fixedMoved", "lab", 0, std::nullopt, "mon", 3,
                        "固定の配置が動いています: lab の 0 番目（mon 3限）"}});
    p.options.movable_events = std::vector<std::string>{};
    // An empty list makes every event's reference placement binding, so the absence of math 1 from
    // tue 2 is the one finding.
    EXPECT_EQ(check(p, {at("math", 0, "mon", 1), at("lab", 0, "mon", 3)}).size(), 1u);  // math 1 missing
}

TEST(Check, DuplicateWithFixedSecondIsMoved) {
    Problem p = school();
    // The first placement, at tue 1, is the one kept. The fixed copy at mon 1 is reported as a
    // duplicate, and because it is not kept it is also reported as moved.
    p.placements = {at("math", 0, "tue", 1), at("math", 0, "mon", 1, true)};
    expect_violations(check(p, p.placements), {{"duplicateSession", "math", 0, std::nullopt, "mon", 1,
                                                "同じ回が2回置かれています: math の 0 番目"},
                                               {"fixedMoved", "math", 0, std::nullopt, "mon", 1,
                                                "固定の配置が動いています: math の 0 番目（mon 1限）"}});
}

// A pull-out "extra" takes students of class c1 out of "eng" lessons only.
Problem with_pullout() {
    Problem p;
    p.days = {{"mon", 3}};
    p.resources = {{"c1", "class", std::nullopt, {}},
                   {"c2", "class", std::nullopt, {}},
                   {"t9", "teacher", std::nullopt, {}}};
    p.events = {event("eng", {"c1"}, {1, 1}), event("pe", {"c1", "c2"}, {1}), event("extra", {"t9"}, {2})};
    // Class c1 may leave only eng for the two-period extra on a three-period day.
    p.options.pullouts = {{"extra", {{"c1", {"eng"}}}}};
    return p;
}

TEST(Check, PulloutCoverage) {
    const Problem p = with_pullout();
    // eng 0 and eng 1 cover both periods of extra, so nothing is reported.
    expect_violations(check(p, {at("eng", 0, "mon", 1), at("eng", 1, "mon", 2), at("extra", 0, "mon", 1)}),
                      {});

    // At mon 1, c1 has pe, which is not in the allowed list, so the message names pe. At mon 2, c1
    // has no lesson at all, which gives a separate kind of message.
    expect_violations(check(p, {at("eng", 0, "mon", 1), at("pe", 0, "mon", 1), at("extra", 0, "mon", 1)}),
                      {{"overlap", "pe", 0, "c1", "mon", 1, "資源が重なっています: c1（mon 1限）eng と pe"},
                       {"pulloutUncovered", "extra", 0, "c1", "mon", 1,
                        "取り出し extra のコマ（mon 1限）で、c1 は抜けてよい授業ではありません（pe）"},
                       {"pulloutUncovered", "extra", 0, "c1", "mon", 2,
                        "取り出し extra のコマ（mon 2限）で、c1 は授業がありません"}});

    // Duplicates stay in the lesson table and are named once per placement.
    expect_violations(
        check(p, {at("pe", 0, "mon", 2), at("pe", 0, "mon", 2), at("eng", 0, "mon", 3),
                  at("extra", 0, "mon", 2)}),
        {{"duplicateSession", "pe", 0, std::nullopt, "mon", 2, "同じ回が2回置かれています: pe の 0 番目"},
         {"pulloutUncovered", "extra", 0, "c1", "mon", 2,
          "取り出し extra のコマ（mon 2限）で、c1 は抜けてよい授業ではありません（pe、pe）"}});

    // A pull-out placement outside its day is not judged for coverage.
    EXPECT_EQ(check(p, {at("extra", 0, "mon", 3)}).size(), 1u);
}

TEST(Check, PulloutWithEmptyAllowedListBlocksEveryLesson) {
    Problem p = with_pullout();
    // With an empty allowed list even eng becomes disallowed, giving one finding for each of the
    // two periods.
    p.options.pullouts[0].sources[0].allowed.clear();
    auto v = check(p, {at("eng", 0, "mon", 1), at("eng", 1, "mon", 2), at("extra", 0, "mon", 1)});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].message, "取り出し extra のコマ（mon 1限）で、c1 は抜けてよい授業ではありません（eng）");
}

TEST(Check, WritesViolationsInEitherOrder) {
    std::vector<Violation> v = {
        {"overlap", "a\"b", 1, std::string("c1"), std::string("mon"), 2u, "x"},
        {"fixedMoved", "e", 0, std::nullopt, std::string("tue"), 3u, "y"},
    };
    json::Writer w;
    write_violations(w, v);
    EXPECT_EQ(
        w.take(),
        R"([{"kind":"overlap","eventId":"a\"b","session":1,"resourceId":"c1","day":"mon","period":2,"message":"x"},)"
        R"({"kind":"fixedMoved","eventId":"e","session":0,"day":"tue","period":3,"message":"y"}])");
    json::Writer s;
    // With Ascending the keys come out sorted by name. Without it they follow the order of the
    // Violation fields.
    write_violations(s, v, KeyOrder::Ascending);
    EXPECT_EQ(
        s.take(),
        R"([{"day":"mon","eventId":"a\"b","kind":"overlap","message":"x","period":2,"resourceId":"c1","session":1},)"
        R"({"day":"tue","eventId":"e","kind":"fixedMoved","message":"y","period":3,"session":0}])");
}

}  // namespace
}  // namespace solve
