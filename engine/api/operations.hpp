// The one table of the engine's operations. The WebAssembly exports and the
// native CLI both run an operation through it, so both give the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace api {

struct Operation {
    std::string_view name;  // the export's name without "tt_"
    std::string (*run)(std::string_view request, std::int32_t attempts);
};

std::span<const Operation> operations();
const Operation* find_operation(std::string_view name);

}  // namespace api
