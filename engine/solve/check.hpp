// The independent placement check: every hard rule a list of placements
// breaks, judged from the problem's own ids, days and periods. It shares
// nothing with the search that it judges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "solve/reply.hpp"
#include "solve/model.hpp"

namespace solve {

struct Violation {
    std::string kind;
    std::string event_id;
    std::uint32_t session = 0;
    std::optional<std::string> resource_id;
    std::optional<std::string> day;
    std::optional<std::uint32_t> period;
    std::string message;
};

// Every finding, in the order found: pass 1 over the checked placements,
// then uncovered pull-outs, then fixed reference placements not kept.
std::vector<Violation> check(const Problem& problem, const std::vector<Placement>& placements);

// An array of violation objects; absent optional members are left out.
void write_violations(json::Writer& w, const std::vector<Violation>& violations,
                      KeyOrder order = KeyOrder::Declared);

}  // namespace solve
