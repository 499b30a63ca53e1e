// Clashes in a placed timetable read from an exchange file: a teacher,
// class or room booked twice in one slot, a teacher taught in a blocked
// slot, the same lesson entered twice in one slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/model.hpp"

namespace conflicts {

// In the order issues of one slot are listed.
enum class Kind { TeacherConflict, ClassConflict, RoomConflict, TeacherBlocked, DuplicateLesson };

std::string_view kind_name(Kind kind);  // "teacher_conflict", …

struct Issue {
    Kind kind = Kind::TeacherConflict;
    std::string day;
    double period = 0;
    std::optional<std::string> resource_id;  // absent for a duplicate lesson
    std::vector<std::string> lesson_ids;     // in file order
};

// Every clash of an accepted document, ordered by day (as `days` lists
// them), period, kind and resource id.
std::vector<Issue> find_conflicts(const exchange::Document& exchange);

// The ids of the lessons at the given positions, in the given order.
std::vector<std::string> lesson_ids(const exchange::Document& exchange,
                                    const std::vector<std::uint32_t>& lessons);

// The strings without repeats, each kept where it first occurs.
std::vector<std::string> unique(const std::vector<std::string>& strings);

// The answer of tt_conflicts: {"issues":[…],"ok":true}, or the validation
// messages as {"errors":[…],"ok":false}.
std::string conflicts_json(std::string_view text);

}  // namespace conflicts
