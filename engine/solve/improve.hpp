// Late-acceptance hill climbing over the finished construction: each
// iteration tries one random move (Kempe swap, ejection chain, displace and
// settle, or pull-out placement) and keeps it when the cost is no worse than
// now or than it was a history length ago.
#pragma once

#include <cstdint>

#include "solve/eject.hpp"
#include "solve/rng.hpp"
#include "solve/state.hpp"

namespace solve {

struct ImproveStats {
    std::uint64_t steps = 0;
    std::uint64_t feasible_moves = 0;
    std::uint64_t accepted = 0;
    std::uint64_t improved = 0;
    std::int64_t start_cost = 0;
    std::int64_t end_cost = 0;
    std::uint64_t history_length = 0;
};

// 0 means automatic: a two-thousandth of the steps, within 20 … 300.
std::uint64_t history_length_for(std::uint64_t improve_steps, std::uint64_t history_length);

// Runs exactly `improve_steps` iterations (the caller decides whether to run
// at all) and leaves the best timetable found, committed.
ImproveStats improve(State& st, Rng& rng, std::uint64_t improve_steps, std::uint64_t history_length,
                     Marks& marks);

}  // namespace solve
