// Where one session of a finished timetable could go instead: every start
// cell, what is in the way there, and for the reachable ones the lesson moves
// and the cost change they bring. Every attempt is rolled back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/read.hpp"
#include "json/value.hpp"
#include "solve/model.hpp"
#include "solve/state.hpp"

namespace solve {

struct MoveRequest {
    Problem problem;  // its placements are the current timetable
    std::string event_id;
    std::uint64_t session = 0;  // position within the event's sessions
    std::uint64_t depth = 2;    // how deep displaced lessons may displace others
};

// Reads the object form, or the array form [problem, eventId, session, depth].
bool read_move_request(const json::Value& v, json::Fault& fault, MoveRequest& out);

// Displacement deeper than this is never tried, whatever the request asks.
constexpr int max_move_depth = 4;

enum class CandidateStatus { Current, Free, Chain, Unavailable, Fixed, Blocked };

// A session standing where the moved session would go.
struct InTheWay {
    int session = none;
    int start = none;            // its current start
    bool fixed = false;          // it has a fixed start
    std::vector<int> resources;  // the moved event's resources it holds there, in event order
};

struct MoveStep {
    int session = none;
    int from = none;  // none: it is unplaced now
    int to = none;
};

struct Candidate {
    int start = none;
    CandidateStatus status = CandidateStatus::Blocked;
    std::vector<InTheWay> conflicts;
    std::vector<int> unavailable_resources;
    std::vector<MoveStep> moves;             // only for free and chain
    std::optional<std::int64_t> cost_delta;  // only for free and chain
};

// One candidate per cell where a session of this length fits into a day, in
// cell order. `st` is left exactly as it was.
std::vector<Candidate> candidates(State& st, int session, int depth);

const char* status_name(CandidateStatus status);

// tt_solve_moves
std::string move_candidates_json(std::string_view request);

}  // namespace solve
