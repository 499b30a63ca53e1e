// Compact JSON output: no whitespace, strings escaped as JavaScript's
// JSON.stringify escapes them (lower-case \u00xx, other characters raw UTF-8).
// Records are written in their declared order; value maps must be given in
// ascending key order by the caller.
#pragma once

#include <charconv>
#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

namespace json {

// An integer in decimal digits.
template <class T>
requires std::is_integral_v<T> std::string decimal(T n) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

// Appends s as a quoted JSON string.
void append_quoted(std::string& out, std::string_view s);

class Writer {
  public:
    Writer& begin_object();
    Writer& end_object();
    Writer& begin_array();
    Writer& end_array();
    Writer& key(std::string_view k);
    Writer& string(std::string_view s);
    Writer& boolean(bool b);
    Writer& integer(std::int64_t n);
    Writer& unsigned_integer(std::uint64_t n);
    Writer& null();
    // Text that is already valid compact JSON, written as one value.
    Writer& raw(std::string_view json_text);

    // Shorthands for a member: key then value.
    Writer& member(std::string_view k, std::string_view s) { return key(k).string(s); }
    Writer& member(std::string_view k, const char* s) { return key(k).string(s); }
    Writer& member(std::string_view k, bool b) { return key(k).boolean(b); }
    Writer& member_int(std::string_view k, std::int64_t n) { return key(k).integer(n); }
    Writer& member_uint(std::string_view k, std::uint64_t n) { return key(k).unsigned_integer(n); }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

  private:
    void before_value();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool after_key_ = false;
};

// {"error":"<message>","ok":false}
std::string error_json(std::string_view message);

}  // namespace json
