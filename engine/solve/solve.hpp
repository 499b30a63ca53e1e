// The solve operation: compile, precheck, construct, repair, improve, answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/write.hpp"
#include "solve/check.hpp"
#include "solve/construct.hpp"
#include "solve/explain.hpp"
#include "solve/improve.hpp"
#include "solve/instance.hpp"
#include "solve/model.hpp"
#include "solve/precheck.hpp"
#include "solve/score.hpp"

namespace solve {

struct SolveStats {
    ConstructStats construct;
    ImproveStats improve;
    std::uint64_t dropped_placements = 0;
};

struct SolveAnswer {
    bool ok = false;
    std::vector<std::string> errors;
    std::vector<Issue> precheck;
    std::vector<Placement> placements;  // in session order
    std::vector<Unplaced> unplaced;     // in session order
    std::int64_t required_periods = 0;
    std::int64_t placed_periods = 0;
    std::int64_t unplaced_periods = 0;
    std::optional<ScoreTotals> score;  // only after a search
    std::vector<Violation> violations;
    std::optional<SolveStats> stats;  // only after a search
    Instance instance;                // the compiled problem, which the score report is written against
};

SolveAnswer solve(const Problem& problem);

void write_solve_answer(json::Writer& w, const SolveAnswer& answer);

// tt_solve
std::string solve_json(std::string_view text);

}  // namespace solve
