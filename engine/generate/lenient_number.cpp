/*
 * Converts JSON values to numbers and truth values by JavaScript's rules, for store data that may
 * be loosely typed. lenient_number dispatches on the value's type. Strings go to string_number,
 * which trims them with trim_js (space_at recognises each space character's UTF-8 bytes) and then
 * picks radix_number for a 0x, 0o or 0b prefix, or decimal_number otherwise. decimal_number checks
 * the whole text against its grammar before calling strtod, so strtod's wider syntax (hex floats,
 * "inf", "nan", leading blanks) never decides a result.
 */
#include "generate/lenient_number.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace generate {

double number_value(const json::Value& number) {
    // The JSON reader has checked the syntax (a subset of strtod's) and
    // refused values beyond the double range; strtod rounds correctly in both
    // builds, as JSON.parse does.
    return std::strtod(number.text.c_str(), nullptr);
}

namespace {

// Length of the white space or line terminator (as JavaScript's trim knows
// them) that starts at p, or 0.
std::size_t space_at(std::string_view s, std::size_t p) {
    // b returns 0 past the end, so multi-byte checks near the end of s fail without reading out of
    // range.
    auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned c = b(p);
    if (c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20) return 1;
    if (c == 0xC2 && b(p + 1) == 0xA0) return 2;                      // U+00A0
    if (c == 0xE1 && b(p + 1) == 0x9A && b(p + 2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && b(p + 1) == 0x80) {
        unsigned d = b(p + 2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)
            return 3;  // U+2000–200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && b(p + 1) == 0x81 && b(p + 2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(p + 1) == 0x80 && b(p + 2) == 0x80) return 3;  // U+3000
    if (c == 0xEF && b(p + 1) == 0xBB && b(p + 2) == 0xBF) return 3;  // U+FEFF
    return 0;
}

std::string_view trim_js(std::string_view s) {
    std::size_t start = 0;
    while (std::size_t n = space_at(s, start)) start += n;
    std::size_t end = s.size();
    // Every space character ends in one of these bytes; test candidates by length.
    for (bool again = true; again && end > start;) {
        again = false;
        for (std::size_t len = 1; len <= 3 && len <= end - start; ++len) {
            if (space_at(s, end - len) == len) {
                end -= len;
                again = true;
                break;
            }
        }
    }
    return s.substr(start, end - start);
}

bool is_digit(char c, int radix) {
    // Radix 2 and 8 accept only their first digits; radix 16 also accepts a–f in either case.
    if (radix <= 10) return c >= '0' && c < '0' + radix;
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character is_digit has already accepted.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// "0x1F", "0o17", "0b101": no sign, at least one digit.
double radix_number(std::string_view s, int radix) {
    // Two characters means a bare prefix, so "0x" gives NaN. A signed form never gets here:
    // "-0x10" goes to decimal_number, which stops at x and returns NaN.
    if (s.size() < 3) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    for (char c : s.substr(2)) {
        if (!is_digit(c, radix)) return std::numeric_limits<double>::quiet_NaN();
        // Accumulates in double, so large values lose precision instead of wrapping. For "0x1F":
        // 1, then 1 × 16 + 15 = 31.
        value = value * radix + digit_value(c);
    }
    return value;
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], or [+-] Infinity.
double decimal_number(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    // negative matters only for Infinity; strtod reads the sign itself otherwise.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Only the exact spelling Infinity is accepted; "inf" fails the digit checks below.
    if (s.substr(i) == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < s.size() && is_digit(s[i], 10)) ++i, ++int_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i], 10)) ++i, ++frac_digits;
    }
    // A lone "." or a bare sign has no digits and gives NaN; "5." and ".5" both pass.
    if (int_digits + frac_digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && is_digit(s[i], 10)) ++i, ++exp_digits;
        // An exponent marker without digits, as in "1e+", gives NaN.
        if (exp_digits == 0) return std::numeric_limits<double>::quiet_NaN();
    }
    // Any trailing character makes the whole string NaN rather than a prefix parse.
    if (i != s.size()) return std::numeric_limits<double>::quiet_NaN();
    std::string text(s);
    return std::strtod(text.c_str(), nullptr);
}

double string_number(std::string_view raw) {
    std::string_view s = trim_js(raw);
    // An empty or all-space string gives 0, not NaN.
    if (s.empty()) return 0;
    // The prefix letter may be either case, so "0X1f" reads as 31.
    if (s.size() >= 2 && s[0] == '0') {
        char p = s[1];
        if (p == 'x' || p == 'X') return radix_number(s, 16);
        if (p == 'o' || p == 'O') return radix_number(s, 8);
        if (p == 'b' || p == 'B') return radix_number(s, 2);
    }
    return decimal_number(s);
}

}  // namespace

double lenient_number(const json::Value& v) {
    switch (v.type) {
        case json::Type::Number:
            return number_value(v);
        case json::Type::String:
            return string_number(v.text);
        case json::Type::True:
            return 1;
        default:
            return 0;
    }
}

// A number is false only at 0, and -0 too. A string is false only when empty, so "0" is true.
bool truthy(const json::Value* v) {
    if (!v) return false;
    switch (v->type) {
        case json::Type::Null:
        case json::Type::False:
            return false;
        case json::Type::Number:
            return number_value(*v) != 0;
        case json::Type::String:
            return !v->text.empty();
        default:
            return true;
    }
}

}  // namespace generate
