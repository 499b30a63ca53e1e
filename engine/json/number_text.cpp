#include "json/number_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace json {
namespace {

// A positive decimal 0.d1d2…dk × 10^point with no trailing zero digit.
struct Decimal {
    std::string digits;
    int point = 0;
};

// Unsigned integer as little-endian 32-bit words.
using Big = std::vector<std::uint32_t>;

void multiply(Big& big, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& word : big) {
        std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry) big.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t power_of_5(int n) {
    std::uint32_t p = 1;
    while (n-- > 0) p *= 5;
    return p;
}

// Decimal digits of a big integer, most significant first.
std::string decimal_digits(Big big) {
    std::string reversed;
    while (!big.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = big.size(); i-- > 0;) {
            std::uint64_t part = (remainder << 32) | big[i];
            big[i] = static_cast<std::uint32_t>(part / 1000000000u);
            remainder = part % 1000000000u;
        }
        while (!big.empty() && big.back() == 0) big.pop_back();
        for (int i = 0; i < 9; ++i) {
            reversed.push_back(static_cast<char>('0' + remainder % 10));
            remainder /= 10;
            if (big.empty() && remainder == 0) break;
        }
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

// The exact value of a positive finite double in decimal: m × 2^e is
// m × 2^e when e ≥ 0, and m × 5^−e × 10^e otherwise.
Decimal exact_decimal(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    Big big{static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32)};
    while (!big.empty() && big.back() == 0) big.pop_back();
    for (int left = exponent; left > 0; left -= 31)
        multiply(big, std::uint32_t{1} << (left < 31 ? left : 31));
    for (int left = -exponent; left > 0; left -= 13) multiply(big, power_of_5(left < 13 ? left : 13));
    Decimal d;
    d.digits = decimal_digits(big);
    d.point = static_cast<int>(d.digits.size()) + (exponent < 0 ? exponent : 0);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The first `count` digits, rounded up when `up`; carrying past the first
// digit moves the point.
Decimal prefix(const Decimal& exact, std::size_t count, bool up) {
    Decimal d{exact.digits.substr(0, count), exact.point};
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[i - 1] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

bool reads_back(const Decimal& d, double value) {
    std::string text = "0." + d.digits + "e";
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, d.point);
    text.append(buf, r.ptr);
    return std::strtod(text.c_str(), nullptr) == value;
}

// Of the decimals with the fewest digits that read back to `value`, the one
// nearest to it (the even one on a tie).
Decimal shortest(double value) {
    Decimal exact = exact_decimal(value);
    for (std::size_t count = 1; count < exact.digits.size(); ++count) {
        std::string_view rest = std::string_view(exact.digits).substr(count);
        // rest is never all zeros, so its first digit decides unless it is a lone 5.
        bool up;
        if (rest[0] != '5')
            up = rest[0] > '5';
        else if (rest.size() > 1)
            up = true;
        else
            up = (exact.digits[count - 1] - '0') % 2 == 1;
        Decimal nearer = prefix(exact, count, up);
        if (reads_back(nearer, value)) return nearer;
        Decimal farther = prefix(exact, count, !up);
        if (reads_back(farther, value)) return farther;
    }
    return exact;
}

std::string decimal_int(int n) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

std::string layout(const Decimal& d) {
    const int k = static_cast<int>(d.digits.size());
    const int n = d.point;
    if (k <= n && n <= 21) return d.digits + std::string(static_cast<std::size_t>(n - k), '0');
    if (0 < n && n <= 21) return d.digits.substr(0, n) + "." + d.digits.substr(n);
    if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + d.digits;
    std::string text(1, d.digits[0]);
    if (k > 1) text += "." + d.digits.substr(1);
    text += n - 1 >= 0 ? "e+" : "e-";
    text += decimal_int(n - 1 >= 0 ? n - 1 : 1 - n);
    return text;
}

}  // namespace

std::string number_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";
    if (value < 0) return "-" + number_text(-value);
    if (std::isinf(value)) return "Infinity";
    // Integers below 2^53 are their own shortest digits.
    if (value < 9007199254740992.0 && value == std::floor(value)) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value));
        return std::string(buf, r.ptr);
    }
    return layout(shortest(value));
}

}  // namespace json
