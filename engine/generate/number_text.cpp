/*
 * Whole values within 2^53 − 1 go through the integer printer; every other value, such as 2.5 or
 * 1e300, returns its source text.
 */
#include "generate/number_text.hpp"

#include <cmath>
#include <cstdint>

#include "json/write.hpp"

namespace generate {

std::string number_text(const Quantity& q) {
    constexpr double max_safe = 9007199254740991.0;
    if (std::floor(q.value) == q.value && std::fabs(q.value) <= max_safe)
        return json::decimal(static_cast<std::int64_t>(q.value)); // -0 writes "0", as in JavaScript
    return q.text;
}

} // namespace generate
