/*
 * Decodes strict standard base64. Each four-character group is packed six bits at a time into a
 * 24-bit value, which is then split into up to three bytes, with padding dropping the trailing
 * ones. The first bad character, misplaced '=' or stray bit fails the whole text, and the error
 * names a 1-based position; bytes decoded so far are discarded. Empty text decodes as ok with no
 * bytes.
 */
#include "base64.hpp"

#include <cstdint>

namespace host {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

Base64Decoded fail(std::string message) {
    Base64Decoded out;
    out.error = std::move(message);
    return out;
}

}  // namespace

Base64Decoded decode_base64(std::string_view text) {
    if (text.size() % 4 != 0)
        return fail("長さが4の倍数ではありません（" + std::to_string(text.size()) + "文字）");
    Base64Decoded out;
    // Three bytes per group is the upper bound; padding only shrinks the result.
    out.bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            const std::size_t position = at + i + 1;
            if (c == '=') {
                // Padding only closes the last group, and only its last one or two places.
                if (!last || i < 2)
                    return fail(std::to_string(position) + "文字目の「=」の位置が正しくありません");
                ++padding;
                // '=' counts as a zero sextet so the group still fills 24 bits and the byte shifts
                // below stay fixed.
                group <<= 6;
                continue;
            }
            // A real character after '=' in the same group, as in "AB=C", is rejected.
            if (padding > 0) return fail(std::to_string(position) + "文字目の「=」の位置が正しくありません");
            const int value = sextet(c);
            if (value < 0) return fail(std::to_string(position) + "文字目に使えない文字があります");
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits past the last whole byte must be zero, or two texts would decode alike.
        if ((padding == 1 && (group & 0xFFu) != 0) || (padding == 2 && (group & 0xFFFFu) != 0))
            return fail("最後の文字に余分なビットがあります");
        out.bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (padding < 2) out.bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
        if (padding < 1) out.bytes.push_back(static_cast<char>(group & 0xFF));
    }
    out.ok = true;
    return out;
}

}  // namespace host
