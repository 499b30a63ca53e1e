// Everything the generator's attempts share, computed once per call: the
// week's slots, dense indexes for classes, teachers, rooms and subjects, each
// assignment's facts, the unavailable and fixed matrices and the static order.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "generate/model.hpp"
#include "generate/string_hash.hpp"

namespace generate {

// A dense index per distinct string, in first-seen order.
struct Interner {
    std::vector<std::string> names;
    std::map<std::string, std::int32_t> index;

    std::int32_t get(const std::string& name);
    std::int32_t size() const { return static_cast<std::int32_t>(names.size()); }
};

struct SlotInfo {
    std::string day_key;
    std::int32_t day = 0;  // index in Context::days
    std::int64_t period = 0;
    std::int32_t previous = -1;  // slot of the same day with period − 1, if any
    std::int32_t next = -1;      // … with period + 1
    Hash31 text_hash;            // of "{day}:{period}"
};

struct AssignmentInfo {
    const Assignment* source = nullptr;
    std::vector<std::int32_t> classes;   // distinct, first-seen order
    std::vector<std::int32_t> teachers;  // distinct, first-seen order
    std::int32_t room = 0;
    std::int32_t subject = 0;
    bool room_registered = false;
    bool avoid_same_day = false;
    std::int32_t weekly = 0;
    double consecutive_limit = 3;
    std::vector<std::int32_t> fixed_slots;  // slot of each listed fixed slot
    std::int64_t peak_load = 0;
    std::array<std::int32_t, 7> day_rank{};  // preference per week day, 0 best, −1 not in use
    Hash31 id_hash;
};

struct Context {
    std::vector<Assignment> assignments_source;  // the last definition of each id
    std::vector<std::string> duplicate_ids;      // ids defined more than once

    Interner days;                // the seven day keys first, then other days of fixed slots
    std::vector<SlotInfo> slots;  // grid slots, then extra slots
    std::map<std::string, std::int32_t> slot_by_key;
    std::int32_t grid_slots = 0;
    std::array<std::int32_t, 7> day_first{}, day_periods{};
    std::vector<std::vector<std::int32_t>> day_slots;  // per day index, in slot order
    std::vector<std::int32_t> used_days;               // week days with periods, in week order
    std::int32_t used_divisor = 1;                     // U: days in use, 1 when none

    Interner classes, teachers, rooms, subjects;
    std::vector<AssignmentInfo> assignments;

    std::vector<std::int64_t> teacher_load;
    std::vector<double> teacher_average;
    std::vector<std::vector<std::int32_t>> teacher_assignments;
    std::int64_t required_periods = 0;

    std::vector<std::uint8_t> unavailable;  // [assignment × slot count + slot]
    std::vector<std::uint8_t> fixed;        // [assignment × slot count + slot]

    std::vector<std::int32_t> static_order;

    // The store's teachers in store order, for balancing: teacher index (−1
    // when the teacher teaches nothing) and id.
    std::vector<std::int32_t> balance_teachers;
    std::vector<std::string> balance_teacher_ids;
    bool balance = false;

    std::int32_t slot_count() const { return static_cast<std::int32_t>(slots.size()); }
    std::int32_t assignment_count() const { return static_cast<std::int32_t>(assignments.size()); }
    std::size_t cell(std::int32_t a, std::int32_t s) const {
        return static_cast<std::size_t>(a) * slots.size() + static_cast<std::size_t>(s);
    }
    // Static order: more fixed slots, more classes, avoiding same day, higher
    // peak teacher load, more teachers first. Negative when a goes first.
    int compare_assignments(std::int32_t a, std::int32_t b) const;
};

// The most grid slots a week may hold; beyond it the store is refused.
inline constexpr std::int64_t max_week_slots = 1024;

// The size of a flat table, or a trap when it could not be reserved in the
// WebAssembly build's memory (the same bound holds natively).
std::size_t table_size(std::uint64_t rows, std::uint64_t columns);

Context build_context(const Store& store);

}  // namespace generate
