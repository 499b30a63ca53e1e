/*
 * Builds compact JSON text in one string. Each value method first calls before_value to place a
 * comma, containers push and pop a per-level flag, and keys and string values go through
 * append_quoted. A caller opens containers, writes keys and values in order, closes each container
 * it opened, and then reads text() or moves the result out with take().
 */
#include "json/write.hpp"

namespace json {

void append_quoted(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : s) {
        // Taken as unsigned so that bytes at 0x80 and above, such as UTF-8 sequences, stay large
        // and are copied raw.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 15]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

// Writes a comma before every item of an open container except its first. Right after a key, the
// colon already separates, so only the flag is cleared. At top level, with no container open,
// nothing is written.
void Writer::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_.push_back(',');
        first_.back() = false;
    }
}

Writer& Writer::begin_object() {
    before_value();
    out_.push_back('{');
    first_.push_back(true);
    return *this;
}

// A closer takes no comma and pops its level's flag, so each closer must match an open begin.
Writer& Writer::end_object() {
    out_.push_back('}');
    first_.pop_back();
    return *this;
}

Writer& Writer::begin_array() {
    before_value();
    out_.push_back('[');
    first_.push_back(true);
    return *this;
}

Writer& Writer::end_array() {
    out_.push_back(']');
    first_.pop_back();
    return *this;
}

// A key counts as its container's next item for the comma, and after_key_ keeps the following
// value from adding another.
Writer& Writer::key(std::string_view k) {
    before_value();
    append_quoted(out_, k);
    out_.push_back(':');
    after_key_ = true;
    return *this;
}

Writer& Writer::string(std::string_view s) {
    before_value();
    append_quoted(out_, s);
    return *this;
}

Writer& Writer::boolean(bool b) {
    before_value();
    out_.append(b ? "true" : "false");
    return *this;
}

Writer& Writer::integer(std::int64_t n) {
    before_value();
    out_.append(decimal(n));
    return *this;
}

Writer& Writer::unsigned_integer(std::uint64_t n) {
    before_value();
    out_.append(decimal(n));
    return *this;
}

Writer& Writer::null() {
    before_value();
    out_.append("null");
    return *this;
}

Writer& Writer::raw(std::string_view json_text) {
    before_value();
    out_.append(json_text);
    return *this;
}

std::string error_json(std::string_view message) {
    Writer w;
    w.begin_object().member("error", message).member("ok", false).end_object();
    return w.take();
}

}  // namespace json
