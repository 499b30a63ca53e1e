/*
 * Builds one constant table that maps each operation name to a function taking the request text
 * and an attempts count, and lets callers list the table or look up an entry by name. Functions
 * that take only the request are wrapped by without_attempts, which drops the count, so every
 * entry has the same signature and can sit in one array.
 */
#include "api/operations.hpp"

#include <array>

#include "conflicts/conflicts.hpp"
#include "exchange/validate.hpp"
#include "generate/generator.hpp"
#include "generate/verify.hpp"
#include "solve/convert.hpp"
#include "solve/convert_exchange.hpp"
#include "solve/moves.hpp"
#include "solve/precheck.hpp"
#include "solve/score.hpp"
#include "solve/solve.hpp"

namespace api {

namespace {

// Each function pointer gives its own instantiation, so every wrapper is a separate plain function
// that can be stored as Operation::run in a constexpr table; the unnamed int32 parameter is
// ignored.
template <std::string (*F)(std::string_view)>
std::string without_attempts(std::string_view request, std::int32_t) {
    return F(request);
}

// In the order of the module's exports. `attempts` matters to the generator only.
constexpr std::array table{
    Operation{"solve", without_attempts<solve::solve_json>},
    Operation{"solve_precheck", without_attempts<solve::precheck_json>},
    Operation{"solve_score", without_attempts<solve::score_json>},
    Operation{"solve_moves", without_attempts<solve::move_candidates_json>},
    Operation{"conflicts", without_attempts<conflicts::conflicts_json>},
    Operation{"problem_from_store", without_attempts<solve::problem_from_store_json>},
    Operation{"problem_from_exchange", without_attempts<solve::problem_from_exchange_json>},
    Operation{"generate", generate::generate_json},
    Operation{"verify", without_attempts<generate::verify_json>},
    Operation{"validate", without_attempts<exchange::validate_json>},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program and lists the entries
// in table order.
std::span<const Operation> operations() { return table; }

// Linear scan in table order. The shown names are all distinct, so the first match is the only
// one. An unknown name gives nullptr, which the CLI reports with exit status 2.
const Operation* find_operation(std::string_view name) {
    for (const Operation& op : operations())
        if (op.name == name) return &op;
    return nullptr;
}

}  // namespace api
