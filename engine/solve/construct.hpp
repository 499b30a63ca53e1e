// The first timetable: fixed lessons and still-fitting proposals, then a
// most-constrained-first greedy placement that evicts when it must, then a
// second chance by ejection chains for whatever is left.
#pragma once

#include <cstdint>

#include "solve/eject.hpp"
#include "solve/instance.hpp"
#include "solve/rng.hpp"
#include "solve/state.hpp"

namespace solve {

struct ConstructStats {
    std::uint64_t steps = 0;
    std::uint64_t evictions = 0;
    std::uint64_t pushed = 0;
    std::uint64_t pullouts_placed = 0;
};

struct StartState {
    State state;
    std::uint64_t dropped = 0;  // proposed placements that no longer fit
};

// Fixed sessions where they fit, static cells without them, then (when
// `keep_placements`) the proposed starts that still fit. The log is empty.
StartState initial_state(const Instance& in, bool keep_placements);

void construct(State& st, Rng& rng, std::uint64_t construct_steps, ConstructStats& stats);

void push_remaining(State& st, Marks& marks, ConstructStats& stats);

}  // namespace solve
