// Validation of an exchange file: either the parsed document or every
// finding as a Japanese message. The interface carries a twin of this code
// that must answer the same messages in the same order (see README.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/model.hpp"
#include "json/value.hpp"

namespace exchange {

// Texts longer than this many UTF-16 code units (10 MB) are refused unread.
constexpr std::uint64_t max_text_units = 10ull * 1024 * 1024;
// Messages kept in a rejection; the rest are counted in one closing line.
constexpr std::uint32_t max_messages = 50;

// The messages that reject a parsed file, in order (at most 50 plus the
// count line); empty when the file is accepted.
std::vector<std::string> validate(const json::Value& root);

struct ParseResult {
    bool ok = false;
    Document file;                      // when ok
    std::vector<std::string> warnings;  // when ok; always empty in this version
    std::vector<std::string> errors;    // when not ok
};

// Reads and validates a file's text (UTF-8, invalid bytes read as U+FFFD,
// one leading byte order mark ignored).
ParseResult parse_exchange_file(std::string_view text);

// {"errors":[…],"ok":false}: the rejection answer shared by every operation
// that reads an exchange file.
std::string errors_json(const std::vector<std::string>& errors);

// The answer of tt_validate: {"ok":true,"warnings":[]} or the rejection.
std::string validate_json(std::string_view text);

// Length of UTF-8 text in UTF-16 code units (ill-formed bytes count as the
// U+FFFD each maximal ill-formed sequence becomes).
std::uint64_t utf16_length(std::string_view text);

}  // namespace exchange
