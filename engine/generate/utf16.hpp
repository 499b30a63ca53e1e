// Strings as the interface's JavaScript sees them: sequences of UTF-16 code
// units. The generator's hashes run over these units, so the engine and the
// interface's own generator draw the same "random" numbers from an id.
#pragma once

#include <cstdint>
#include <string_view>

namespace generate {

// Calls unit(u) for each UTF-16 code unit of a UTF-8 text. A character
// outside the basic plane gives its two surrogates; a surrogate written on its
// own in three bytes (how the JSON reader keeps an unpaired "\udc00") gives
// that one unit, as JavaScript keeps it.
template <class Unit>
void for_each_utf16_unit(std::string_view utf8, Unit unit) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t n = utf8.size(), i = 0;
    while (i < n) {
        unsigned char b0 = p[i];
        std::uint32_t cp;
        std::size_t len;
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if (b0 >= 0xC0 && b0 < 0xE0 && i + 1 < n) {
            cp = (b0 & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
            len = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < n) {
            cp = (b0 & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
            len = 3;
        } else if (b0 >= 0xF0 && i + 3 < n) {
            cp = (b0 & 0x07u) << 18 | (p[i + 1] & 0x3Fu) << 12 | (p[i + 2] & 0x3Fu) << 6 | (p[i + 3] & 0x3Fu);
            len = 4;
        } else {
            // Not reached with text from the JSON reader, which is well formed.
            cp = 0xFFFD;
            len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(static_cast<std::uint16_t>(cp));
        }
        i += len;
    }
}

// JavaScript's `s.length`.
std::uint32_t utf16_length(std::string_view utf8);

}  // namespace generate
