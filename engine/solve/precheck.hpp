// Contradictions no search can repair, and lessons that will surely stay
// unplaced, found on the compiled problem before any search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/write.hpp"
#include "solve/instance.hpp"

namespace solve {

struct Issue {
    std::string kind;
    bool fatal = false;
    std::optional<std::string> event_id;
    std::optional<std::uint32_t> session;
    std::optional<std::string> resource_id;
    std::optional<std::int64_t> need;
    std::optional<std::int64_t> have;
    std::optional<std::string> day;
    std::optional<std::uint32_t> period;
    std::string message;
};

std::vector<Issue> precheck(const Instance& in);

void write_issues(json::Writer& w, const std::vector<Issue>& issues);

// tt_solve_precheck
std::string precheck_json(std::string_view text);

}  // namespace solve
