// Turning request bytes into a json::Value.
#pragma once

#include <string>
#include <string_view>

#include "json/value.hpp"

namespace json {

// Replaces every byte sequence that is not well-formed UTF-8 by U+FFFD
// (one replacement per maximal ill-formed subpart, as browsers decode).
std::string sanitize_utf8(std::string_view bytes);

// Deeper nesting than this is refused: no request of ours comes near it, and
// it keeps every recursive walk over a Value far from the stack's end.
constexpr int max_depth = 256;

struct ParseOutcome {
    bool ok = false;
    Value value;
    std::string error;  // what was wrong and where (line and column), in Japanese
};

// Parses bytes leniently decoded as UTF-8 (see sanitize_utf8).
ParseOutcome parse(std::string_view bytes);

}  // namespace json
