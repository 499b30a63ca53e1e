// The solver's problem: days, resources, events, placements and options, as
// read from and written to JSON ("timetable-problem", version 1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/read.hpp"
#include "json/value.hpp"
#include "json/write.hpp"

namespace solve {

struct Day {
    std::string id;
    std::uint32_t periods = 0;
};

struct Slot {
    std::string day;
    std::uint32_t period = 0;
};

struct Resource {
    std::string id;
    std::string kind;                  // "teacher", "class" or "room"
    std::optional<std::string> group;  // teachers' department, balanced over the days
    std::vector<Slot> unavailable;
};

struct Event {
    std::string id;
    std::optional<std::string> label;
    std::optional<std::string> subject;
    std::vector<std::string> resources;
    std::vector<std::uint32_t> sessions;  // length of each session in periods
    bool allow_same_day = false;
    std::vector<std::string> members;  // project lessons merged into this event
};

struct Placement {
    std::string event_id;
    std::uint32_t session = 0;
    std::string day;
    std::uint32_t period = 0;
    bool fixed = false;
};

struct AdjacencyRule {
    std::string kind;  // "avoid" or "prefer"
    std::vector<std::string> first;
    std::vector<std::string> second;
    bool ordered = false;
};

struct PulloutSource {
    std::string resource;
    std::vector<std::string> allowed;
};

struct Pullout {
    std::string event;
    std::vector<PulloutSource> sources;
};

struct Weights {
    std::int64_t unplaced = 100000;
    std::int64_t same_day = 200;
    std::int64_t class_hole = 300;
    std::int64_t teacher_day_balance = 4;
    std::int64_t teacher_consecutive = 30;
    std::int64_t teacher_gap = 0;
    std::int64_t group_day_balance = 2;
    std::int64_t edge_period = 5;
    std::int64_t across_lunch = 50;
    std::int64_t moved = 0;
    std::int64_t adjacent_avoid = 200;
    std::int64_t adjacent_prefer = 30;
};

struct Options {
    std::uint64_t seed = 1;
    std::uint64_t construct_steps = 20000;
    std::uint64_t improve_steps = 200000;
    std::uint32_t history_length = 0;  // 0: improve_steps / 2000, within 20 … 300
    bool keep_placements = true;
    std::optional<std::vector<std::string>> movable_events;
    std::uint32_t max_consecutive = 4;
    std::optional<std::uint32_t> lunch_after;
    std::optional<std::vector<std::string>> balance_groups;
    std::vector<AdjacencyRule> adjacency;
    std::vector<Pullout> pullouts;
    Weights weights;
};

struct Problem {
    std::string format = "timetable-problem";
    std::int64_t version = 1;
    std::string name;
    std::vector<Day> days;
    std::vector<Resource> resources;
    std::vector<Event> events;
    std::vector<Placement> placements;
    Options options;
    std::vector<std::string> notes;
};

// Reads a Problem from a parsed value; on failure `fault` says what and where.
bool read_problem(const json::Value& v, json::Fault& fault, Problem& out);

// Parses and reads request bytes; on failure `error` holds the description
// that follows an operation's prefix.
bool parse_problem(std::string_view text, Problem& out, std::string& error);

// Writes the problem as the conversions do: declared key order, optional keys
// only when the rules of each record say so.
void write_problem(json::Writer& w, const Problem& p);
void write_placement(json::Writer& w, const Placement& p);
std::string problem_json(const Problem& p);

}  // namespace solve
