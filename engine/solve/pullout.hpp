// Keeping pull-out lessons covered: a pull-out session may only sit where
// every source class is having a lesson its students may leave. These moves
// bring suitable lessons under pull-out cells and place pull-out sessions.
#pragma once

#include <cstdint>

#include "solve/eject.hpp"
#include "solve/state.hpp"

namespace solve {

// What a covering move must strictly lower: the uncovered (cell, source)
// pairs of one prospective pull-out session, or (pull = none) all of them.
struct Objective {
    int pull = none;
    int start = none;
    int length = 0;
};

std::int64_t objective_value(const State& st, const Objective& o);

// Makes source k of pull p covered at cell t by moving one allowed lesson,
// without making anything else worse. Changes stay in the log on success.
bool cover_cell(State& st, int p, int k, int t, const Objective& objective, std::int32_t budget, int depth,
                Marks& marks);

// Places the unplaced pull-out session s at c, covering its cells first.
bool place_pullout(State& st, int s, int c, std::int32_t budget, int depth, Marks& marks);

// Covers the cells of placed pull-out sessions where it can (the only way a
// fixed pull-out session regains coverage). Commits each success.
void repair_pullouts(State& st, Marks& marks);

// Places unplaced pull-out sessions at their most promising starts; returns
// how many were placed.
std::uint64_t place_unplaced_pullouts(State& st, Marks& marks);

}  // namespace solve
