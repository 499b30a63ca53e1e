// The compiled problem: everything numbered, every reference resolved, every
// set of cells a 128-bit mask. The search never looks at identifiers again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solve/mask.hpp"
#include "solve/model.hpp"

namespace solve {

constexpr int none = -1;

enum class Kind : std::uint8_t { Teacher, Class, Room };

struct PullSource {
    int resource = none;
    std::vector<std::uint8_t> allowed;  // per event: the source may leave that event's lessons
};

struct Pull {
    int event = none;
    std::vector<PullSource> sources;  // input order
};

// A fixed placement whose position does not fit; kept for the precheck.
struct BadFixed {
    int session = none;
    int day = none;
    std::uint32_t period = 0;
};

struct Instance {
    std::optional<std::uint32_t> lunch_after;
    std::int64_t total_periods = 0;
    std::uint64_t avoid_rules = 0, prefer_rules = 0, unordered_rules = 0;
    Weights weights;

    std::vector<std::string> day_ids;
    std::vector<int> day_first_cell, day_length;
    std::vector<Mask> day_cells;
    std::vector<int> cell_day, cell_period;  // period counted from 1

    std::vector<std::string> resource_ids;
    std::vector<Kind> resource_kinds;
    std::vector<int> resource_group;  // group index or none
    std::vector<Mask> resource_availability;
    std::vector<int> resource_available_days;
    std::vector<std::string> group_names;

    std::vector<std::string> event_ids;
    std::vector<std::vector<int>> event_resources;  // duplicates removed, input order
    std::vector<int> event_subject;                 // subject-key index
    int subject_count = 0;                          // distinct subject keys
    std::vector<std::uint8_t> event_allows_same_day;
    std::vector<std::vector<int>> event_sessions;

    std::vector<int> session_event, session_ordinal, session_length;
    std::vector<int> fixed_start, proposed_start;  // cell or none

    // Per length L (0 … min(longest session, 128) + 1): cells where a session
    // of length L may start without running past its day or the week.
    std::vector<Mask> start_table;
    std::vector<BadFixed> bad_fixed;

    std::vector<std::uint64_t> first_rules, second_rules;  // per event
    std::vector<Pull> pulls;
    std::vector<int> event_pull;                   // per event: pull index or none
    std::vector<std::vector<int>> blocking_pulls;  // per event: pulls it would break

    int cell_count = 0;
    std::uint32_t max_consecutive = 4;
    int rule_count = 0;

    int session_count() const { return static_cast<int>(session_event.size()); }
    bool has_pullouts() const { return !pulls.empty(); }
    // Start-table entry for length L (empty beyond the table).
    Mask starts_for(int length) const {
        return length < static_cast<int>(start_table.size()) ? start_table[length] : Mask(0);
    }
};

}  // namespace solve
