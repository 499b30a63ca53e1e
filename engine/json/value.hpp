// A parsed JSON text as plain data. Numbers keep their source text, so that
// the readers can tell 0 from -0, 1 from 1.0, and check integer widths exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace json {

enum class Type { Null, False, True, Number, String, Array, Object };

struct Member;

struct Value {
    Type type = Type::Null;
    std::string text;             // string contents, or a number's source text
    std::vector<Value> items;     // array items
    std::vector<Member> members;  // object members, in source order, repeats kept

    bool is_null() const { return type == Type::Null; }
    bool is_bool() const { return type == Type::False || type == Type::True; }
    bool is_number() const { return type == Type::Number; }
    bool is_string() const { return type == Type::String; }
    bool is_array() const { return type == Type::Array; }
    bool is_object() const { return type == Type::Object; }
    bool as_bool() const { return type == Type::True; }

    // First member named `key`, or nullptr (also when this is not an object).
    const Value* find(std::string_view key) const;
};

// One object member; named like a pair's halves so that loops read naturally
// (`for (auto& m : v.members) use(m.first, m.second)`).
struct Member {
    std::string first;  // the key
    Value second;       // the value
};

}  // namespace json
