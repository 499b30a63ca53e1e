// The solve operation: compile, precheck, construct, repair, improve, answer.
#pragma once

#include <string>
#include <string_view>

namespace solve {

// tt_solve
std::string solve_json(std::string_view text);

} // namespace solve
