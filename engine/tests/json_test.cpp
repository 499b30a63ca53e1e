// The reading and writing rules every operation shares.
#include <gtest/gtest.h>

#include "json/parse.hpp"
#include "json/read.hpp"
#include "json/write.hpp"

namespace {

// Holds one field of each kind the readers handle: unsigned 32- and 64-bit, signed 64-bit, an
// index, a boolean, a required string and a string array. `small` starts at 7, so a case can show
// that an absent key leaves the default alone.
struct Sample {
    std::uint32_t small = 7;
    std::uint64_t big = 0;
    std::int64_t signed_ = 0;
    std::uint32_t index = 0;
    bool flag = false;
    std::string name;
    std::vector<std::string> tags;
};

// Reads {"small","big","signed","index","flag","name"(required),"tags"}; answers
// the fault message, or "" on success.
std::string read_sample(std::string_view text, Sample& s) {
    // A syntax fault returns the parser's own message, so field reading only ever sees a
    // well-formed value.
    auto parsed = json::parse(text);
    if (!parsed.ok) return parsed.error;
    json::Fault fault;
    // `Fields` is given the keys it knows. The cases below show that unknown keys are ignored,
    // even when repeated, while a known key given twice is a fault. The empty path is the root,
    // which messages show as (全体).
    json::Fields f(parsed.value, "", fault, {"small", "big", "signed", "index", "flag", "name", "tags"});
    // The `&&` chain stops at the first failed read, so `fault` holds only the first fault.
    // `index` and `tags` are read by free functions, only when `get` finds the key, using the path
    // from `path_of` so that their messages name the key.
    bool read = f.ok() && f.opt("small", s.small) && f.opt("big", s.big) && f.opt("signed", s.signed_) &&
                (!f.get("index") || json::read_index(*f.get("index"), f.path_of("index"), fault, s.index)) &&
                f.opt("flag", s.flag) && f.req("name", s.name) &&
                (!f.get("tags") || json::read_array(*f.get("tags"), f.path_of("tags"), fault, s.tags));
    // Checks that the chain's boolean result agrees with whether a fault message was left.
    EXPECT_EQ(read, fault.message.empty());
    return fault.message;
}

// Each text is paired with its exact fault, where "" means it reads. Unsigned fields take plain
// digits only, so -0, 1.0, 1e2 and "1" are refused, and 4294967295 fits `small` while 4294967296
// does not. The signed field accepts -0 and the full 64-bit range.
TEST(JsonRead, RecordRules) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"name":"a"})", ""},
        {R"({"name":"a","zz":1,"zz":[2]})", ""},                         // unknown keys, also repeated
        {R"({"name":"a","small":1,"small":2})", "small が2回あります"},  // a known key twice
        {R"({"small":1})", "name がありません"},
        {R"({"name":5})", "name は文字列でなければなりません"},
        {R"({"name":"a","flag":1})", "flag は true か false でなければなりません"},
        {R"({"name":"a","small":4294967295})", ""},
        {R"({"name":"a","small":4294967296})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","small":-1})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","small":-0})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","small":1.0})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","small":1e2})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","small":"1"})", "small は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","big":18446744073709551615})", ""},
        {R"({"name":"a","big":18446744073709551616})",
         "big は 0 から 18446744073709551615 までの整数でなければなりません"},
        {R"({"name":"a","signed":-9223372036854775808})", ""},
        {R"({"name":"a","signed":-0})", ""},
        {R"({"name":"a","signed":9223372036854775808})",
         "signed は -9223372036854775808 から 9223372036854775807 までの整数でなければなりません"},
        {R"({"name":"a","index":4294967296})", "index は 0 から 4294967295 までの整数でなければなりません"},
        {R"({"name":"a","tags":["x",3]})", "tags[1] は文字列でなければなりません"},
        {R"({"name":"a","tags":{}})", "tags は配列でなければなりません"},
        {R"([])", "(全体) はオブジェクトでなければなりません"},
    };
    // A fresh `Sample` per case keeps one case's values from reaching the next.
    for (const Case& c : cases) {
        Sample s;
        EXPECT_EQ(read_sample(c.text, s), c.fault) << c.text;
    }
}

TEST(JsonRead, ValuesAndDefaults) {
    Sample s;
    // The non-ASCII name checks that strings pass through unchanged. `small` is absent, so it must
    // keep its default of 7.
    ASSERT_EQ(read_sample(R"({"name":"é","big":12,"signed":-3,"tags":["a","b"],"flag":true})", s), "");
    EXPECT_EQ(s.small, 7u);
    EXPECT_EQ(s.big, 12u);
    EXPECT_EQ(s.signed_, -3);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.name, "é");
    EXPECT_EQ(s.tags, (std::vector<std::string>{"a", "b"}));
}

