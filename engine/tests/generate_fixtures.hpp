// Small project stores written as JSON, and readers for the generator's and
// the verifier's answers, shared by the generator and verifier tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "json/parse.hpp"
#include "json/value.hpp"

namespace fixture {

inline std::string quoted_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\"" : "\"") + items[i] + "\"";
    return out + "]";
}

// One assignment; `fixed` and `extra` are JSON text ("[...]" and ",\"key\":value").
struct Lesson {
    std::string id;
    std::vector<std::string> classes{"c1"};
    std::vector<std::string> teachers{"t1"};
    std::string room = "r1";
    // Written into the JSON unquoted, so "2" becomes the number 2 and "9" becomes 9.
    std::string weekly = "1";
    std::string subject = "s1";
    std::string fixed = "[]";
    // Appended right after fixedSlots and before the closing brace, so it must begin with a comma.
    std::string extra;

    // The key order matters: tests find "\"fixedSlots\":[]" or "\"weeklyPeriods\":1" in this text
    // and splice in other values.
    std::string json() const {
        return "{\"id\":\"" + id + "\",\"classIds\":" + quoted_list(classes) + ",\"subjectId\":\"" + subject +
               "\",\"teacherIds\":" + quoted_list(teachers) + ",\"roomId\":\"" + room +
               "\",\"weeklyPeriods\":" + weekly + ",\"fixedSlots\":" + fixed + extra + "}";
    }
};

// The defaults give six periods on each weekday and none at the weekend, with teacher t1 and room
// r1 matching Lesson's defaults.
struct StoreText {
    std::string periods = R"({"mon":6,"tue":6,"wed":6,"thu":6,"fri":6,"sat":0,"sun":0})";
    std::string teachers = R"([{"id":"t1"}])";
    std::string rooms = R"([{"id":"r1"}])";
    std::vector<Lesson> lessons;
    bool balance = false;

    // Lessons are joined with commas into assignments, and balance becomes
    // generationOptions.balanceWeeklyLoad inside settings. No lessons gives "assignments":[].
    std::string json() const {
        std::string a = "[";
        for (std::size_t i = 0; i < lessons.size(); ++i) a += (i ? "," : "") + lessons[i].json();
        return R"({"settings":{"periodsPerDay":)" + periods +
               R"(,"generationOptions":{"balanceWeeklyLoad":)" + (balance ? "true" : "false") +
               R"(}},"teachers":)" + teachers + R"(,"rooms":)" + rooms + R"(,"assignments":)" + a + "]}";
    }
};

// Compared member by member, so whole timetables compare with EXPECT_EQ.
struct Cell {
    std::string id, day;
    std::int64_t period;
    bool operator==(const Cell&) const = default;
};

// Prints a cell as a@mon1, so failure messages show readable cells.
inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << c.id << "@" << c.day << c.period;
}

inline json::Value parsed(std::string_view text) { return json::parse(text).value; }

// Keeps timetable order and reads period by stoll on the value's text. It dereferences each lookup
// directly, so the answer must carry every key.
inline std::vector<Cell> cells_of(const json::Value& answer) {
    std::vector<Cell> out;
    for (const json::Value& c : answer.find("timetable")->items) {
        const json::Value* slot = c.find("slot");
        out.push_back(
            {c.find("assignmentId")->text, slot->find("day")->text, std::stoll(slot->find("period")->text)});
    }
    return out;
}

inline std::vector<std::string> strings_of(const json::Value* list) {
    std::vector<std::string> out;
    for (const json::Value& s : list->items) out.push_back(s.text);
    return out;
}

inline std::int64_t int_of(const json::Value& answer, std::string_view key) {
    return std::stoll(answer.find(key)->text);
}

}  // namespace fixture
