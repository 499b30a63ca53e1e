// The assignment-based timetable generator: seeded attempts, the best kept,
// its result checked by the verifier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generate/model.hpp"
#include "generate/verify.hpp"

namespace generate {

struct Output {
    std::vector<TimetableCell> timetable;  // by slot number, then assignment order
    std::vector<std::string> warnings;
    std::int64_t required_periods = 0;
    std::int64_t placed_periods = 0;
    std::int64_t unplaced_periods = 0;
    std::int32_t attempts_run = 0;
    std::vector<Violation> violations;
};

// Attempts below 1 count as 1.
Output generate(const Store& store, std::int32_t attempts);

// tt_generate: a project store → the Output as JSON.
std::string generate_json(std::string_view store_text, std::int32_t attempts);

}  // namespace generate
