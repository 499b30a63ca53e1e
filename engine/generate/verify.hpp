// The timetable verifier: checks a timetable against the hard rules of its
// project and lists every breach in words the user can read. It shares
// nothing with the generator's search, so it can catch the search's faults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generate/model.hpp"
#include "json/write.hpp"

namespace generate {

struct Violation {
    std::string kind;
    std::string message;
};

// Every breach, in the order found.
std::vector<Violation> verify(const Store& store, const std::vector<TimetableCell>& timetable);

// The distinct ids in first-seen order.
std::vector<std::string> unique_in_order(const std::vector<std::string>& ids);

void write_violations(json::Writer& w, const std::vector<Violation>& violations);

// tt_verify: {"store", "timetable"} → an array of {"kind", "message"}.
std::string verify_json(std::string_view request);

}  // namespace generate
