/*
 * Turns request bytes into a Value tree. First, ill-formed UTF-8 is replaced with U+FFFD and the
 * text is cut at the first NUL. Then RapidJSON's iterative reader runs with numbers kept as text,
 * and TreeBuilder turns its events into nested Values. A failure becomes a message giving line and
 * column from the reader's byte offset. The builder's depth and lone-surrogate flags take
 * precedence over the reader's own error code.
 */
#include "json/parse.hpp"

#include <cstdint>
#include <cstring>

#include "json/rapidjson_config.hpp"
#include "json/write.hpp"
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

namespace json {

// Uses a linear search, so with repeated keys the first member wins. A value that is not an object
// always gives nullptr.
const Value* Value::find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const auto& m : members)
        if (m.first == key) return &m.second;
    return nullptr;
}

namespace {

// Length of the well-formed sequence starting at p (0 when ill-formed),
// and in `bad` the length of its maximal ill-formed prefix.
std::size_t utf8_sequence(const unsigned char* p, std::size_t left, std::size_t& bad) {
    unsigned char b0 = p[0];
    bad = 1;
    if (b0 < 0x80) return 1;
    std::size_t need;
    // lo and hi narrow the range for the second byte only: E0 and F0 refuse overlong forms, ED
    // refuses surrogates, and F4 refuses values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        need = 1;
    else if (b0 == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF)
        need = 2;
    else if (b0 == 0xED) {
        need = 2;
        hi = 0x9F;
    } else if (b0 == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3)
        need = 3;
    else if (b0 == 0xF4) {
        need = 3;
        hi = 0x8F;
    } else
        return 0;
    // bad grows with each accepted continuation byte. So E3 81 followed by 'A' returns 0 with bad
    // = 2, and one U+FFFD replaces both bytes.
    for (std::size_t i = 1; i <= need; ++i) {
        if (i >= left) return 0;
        unsigned char b = p[i];
        unsigned char l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
        if (b < l || b > h) return 0;
        bad = i + 1;
    }
    return need + 1;
}

// Builds a Value tree from the reader's events.
struct TreeBuilder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
    Value root;
    // Holds pointers into the parents' vectors. They stay valid because a parent only gains
    // another child after the child on top has been popped.
    std::vector<Value*> open;
    // Set by Key and used up by the next add into an object.
    std::string pending_key;
    bool too_deep = false;
    bool lone_surrogate = false;

    Value* add(Type t) {
        if (open.empty()) {
            root.type = t;
            return &root;
        }
        Value* parent = open.back();
        if (parent->type == Type::Array) {
            parent->items.emplace_back();
            parent->items.back().type = t;
            return &parent->items.back();
        }
        // The key is moved out and then cleared, so the next member never sees a moved-from value.
        parent->members.push_back(Member{std::move(pending_key), Value{}});
        pending_key.clear();
        parent->members.back().second.type = t;
        return &parent->members.back().second;
    }
    bool Null() {
        add(Type::Null);
        return true;
    }
    bool Bool(bool b) {
        add(b ? Type::True : Type::False);
        return true;
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        // Because the numbers-as-strings flag is set, the text is kept exactly as written, so the
        // readers can range-check it without losing precision.
        add(Type::Number)->text.assign(s, n);
        return true;
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        if (has_lone_surrogate(s, n)) return false;
        add(Type::String)->text.assign(s, n);
        return true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (has_lone_surrogate(s, n)) return false;
        pending_key.assign(s, n);
        return true;
    }
    // The reader refuses an escaped high surrogate without its low half but
    // turns a lone "\udc00" into the bytes ED B0 80, which are not UTF-8. Both
    // halves are refused alike.
    bool has_lone_surrogate(const char* s, std::size_t n) {
        // Looks for ED followed by a byte of A0 or above, which is a surrogate code point encoded
        // as three bytes. It sets the flag so that parse reports a surrogate error.
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (static_cast<unsigned char>(s[i]) == 0xED && static_cast<unsigned char>(s[i + 1]) >= 0xA0)
                return lone_surrogate = true;
        return false;
    }
    bool open_container(Type t) {
        // The depth is checked before pushing, so with max_depth at 256 the 257th nested container
        // is refused.
        if (static_cast<int>(open.size()) >= max_depth) {
            too_deep = true;
            return false;
        }
        open.push_back(add(t));
        return true;
    }
    bool StartObject() { return open_container(Type::Object); }
    bool EndObject(rapidjson::SizeType) {
        open.pop_back();
        return true;
    }
    bool StartArray() { return open_container(Type::Array); }
    bool EndArray(rapidjson::SizeType) {
        open.pop_back();
        return true;
    }
};

