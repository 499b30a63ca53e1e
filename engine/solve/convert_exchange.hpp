// Turning an exchange file into a solver Problem: events are rebuilt from the
// placed lessons, and every session is proposed where it was.
#pragma once

#include <string>
#include <string_view>

#include "exchange/model.hpp"
#include "solve/model.hpp"

namespace solve {

// The problem of a document that validation accepted.
Problem problem_from_exchange(const exchange::Document& document);

// tt_problem_from_exchange: the Problem, or the validation messages as
// {"errors":[…],"ok":false}.
std::string problem_from_exchange_json(std::string_view text);

}  // namespace solve
