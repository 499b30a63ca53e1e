// Turning the project data that the interface keeps into a solver Problem.
// Whatever can be repaired is repaired and explained in the problem's notes.
#pragma once

#include <string>
#include <string_view>

#include "json/value.hpp"
#include "solve/model.hpp"

namespace solve {

struct StoreConversion {
    bool ok = false;
    Problem problem;
    std::string error;  // why there is no problem (Japanese)
};

// `use_timetable`: the current timetable becomes the starting placements.
// Fails only when the period table is missing.
StoreConversion problem_from_store_with(const json::Value& data, bool use_timetable);

// tt_problem_from_store: takes the project data itself, or
// {"store": <project data>, "useTimetable": bool}; answers the Problem or a
// failure object.
std::string problem_from_store_json(std::string_view request);

}  // namespace solve