const char* describe(rapidjson::ParseErrorCode code) {
    using namespace rapidjson;
    switch (code) {
        case kParseErrorDocumentEmpty:
            return "中身が空です";
        case kParseErrorDocumentRootNotSingular:
            return "値のあとに余分な文字があります";
        case kParseErrorValueInvalid:
            return "値として読めない文字があります";
        case kParseErrorObjectMissName:
            return "オブジェクトのキーがありません";
        case kParseErrorObjectMissColon:
            return "キーのあとに「:」がありません";
        case kParseErrorObjectMissCommaOrCurlyBracket:
            return "「,」か「}」がありません";
        case kParseErrorArrayMissCommaOrSquareBracket:
            return "「,」か「]」がありません";
        case kParseErrorStringUnicodeEscapeInvalidHex:
            return "\\u のあとの16進数字が正しくありません";
        case kParseErrorStringUnicodeSurrogateInvalid:
            return "サロゲートの組が正しくありません";
        case kParseErrorStringEscapeInvalid:
            return "文字列のエスケープが正しくありません";
        case kParseErrorStringMissQuotationMark:
            return "文字列が閉じていません";
        case kParseErrorStringInvalidEncoding:
            return "文字の符号化が正しくありません";
        case kParseErrorNumberTooBig:
            return "数が大きすぎます";
        case kParseErrorNumberMissFraction:
            return "小数点のあとに数字がありません";
        case kParseErrorNumberMissExponent:
            return "指数に数字がありません";
        default:
            return "書き方が正しくありません";
    }
}

// "12行 5列" for a byte offset: lines from 1, columns in characters from 1.
std::string position_text(std::string_view text, std::size_t offset) {
    // An offset past the end is clamped, so the position falls at the end of the text.
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return decimal(line) + "行 " + decimal(column) + "列";
}

}  // namespace

std::string sanitize_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size(), i = 0;
    while (i < n) {
        std::size_t bad;
        std::size_t len = utf8_sequence(p + i, n - i, bad);
        if (len > 0) {
            out.append(bytes.data() + i, len);
            i += len;
        } else {
            // Emits one replacement for the maximal ill-formed prefix and skips exactly those
            // bytes, then resumes decoding at the next byte.
            out.append("\xEF\xBF\xBD");
            i += bad;
        }
    }
    return out;
}

ParseOutcome parse(std::string_view bytes) {
    ParseOutcome outcome;
    std::string text = sanitize_utf8(bytes);
    // The reader stops at a NUL byte; a raw NUL is never valid JSON, so the
    // text up to it is parsed and the NUL itself reported when that succeeds.
    std::size_t nul = text.find('\0');
    std::string_view visible(text.data(), nul == std::string::npos ? text.size() : nul);
    // The copy provides the NUL terminator that StringStream reads up to.
    std::string terminated(visible);

    TreeBuilder builder;
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, TrappingAllocator> reader;
    rapidjson::StringStream stream(terminated.c_str());
    // The iterative flag avoids recursion on deep input, and numbers arrive as raw text through
    // RawNumber.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                               rapidjson::kParseValidateEncodingFlag;
    rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    if (!result) {
        // When a handler returns false, the reader's code only says it was stopped, so the
        // builder's flags name the real cause.
        const char* what = builder.too_deep ? "入れ子が深すぎます"
                           : builder.lone_surrogate
                               ? describe(rapidjson::kParseErrorStringUnicodeSurrogateInvalid)
                               : describe(result.Code());
        outcome.error =
            "JSON として読めません（" + position_text(visible, result.Offset()) + ": " + what + "）";
        return outcome;
    }
    // The text before the NUL parsed cleanly, so the NUL itself is reported as extra text after
    // the value, at its own position.
    if (nul != std::string::npos) {
        outcome.error =
            "JSON として読めません（" + position_text(text, nul) + ": 値のあとに余分な文字があります）";
        return outcome;
    }
    outcome.ok = true;
    outcome.value = std::move(builder.root);
    return outcome;
}

}  // namespace json
