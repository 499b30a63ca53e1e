// Why a session stayed unplaced, in words the staff can act on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solve/state.hpp"

namespace solve {

struct ResourceRoom {
    std::string resource_id;
    std::uint32_t free = 0;  // free cells in the final timetable
};

struct Unplaced {
    std::string event_id;
    std::uint32_t session = 0;  // position in the event's sessions
    std::uint32_t length = 0;
    std::uint32_t static_starts = 0;
    std::string reason;
    std::vector<ResourceRoom> tightest;  // at most 5, fewest free cells first
    std::string message;
};

Unplaced explain_unplaced(const State& st, int s);

}  // namespace solve
