/*
 * Counts a text's UTF-16 code units by visiting each once.
 */
#include "generate/utf16.hpp"

namespace generate {

std::uint32_t utf16_length(std::string_view utf8) {
    std::uint32_t n = 0;
    for_each_utf16_unit(utf8, [&](std::uint16_t) { ++n; });
    return n;
}

}  // namespace generate
