/*
 * Computes the polynomial hash over UTF-16 units with wrapping 32-bit arithmetic, tracking
 * 31^length alongside; pow31 uses repeated squaring.
 */
#include "generate/string_hash.hpp"

#include "generate/utf16.hpp"

namespace generate {

Hash31 hash31_of(std::string_view utf8) {
    Hash31 h;
    for_each_utf16_unit(utf8, [&](std::uint16_t unit) {
        h.hash = h.hash * 31u + unit;
        h.power *= 31u;
    });
    return h;
}

std::uint32_t pow31(std::uint32_t n) {
    std::uint32_t result = 1, base = 31;
    for (; n; n >>= 1) {
        if (n & 1) result *= base;
        base *= base;
    }
    return result;
}

}  // namespace generate
