// Checking a Problem and turning it into an Instance.
#pragma once

#include <string>
#include <vector>

#include "solve/instance.hpp"
#include "solve/model.hpp"

namespace solve {

// Fills `out` and returns true, or returns false with every message of the
// failing stage and of the stages before it in `errors` (Japanese).
bool compile(const Problem& problem, Instance& out, std::vector<std::string>& errors);

}  // namespace solve
