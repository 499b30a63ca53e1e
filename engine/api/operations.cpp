#include "api/operations.hpp"

#include <array>

namespace api {

namespace {

// `attempts` matters to the generator only.
constexpr std::array<Operation, 0> table{{
}};

} // namespace

std::span<const Operation> operations() { return table; }

const Operation* find_operation(std::string_view name) {
    for (const Operation& op : operations())
        if (op.name == name) return &op;
    return nullptr;
}

} // namespace api