// Each nested `Fields` takes its parent's `path_of` as its own path, so a fault deep inside is
// reported with the keys joined by dots.
TEST(JsonRead, NestedPaths) {
    auto parsed = json::parse(R"({"options":{"weights":{"moved":true}}})");
    ASSERT_TRUE(parsed.ok);
    json::Fault fault;
    json::Fields top(parsed.value, "", fault, {"options"});
    json::Fields options(*top.get("options"), top.path_of("options"), fault, {"weights"});
    json::Fields weights(*options.get("weights"), options.path_of("weights"), fault, {"moved"});
    std::int64_t moved = 0;
    // `true` is not an integer, so `opt` returns false and records the fault under the full dotted
    // path.
    EXPECT_FALSE(weights.opt("moved", moved));
    EXPECT_EQ(fault.message,
              "options.weights.moved は -9223372036854775808 から 9223372036854775807 "
              "までの整数でなければなりません");
}

// Positions are 1-based line and column. Columns count characters, not bytes: in {"日本":x} the x is
// character 7, though it sits after six bytes of the two kanji. With 300 opening brackets the
// fault is at column 257, so 256 levels of nesting read and the 257th does not. The NUL after {}
// counts as an extra character at column 3.
TEST(JsonParse, SyntaxFaultsSayWhere) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "JSON として読めません（1行 1列: 中身が空です）"},
        {"{\n  \"a\": [1,\n  2", "JSON として読めません（3行 4列: 「,」か「]」がありません）"},
        {"{\"日本\":x}", "JSON として読めません（1行 7列: 値として読めない文字があります）"},
        {"{} {}", "JSON として読めません（1行 4列: 値のあとに余分な文字があります）"},
        {std::string("{}\0", 3), "JSON として読めません（1行 3列: 値のあとに余分な文字があります）"},
        {std::string(300, '[') + std::string(300, ']'),
         "JSON として読めません（1行 257列: 入れ子が深すぎます）"},
        {"\"\\ud800\"", "JSON として読めません（1行 2列: サロゲートの組が正しくありません）"},
        {"[\"a\\udc00b\"]", "JSON として読めません（1行 12列: サロゲートの組が正しくありません）"},
        {"{\"\\udfff\":1}", "JSON として読めません（1行 10列: サロゲートの組が正しくありません）"},
    };
    for (const Case& c : cases) {
        auto r = json::parse(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// Invalid UTF-8 inside a string does not fail the parse but reads as U+FFFD. A truncated sequence
// gives one replacement for the whole prefix. An encoded surrogate or an overlong form gives one
// replacement per byte. An escaped surrogate pair joins into the same 4-byte encoding as the raw
// character.
TEST(JsonParse, InvalidUtf8ReadsAsReplacement) {
    struct Case {
        std::string bytes;
        std::string read;
    } cases[] = {
        {"\xff", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                                // truncated sequence
        {"\xE3\x81", "\xEF\xBF\xBD"},                              // one replacement for a maximal prefix
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                  // valid 4-byte
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},                    // escaped pair
    };
    for (const Case& c : cases) {
        // Wrapping the bytes in a one-string array makes them a string value, read back from
        // `items[0]`.
        auto r = json::parse("[\"" + c.bytes + "\"]");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.value.items[0].text, c.read);
    }
}

TEST(JsonWrite, CompactAndEscapedAsJavaScript) {
    json::Writer w;
    w.begin_object()
        .member("s", std::string_view("q\"b\\\b\f\n\r\t\x01\x1f\x7f é\xE2\x80\xA8"))
        .member_int("i", -5)
        .member_uint("u", 18446744073709551615u)
        .key("a")
        .begin_array()
        .boolean(true)
        .null()
        .begin_object()
        .end_object()
        .begin_array()
        .end_array()
        .end_array()
        .end_object();
    EXPECT_EQ(w.text(),
              "{\"s\":\"q\\\"b\\\\\\b\\f\\n\\r\\t\\u0001\\u001f\x7f é\xE2\x80\xA8\",\"i\":-5,"
              "\"u\":18446744073709551615,\"a\":[true,null,{},[]]}");
    // `error_json` wraps a message in an object carrying the message under "error" and `ok` set to
    // false.
    EXPECT_EQ(json::error_json("問題を読めません: x"), R"({"error":"問題を読めません: x","ok":false})");
}

}  // namespace
