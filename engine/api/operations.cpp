#include "api/operations.hpp"

#include <array>

#include "conflicts/conflicts.hpp"
#include "exchange/validate.hpp"
#include "solve/convert.hpp"
#include "solve/convert_exchange.hpp"
#include "solve/precheck.hpp"
#include "solve/score.hpp"

namespace api {

namespace {

template <std::string (*F)(std::string_view)>
std::string without_attempts(std::string_view request, std::int32_t) {
    return F(request);
}

// In the order of the module's exports. `attempts` matters to the generator only.
constexpr std::array table{
    Operation{"solve_precheck", without_attempts<solve::precheck_json>},
    Operation{"solve_score", without_attempts<solve::score_json>},
    Operation{"conflicts", without_attempts<conflicts::conflicts_json>},
    Operation{"problem_from_store", without_attempts<solve::problem_from_store_json>},
    Operation{"problem_from_exchange", without_attempts<solve::problem_from_exchange_json>},
    Operation{"validate", without_attempts<exchange::validate_json>},
};

} // namespace

std::span<const Operation> operations() { return table; }

const Operation* find_operation(std::string_view name) {
    for (const Operation& op : operations())
        if (op.name == name) return &op;
    return nullptr;
}

} // namespace api
