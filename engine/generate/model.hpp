// What the generator and the verifier read from a project store; every other
// key of the store is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "json/read.hpp"
#include "json/value.hpp"

namespace generate {

struct TimeSlot {
    std::string day;
    std::int64_t period = 0;  // a safe integer (|period| ≤ 2^53 − 1)
};

// "mon-3".
std::string slot_key(std::string_view day, std::int64_t period);
inline std::string slot_key(const TimeSlot& s) { return slot_key(s.day, s.period); }

// One placed period of one assignment.
struct TimetableCell {
    std::string assignment_id;
    TimeSlot slot;
};

struct Teacher {
    std::string id;
    std::vector<TimeSlot> unavailable_slots;
    double max_consecutive_lessons = 3;  // missing or null: 3
};

struct Assignment {
    std::string id;
    std::vector<std::string> class_ids;
    std::string subject_id;
    std::vector<std::string> teacher_ids;
    std::string room_id;
    std::vector<TimeSlot> fixed_slots;
    double weekly_periods = 0;  // as written (2.5 stays 2.5); missing or null: 0
    bool avoid_same_day = false;
};

struct Store {
    std::array<std::int32_t, 7> periods_per_day{};  // per day key, in week order
    bool balance_weekly_load = false;
    std::vector<Teacher> teachers;
    std::vector<std::string> room_ids;  // the registered rooms
    std::vector<Assignment> assignments;
};

// Teachers by id; of two teachers with one id the later counts.
using TeachersById = std::map<std::string, const Teacher*>;
TeachersById teachers_by_id(const std::vector<Teacher>& teachers);

// The back-to-back limit of a lesson: the smallest maxConsecutiveLessons among
// its teacher ids, where an unknown id or a teacher without a value counts 3;
// 3 without teachers.
double consecutive_limit(const std::vector<std::string>& teacher_ids, const TeachersById& teachers);

// Reads a project store found at `path` ("" for the whole request).
bool read_store(const json::Value& v, std::string_view path, json::Fault& fault, Store& out);

bool read_time_slot(const json::Value& v, std::string_view path, json::Fault& fault, TimeSlot& out);

// The periods the generator places for a weekly value (and the periods of a
// day): rounded down, NaN and negative as 0, and no more than 2,147,483,647,
// so that every sum stays an exact integer here and in the interface's twin.
std::int32_t whole_periods(double weekly);

}  // namespace generate
