/*
 * Gives the read helpers their path and fault plumbing. Each reader records a message in a Fault
 * and returns false, so callers can stop at the first fault. Fields scans an object's members once
 * against a list of known keys, keeps a pointer for each key found, and reports a known key that
 * appears twice. The integer readers use from_chars and require the whole text to be consumed.
 */
#include "json/read.hpp"

#include <charconv>

#include "json/write.hpp"

namespace json {

// With an empty parent the path is the bare key, so a top-level "store" stays "store".
std::string child_path(std::string_view parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    std::string p(parent);
    p.push_back('.');
    p.append(key);
    return p;
}

std::string item_path(std::string_view parent, std::size_t index) {
    // An empty parent is shown as "(全体)", so the first top-level item becomes "(全体)[0]".
    std::string p(parent.empty() ? std::string_view("(全体)") : parent);
    p.push_back('[');
    p.append(decimal(static_cast<std::uint64_t>(index)));
    p.push_back(']');
    return p;
}

bool Fault::fail(std::string_view path, std::string_view what) {
    // assign replaces any earlier message, so each call keeps only the latest fault.
    message.assign(path.empty() ? std::string_view("(全体)") : path);
    message.push_back(' ');
    message.append(what);
    return false;
}

namespace {

// Integer syntax only: no fraction and no exponent.
bool is_integer_text(std::string_view t) {
    // Only '.', 'e' and 'E' are refused, so a leading '-' passes here and is left to each reader.
    for (char c : t)
        if (c == '.' || c == 'e' || c == 'E') return false;
    return !t.empty();
}

template <class T>
bool read_unsigned(const Value& v, std::string_view path, Fault& fault, T& out, std::string_view range) {
    const std::string& t = v.text;
    // A leading '-' is refused, so "-0" fails for an unsigned field.
    if (!v.is_number() || !is_integer_text(t) || t[0] == '-') return fault.fail(path, range);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // An out-of-range value such as "4294967296" for a u32 sets ec. A text that is not fully
    // consumed is refused as well.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return fault.fail(path, range);
    return true;
}

}  // namespace

bool read_string(const Value& v, std::string_view path, Fault& fault, std::string& out) {
    if (!v.is_string()) return fault.fail(path, "は文字列でなければなりません");
    out = v.text;
    return true;
}

bool read_bool(const Value& v, std::string_view path, Fault& fault, bool& out) {
    if (!v.is_bool()) return fault.fail(path, "は true か false でなければなりません");
    out = v.as_bool();
    return true;
}

bool read_u32(const Value& v, std::string_view path, Fault& fault, std::uint32_t& out) {
    return read_unsigned(v, path, fault, out, "は 0 から 4294967295 までの整数でなければなりません");
}

bool read_u64(const Value& v, std::string_view path, Fault& fault, std::uint64_t& out) {
    return read_unsigned(v, path, fault, out,
                         "は 0 から 18446744073709551615 までの整数でなければなりません");
}

bool read_i64(const Value& v, std::string_view path, Fault& fault, std::int64_t& out) {
    static constexpr std::string_view range =
        "は -9223372036854775808 から 9223372036854775807 までの整数でなければなりません";
    const std::string& t = v.text;
    // Unlike the unsigned readers, this accepts "-0" and reads it as 0.
    if (!v.is_number() || !is_integer_text(t)) return fault.fail(path, range);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return fault.fail(path, range);
    return true;
}

bool expect_array(const Value& v, std::string_view path, Fault& fault) {
    // fail always returns false, so the expression is false exactly when the value is not an
    // array.
    return v.is_array() || fault.fail(path, "は配列でなければなりません");
}

bool expect_object(const Value& v, std::string_view path, Fault& fault) {
    return v.is_object() || fault.fail(path, "はオブジェクトでなければなりません");
}

Fields::Fields(const Value& v, std::string_view path, Fault& fault,
               std::initializer_list<std::string_view> keys)
    : path_(path), fault_(fault) {
    if (!expect_object(v, path, fault)) {
        ok_ = false;
        return;
    }
    // Each known key starts with a null pointer, so an absent key and an unknown key both give
    // nullptr from get.
    for (std::string_view k : keys) found_.emplace_back(k, nullptr);
    for (const auto& m : v.members) {
        for (auto& slot : found_) {
            if (slot.first != m.first) continue;
            // A second occurrence of a known key stops the scan with a fault. Unknown keys never
            // match a slot and are skipped.
            if (slot.second) {
                ok_ = fault.fail(path_of(slot.first), "が2回あります");
                return;
            }
            slot.second = &m.second;
            break;
        }
    }
}

const Value* Fields::get(std::string_view key) const {
    for (const auto& slot : found_)
        if (slot.first == key) return slot.second;
    return nullptr;
}

}  // namespace json
