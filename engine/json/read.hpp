// Reading records out of a json::Value by a table of known keys.
//
// Unknown keys are ignored, also when repeated; a known key seen twice, a
// missing required key, a value of the wrong type, and an integer outside its
// width (or with a fraction, or -0 or negative for an unsigned field) are read
// faults. Reading stops at the first fault, whose message names the key path.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"

namespace json {

// "options" + "seed" → "options.seed"; "events" + 2 → "events[2]".
std::string child_path(std::string_view parent, std::string_view key);
std::string item_path(std::string_view parent, std::size_t index);

struct Fault {
    std::string message;
    bool failed() const { return !message.empty(); }
    // Records "<path> <what>" and returns false, so a reader can `return fault.fail(...)`.
    bool fail(std::string_view path, std::string_view what);
};

bool read_string(const Value& v, std::string_view path, Fault& fault, std::string& out);
bool read_bool(const Value& v, std::string_view path, Fault& fault, bool& out);
bool read_u32(const Value& v, std::string_view path, Fault& fault, std::uint32_t& out);
bool read_u64(const Value& v, std::string_view path, Fault& fault, std::uint64_t& out);
bool read_i64(const Value& v, std::string_view path, Fault& fault, std::int64_t& out);
// Indexes share the u32 range in both builds, so that native and WebAssembly
// accept exactly the same requests.
inline bool read_index(const Value& v, std::string_view path, Fault& fault, std::uint32_t& out) {
    return read_u32(v, path, fault, out);
}
bool expect_array(const Value& v, std::string_view path, Fault& fault);
bool expect_object(const Value& v, std::string_view path, Fault& fault);

inline bool read(const Value& v, std::string_view p, Fault& f, std::string& out) {
    return read_string(v, p, f, out);
}
inline bool read(const Value& v, std::string_view p, Fault& f, bool& out) { return read_bool(v, p, f, out); }
inline bool read(const Value& v, std::string_view p, Fault& f, std::uint32_t& out) {
    return read_u32(v, p, f, out);
}
inline bool read(const Value& v, std::string_view p, Fault& f, std::uint64_t& out) {
    return read_u64(v, p, f, out);
}
inline bool read(const Value& v, std::string_view p, Fault& f, std::int64_t& out) {
    return read_i64(v, p, f, out);
}

// Reads every item of an array with `read_item(item, item_path, out_element)`.
template <class T, class ReadItem>
bool read_array(const Value& v, std::string_view path, Fault& fault, std::vector<T>& out,
                ReadItem read_item) {
    if (!expect_array(v, path, fault)) return false;
    out.clear();
    out.reserve(v.items.size());
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        out.emplace_back();
        if (!read_item(v.items[i], item_path(path, i), out.back())) return false;
    }
    return true;
}

// An array of plain values (strings, integers, booleans).
template <class T>
bool read_array(const Value& v, std::string_view path, Fault& fault, std::vector<T>& out) {
    return read_array(v, path, fault, out,
                      [&](const Value& item, const std::string& p, T& x) { return read(item, p, fault, x); });
}

// The members of one object that a record knows, found once each.
class Fields {
  public:
    Fields(const Value& v, std::string_view path, Fault& fault, std::initializer_list<std::string_view> keys);
    bool ok() const { return ok_; }
    const Value* get(std::string_view key) const;
    std::string path_of(std::string_view key) const { return child_path(path_, key); }

    // A required plain member.
    template <class T>
    bool req(std::string_view key, T& out) {
        const Value* v = get(key);
        if (!v) return missing(key);
        return read(*v, path_of(key), fault_, out);
    }
    // An optional plain member: `out` keeps its default when absent.
    template <class T>
    bool opt(std::string_view key, T& out) {
        const Value* v = get(key);
        return !v || read(*v, path_of(key), fault_, out);
    }
    bool missing(std::string_view key) { return fault_.fail(path_of(key), "がありません"); }

  private:
    std::string path_;
    Fault& fault_;
    std::vector<std::pair<std::string_view, const Value*>> found_;
    bool ok_ = true;
};

}  // namespace json
