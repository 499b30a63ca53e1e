/*
 * Tests exchange-file validation through its whole message list. exchange_file builds a small
 * valid file member by member, and each case replaces or drops members. errors_of parses the text
 * and returns the messages, while also checking that ok is true exactly when there are none.
 * Reading faults (text that is not JSON, not an object, of the wrong format or a newer version)
 * stop validation with one message. All later faults are gathered in order: header fields, lists,
 * entries, then references. The messages are compared as whole strings and in order, so both the
 * wording and the order of the checks are under test, along with the fifty-message cap, the JSON
 * answer, UTF-16 length and the size limit.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exchange/validate.hpp"
#include "json/parse.hpp"

namespace {

using Messages = std::vector<std::string>;

// Fixes the order of members in the generated text. A change under any key missing from this list
// is never written.
const char* const top_keys[] = {"format",  "version",  "name",      "exportedAt", "exportedBy",
                                "days",    "teachers", "classes",   "rooms",      "subjects",
                                "lessons", "blocks",   "extensions"};

// A small valid file, written member by member; a change replaces a member's
// JSON text, and the text "-" leaves the member out.
std::string exchange_file(const std::map<std::string, std::string>& changes = {}) {
    // valid.at throws if top_keys names a key that has no entry here.
    const std::map<std::string, std::string> valid = {
        {"format", R"("timetable-exchange")"},
        {"version", "1"},
        {"name", R"("テスト高校")"},
        {"exportedAt", R"("2026-04-01T09:30:00.000Z")"},
        {"exportedBy", R"("zorvan")"},
        {"days", R"([{"id":"mon","label":"月","periods":6},{"id":"tue","label":"火","periods":6}])"},
        {"teachers", R"([{"id":"t1","name":"山田"},{"id":"t2","name":"佐藤"}])"},
        {"classes",
         R"([{"id":"c1","grade":1,"code":"1","label":"1-1"},{"id":"c2","grade":null,"code":"2","label":"特"}])"},
        {"rooms", R"([{"id":"r1","name":"1-1教室"}])"},
        {"subjects",
         R"([{"id":"s1","name":"数学I","shortName":"数I","group":"数学"},{"id":"s2","name":"体育"}])"},
        {"lessons",
         R"([{"id":"L1","day":"mon","period":1,"subjectId":"s1","teacherIds":["t1"],"classIds":["c1"],"roomIds":["r1"],"linkId":null}])"},
        {"blocks", R"([{"teacherId":"t2","day":"tue","period":6}])"},
        {"extensions", R"({"other":{"x":1},"zorvan":{"store":{}}})"},
    };
    // A comma is added only once something follows the opening brace, so a file whose first member
    // is dropped still starts cleanly. For example, without format, version becomes the first
    // member.
    std::string text = "{";
    for (const char* key : top_keys) {
        auto change = changes.find(key);
        const std::string& value = change != changes.end() ? change->second : valid.at(key);
        if (value == "-") continue;
        if (text.size() > 1) text += ",";
        text += "\"" + std::string(key) + "\":" + value;
    }
    return text + "}";
}

// One lesson object in the mon–tue fixture, with its members given whole.
std::string lesson(const std::string& members) { return "{" + members + "}"; }
const std::string lesson_rest =
    R"("subjectId":null,"teacherIds":[],"classIds":[],"roomIds":[],"linkId":null)";

// Each case therefore also checks that ok agrees with an empty error list.
Messages errors_of(const std::string& text) {
    exchange::ParseResult result = exchange::parse_exchange_file(text);
    EXPECT_EQ(result.ok, result.errors.empty());
    return result.errors;
}

// Each text must give no messages: a single byte order mark, an invalid byte inside a string,
// version 1.0, empty lessons, blocks and extensions, and a period written as 6.0 on the last
// period of tue.
TEST(Validate, AcceptsValidFiles) {
    const std::string files[] = {
        exchange_file(),
        "\xEF\xBB\xBF" + exchange_file(),                // byte order mark
        exchange_file({{"name", "\"bad \xFF byte\""}}),  // invalid UTF-8 reads as U+FFFD
        exchange_file({{"version", "1.0"}}),             // 1.0 is the integer 1
        exchange_file({{"lessons", "[]"}, {"blocks", "[]"}, {"extensions", "{}"}}),
        exchange_file(
            {{"lessons", "[" + lesson(R"("id":"L1","day":"tue","period":6.0,)" + lesson_rest) + "]"}}),
        // Of repeated keys the last one counts, as in JavaScript.
        "{\"format\":\"other\"," + exchange_file().substr(1),
    };
    for (const auto& text : files) EXPECT_EQ(errors_of(text), Messages{}) << text;
    // A successful answer carries an empty warnings list.
    EXPECT_EQ(exchange::validate_json(exchange_file()), R"({"ok":true,"warnings":[]})");
}

// Absent or null optional members read as empty optionals, and a grade is read as a number.
TEST(Validate, ReadsTheAcceptedDocument) {
    exchange::ParseResult result = exchange::parse_exchange_file(exchange_file());
    ASSERT_TRUE(result.ok);
    const exchange::Document& doc = result.file;
    EXPECT_EQ(doc.name, "テスト高校");
    ASSERT_EQ(doc.days.size(), 2u);
    EXPECT_EQ(doc.days[1].id, "tue");
    EXPECT_EQ(doc.days[1].periods, 6);
    ASSERT_EQ(doc.classes.size(), 2u);
    EXPECT_EQ(doc.classes[0].grade, 1.0);
    EXPECT_FALSE(doc.classes[1].grade.has_value());
    EXPECT_EQ(doc.subjects[0].group, "数学");
    EXPECT_FALSE(doc.subjects[1].short_name.has_value());
    ASSERT_EQ(doc.lessons.size(), 1u);
    EXPECT_EQ(doc.lessons[0].subject_id, "s1");
    EXPECT_EQ(doc.lessons[0].room_ids, std::vector<std::string>{"r1"});
    EXPECT_FALSE(doc.lessons[0].link_id.has_value());
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.blocks[0].period, 6);
    // Both members of extensions are kept, including the one under an unrelated key.
    EXPECT_EQ(doc.extensions.members.size(), 2u);
}

struct Case {
    const char* what;
    std::string text;
    Messages errors;
};

// These messages end validation at once, so no other fault is reported alongside them.
const std::string not_json =
    "JSON として読めません。.timetable.json ファイルを選んでいるか確認してください。";
const std::string not_object =
    "ファイルの最上位がオブジェクトではありません。.timetable.json ファイルではないようです。";
const std::string wrong_format =
    "format が「timetable-exchange」ではありません。時間割の受け渡しファイルではないようです。";
// The version appears as the validator formats it, which can differ from the file text.
std::string newer(const std::string& version) {
    return "新しい版のファイルです（version " + version +
           "）。このアプリは version 1 までしか読めません。アプリを更新してください。";
}
const std::string bad_version = "version は 1 以上の整数にしてください。";

// In several cases other members are also wrong, such as days given as 5, yet only one message
// comes back. Version 1.5 counts as newer rather than malformed. Numbers are printed in JavaScript
// style: 1e21 as 1e+21 and 20.000 as 20. Only one byte order mark is stripped, so a second one
// makes the text unreadable as JSON.
TEST(Validate, StopsAtTheFirstReadingFault) {
    const Case cases[] = {
        {"empty text", "", {not_json}},
        {"broken JSON", "{\"format\":", {not_json}},
        {"byte order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF{}", {not_json}},
        {"array", "[]", {not_object}},
        {"null", "null", {not_object}},
        {"string", "\"timetable-exchange\"", {not_object}},
        {"format missing", exchange_file({{"format", "-"}}), {wrong_format}},
        {"format of another kind", R"({"format":"timetable-problem","days":5})", {wrong_format}},
        {"format not a string", exchange_file({{"format", "1"}}), {wrong_format}},
        {"last repeated format wrong", R"({"format":"timetable-exchange","format":"x"})", {wrong_format}},
        {"version 2", exchange_file({{"version", "2"}, {"days", "5"}}), {newer("2")}},
        {"version 1.5", exchange_file({{"version", "1.5"}}), {newer("1.5")}},
        {"version 1e21", exchange_file({{"version", "1e21"}}), {newer("1e+21")}},
        {"version 20.000", exchange_file({{"version", "20.000"}}), {newer("20")}},
    };
    for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.errors) << c.what;
}

// Any version that is not a number, not positive or not a whole number draws the same message.
// When several header fields are wrong, all of them are reported, in the order version, name,
// exportedAt, exportedBy, extensions.
TEST(Validate, ReportsHeaderFaults) {
    const Case cases[] = {
        {"version as a string", exchange_file({{"version", "\"2\""}}), {bad_version}},
        {"version 0", exchange_file({{"version", "0"}}), {bad_version}},
        {"version -0", exchange_file({{"version", "-0"}}), {bad_version}},
        {"version 0.5", exchange_file({{"version", "0.5"}}), {bad_version}},
        {"version missing", exchange_file({{"version", "-"}}), {bad_version}},
        {"all header faults",
         exchange_file({{"version", "null"},
                        {"name", "5"},
                        {"exportedAt", "-"},
                        {"exportedBy", "null"},
                        {"extensions", "[]"}}),
         {bad_version, "name（名前）は文字列にしてください。",
          "exportedAt（書き出した日時）は文字列にしてください。",
          "exportedBy（書き出したアプリ）は文字列にしてください。",
          "extensions はオブジェクトにしてください。"}},
        {"extensions null",
         exchange_file({{"extensions", "null"}}),
         {"extensions はオブジェクトにしてください。"}},
    };
    for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.errors) << c.what;
}

// A list that is missing or not an array is reported, with separate wording for each case, and is
// then treated as empty. As a result, references into it also fail, for example lesson L1 to mon
// and the block to tue or t2.
TEST(Validate, ListsMissingOrNotArraysCountAsEmpty) {
    const Case cases[] = {
        {"days missing",
         exchange_file({{"days", "-"}}),
         {"days がありません。", "授業 L1 が、存在しない曜日 mon を指しています。",
          "ブロック 1 番目（教員 t2） が、存在しない曜日 tue を指しています。"}},
        {"teachers an object",
         exchange_file({{"teachers", "{}"}}),
         {"teachers は配列にしてください。", "授業 L1 が、存在しない教員 t1 を指しています。",
          "ブロック 1 番目（教員 t2） が、存在しない教員 t2 を指しています。"}},
        {"every list wrong",
         exchange_file({{"days", "null"},
                        {"teachers", "-"},
                        {"classes", "1"},
                        {"rooms", "\"r\""},
                        {"subjects", "{}"},
                        {"lessons", "-"},
                        {"blocks", "true"}}),
         {"days は配列にしてください。", "teachers がありません。", "classes は配列にしてください。",
          "rooms は配列にしてください。", "subjects は配列にしてください。", "lessons がありません。",
          "blocks は配列にしてください。"}},
    };
    for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.errors) << c.what;
}

// Entries are numbered from 1. An entry of the wrong shape is not entered in its list, so
// references to it fail as if it were absent.
TEST(Validate, ReportsMalformedAndRepeatedEntries) {
    const std::string day_hint = "（id・label・1以上の整数の periods が必要です）。";
    const std::string class_hint = "（id・grade（数または null）・code・label が必要です）。";
    const std::string subject_hint = "（id・name が必要です。shortName・group は文字列です）。";
    const Case cases[] = {
        {"days entries of every wrong shape",
         exchange_file(
             {{"days",
               R"([{"id":"mon","label":"月","periods":6},5,{"id":"tue","label":"火","periods":0},)"
               R"({"id":"wed","periods":5},{"label":"木","periods":5},{"id":"fri","label":"金","periods":1.5}])"},
              {"blocks", "[]"}}),
         {"days の 2 番目の形が正しくありません" + day_hint,
          "days の 3 番目の形が正しくありません" + day_hint,
          "days の 4 番目の形が正しくありません" + day_hint,
          "days の 5 番目の形が正しくありません" + day_hint,
          "days の 6 番目の形が正しくありません" + day_hint}},
        {"repeated day: the later periods count",
         exchange_file(
             {{"days", R"([{"id":"mon","label":"月","periods":6},{"id":"mon","label":"月","periods":3}])"},
              {"lessons", "[" + lesson(R"("id":"L1","day":"mon","period":5,)" + lesson_rest) + "]"},
              {"blocks", "[]"}}),
         {"days の id「mon」が重なっています。同じ一覧の中で id は別々にしてください。",
          "授業 L1 の時限 5 が範囲外です。曜日 mon は 1〜3 限にしてください。"}},
        {"day names outside the seven, malformed or not",
         exchange_file(
             {{"days",
               R"([{"id":"monday","label":"月","periods":6},{"id":"xyz","periods":6},{"id":"tue","label":"火","periods":6}])"},
              {"lessons", "[" + lesson(R"("id":"L1","day":"monday","period":2,)" + lesson_rest) + "]"}}),
         {"days の 2 番目の形が正しくありません" + day_hint,
          "曜日の id「monday」は使えません。mon・tue・wed・thu・fri・sat・sun のどれかにしてください。",
          "曜日の id「xyz」は使えません。mon・tue・wed・thu・fri・sat・sun のどれかにしてください。"}},
        {"a day of 128 periods is read, longer ones are refused",
         exchange_file(
             {{"days", R"([{"id":"mon","label":"月","periods":128},{"id":"tue","label":"火","periods":129},)"
                       R"({"id":"wed","label":"水","periods":1e9}])"}}),
         {"曜日 tue の時限 129 は多すぎます。1日 128 限までにしてください。",
          "曜日 wed の時限 1000000000 は多すぎます。1日 128 限までにしてください。"}},
        {"teachers and rooms need names",
         exchange_file(
             {{"teachers",
               R"([{"id":"t1","name":"山田"},{"id":"t2"},{"id":7,"name":"x"},{"id":"t1","name":"別"}])"},
              {"rooms", R"([{"id":"r1","name":null}])"}}),
         {"teachers の 2 番目の形が正しくありません（id・name が必要です）。",
          "teachers の 3 番目の形が正しくありません（id・name が必要です）。",
          "teachers の id「t1」が重なっています。同じ一覧の中で id は別々にしてください。",
          "rooms の 1 番目の形が正しくありません（id・name が必要です）。",
          "授業 L1 が、存在しない教室 r1 を指しています。",
          "ブロック 1 番目（教員 t2） が、存在しない教員 t2 を指しています。"}},
        {"classes need grade present",
         exchange_file(
             {{"classes",
               R"([{"id":"c1","grade":1,"code":"1","label":"1-1"},{"id":"c2","code":"2","label":"x"},)"
               R"({"id":"c3","grade":1.5,"code":"3","label":"x"},{"id":"c4","grade":2,"code":4,"label":"x"},)"
               R"({"id":"c5","grade":null,"code":"5"}])"}}),
         {"classes の 2 番目の形が正しくありません" + class_hint,
          "classes の 3 番目の形が正しくありません" + class_hint,
          "classes の 4 番目の形が正しくありません" + class_hint,
          "classes の 5 番目の形が正しくありません" + class_hint}},
        {"subjects' optional strings",
         exchange_file({{"subjects", R"([{"id":"s1","name":"数学I"},{"id":"s2","name":"a","shortName":null},)"
                                     R"({"id":"s3","name":"b","group":5},{"id":"s4"}])"}}),
         {"subjects の 2 番目の形が正しくありません" + subject_hint,
          "subjects の 3 番目の形が正しくありません" + subject_hint,
          "subjects の 4 番目の形が正しくありません" + subject_hint}},
    };
    for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.errors) << c.what;
}

// A lesson with a readable id is named by that id, while one without an id, or a null entry, is
// named by its position.
TEST(Validate, ChecksLessonsAndBlocks) {
    const std::string lesson_hint =
        " の形が正しくありません（id・day・整数の period・subjectId・teacherIds・classIds・roomIds・linkId "
        "が必要です）。";
    const std::string block_hint =
        " 番目の形が正しくありません（teacherId・day・整数の period が必要です）。";
    const Case cases[] = {
        {"malformed lessons",
         exchange_file(
             {{"lessons",
               "[" +
                   lesson(
                       R"("id":"A","day":"mon","period":1,"subjectId":null,"teacherIds":[],"classIds":[],"roomIds":[])") +
                   "," + lesson(R"("day":"mon","period":1,)" + lesson_rest) + ",null," +
                   lesson(R"("id":"B","day":"mon","period":"1",)" + lesson_rest) + "," +
                   lesson(
                       R"("id":"C","day":"mon","period":1,"subjectId":null,"teacherIds":[1],"classIds":[],"roomIds":[],"linkId":null)") +
                   "," +
                   lesson(
                       R"("id":"D","day":"mon","period":1,"teacherIds":[],"classIds":[],"roomIds":[],"linkId":null)") +
                   "]"}}),
         {"授業 A" + lesson_hint, "lessons の 2 番目" + lesson_hint, "lessons の 3 番目" + lesson_hint,
          "授業 B" + lesson_hint, "授業 C" + lesson_hint, "授業 D" + lesson_hint}},
        {"every reference of a lesson, in order",
         exchange_file(
             {{"lessons",
               "[" +
                   lesson(
                       R"("id":"L1","day":"mon","period":1,"subjectId":"s1","teacherIds":["t1"],"classIds":["c1"],"roomIds":[],"linkId":null)") +
                   "," +
                   lesson(
                       R"("id":"L1","day":"wed","period":1,"subjectId":"s9","teacherIds":["tx","t1","tx"],"classIds":["c1","cx"],"roomIds":["rx"],"linkId":"g")") +
                   "]"}}),
         {"lessons の id「L1」が重なっています。同じ一覧の中で id は別々にしてください。",
          "授業 L1 が、存在しない曜日 wed を指しています。", "授業 L1 が、存在しない科目 s9 を指しています。",
          "授業 L1 が、存在しない教員 tx を指しています。", "授業 L1 が、存在しない教員 tx を指しています。",
          "授業 L1 が、存在しないクラス cx を指しています。",
          "授業 L1 が、存在しない教室 rx を指しています。"}},
        {"periods out of range",
         exchange_file(
             {{"lessons", "[" + lesson(R"("id":"P0","day":"mon","period":0,)" + lesson_rest) + "," +
                              lesson(R"("id":"P7","day":"tue","period":7,)" + lesson_rest) + "," +
                              lesson(R"("id":"Pneg","day":"mon","period":-0,)" + lesson_rest) + "," +
                              lesson(R"("id":"Pbig","day":"mon","period":1e21,)" + lesson_rest) + "]"}}),
         {"授業 P0 の時限 0 が範囲外です。曜日 mon は 1〜6 限にしてください。",
          "授業 P7 の時限 7 が範囲外です。曜日 tue は 1〜6 限にしてください。",
          "授業 Pneg の時限 0 が範囲外です。曜日 mon は 1〜6 限にしてください。",
          "授業 Pbig の時限 1e+21 が範囲外です。曜日 mon は 1〜6 限にしてください。"}},
        {"a day with 0 periods does not exist",
         exchange_file(
             {{"days", R"([{"id":"mon","label":"月","periods":6},{"id":"tue","label":"火","periods":0}])"},
              {"lessons", "[" + lesson(R"("id":"L1","day":"tue","period":1,)" + lesson_rest) + "]"},
              {"blocks", "[]"}}),
         {"days の 2 番目の形が正しくありません（id・label・1以上の整数の periods が必要です）。",
          "授業 L1 が、存在しない曜日 tue を指しています。"}},
        {"blocks",
         exchange_file(
             {{"blocks",
               R"([{"teacherId":"t1","day":"mon","period":1.5},7,{"teacherId":"tx","day":"mon","period":9},)"
               R"({"teacherId":"t1","day":"sun","period":1},{"teacherId":"t2","day":"tue","period":6}])"}}),
         {"blocks の 1" + block_hint, "blocks の 2" + block_hint,
          "ブロック 3 番目（教員 tx） が、存在しない教員 tx を指しています。",
          "ブロック 3 番目（教員 tx） の時限 9 が範囲外です。曜日 mon は 1〜6 限にしてください。",
          "ブロック 4 番目（教員 t1） が、存在しない曜日 sun を指しています。"}},
    };
    for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.errors) << c.what;
}

// A file whose teachers list has `count` entries without a name.
std::string file_with_faults(int count) {
    std::string teachers = "[";
    for (int i = 0; i < count; ++i) teachers += std::string(i ? "," : "") + "{\"id\":\"x\"}";
    return exchange_file({{"teachers", teachers + "]"}, {"lessons", "[]"}, {"blocks", "[]"}});
}

// Up to fifty messages are returned as they are. Beyond that, the first fifty are kept and one
// more line counts the rest; for example, 120 faults give 50 messages plus a line for the other
// 70.
TEST(Validate, KeepsFiftyMessagesAndCountsTheRest) {
    Messages fifty = errors_of(file_with_faults(50));
    ASSERT_EQ(fifty.size(), 50u);
    EXPECT_EQ(fifty.back(), "teachers の 50 番目の形が正しくありません（id・name が必要です）。");

    Messages fifty_one = errors_of(file_with_faults(51));
    ASSERT_EQ(fifty_one.size(), 51u);
    EXPECT_EQ(fifty_one[49], fifty.back());
    EXPECT_EQ(fifty_one[50], "ほか 1 件のエラーがあります。");

    Messages many = errors_of(file_with_faults(120));
    ASSERT_EQ(many.size(), 51u);
    EXPECT_EQ(many[0], "teachers の 1 番目の形が正しくありません（id・name が必要です）。");
    EXPECT_EQ(many[50], "ほか 70 件のエラーがあります。");
}

// A rejection answer lists its errors and ok:false, with no warnings member.
TEST(Validate, AnswersRejectionsAsJson) {
    EXPECT_EQ(exchange::validate_json("[]"), "{\"errors\":[\"" + not_object + "\"],\"ok\":false}");
    EXPECT_EQ(
        exchange::validate_json(exchange_file({{"name", "-"}, {"exportedBy", "-"}})),
        R"({"errors":["name（名前）は文字列にしてください。","exportedBy（書き出したアプリ）は文字列にしてください。"],"ok":false})");
}

// Validating an already parsed value gives the same messages as validating the text.
TEST(Validate, ValidatesAParsedValue) {
    json::ParseOutcome parsed = json::parse(exchange_file({{"name", "-"}}));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(exchange::validate(parsed.value), Messages{"name（名前）は文字列にしてください。"});
    parsed = json::parse(exchange_file());
    EXPECT_EQ(exchange::validate(parsed.value), Messages{});
}

// Characters outside the basic plane count as 2 units and the others as 1. Each invalid byte
// counts 1, and so does each incomplete sequence. A truncated three-byte sequence followed by a is
// therefore 2. The byte order mark counts as one unit.
TEST(Validate, CountsLengthInUtf16Units) {
    const std::pair<std::string, std::uint64_t> cases[] = {
        {"", 0},
        {"a", 1},
        {"é", 1},
        {"あ", 1},
        {"😀", 2},
        {"a😀あ", 4},
        {"\xFF", 1},
        {"\xE3\x81", 1},
        {"\xE3\x81"
         "a",
         2},
        {"\xF0\x9F\x98", 1},
        {"\xEF\xBB\xBF{}", 3},
    };
    for (const auto& [text, units] : cases) EXPECT_EQ(exchange::utf16_length(text), units) << text;
}

// A valid file padded with `name` to exactly `units` UTF-16 units; 3-byte
// and 4-byte characters make its byte length larger than that.
std::string file_of_length(std::uint64_t units) {
    // The empty name already includes its two quotes, so putting the padding inside the quotes
    // adds exactly the padding's units.
    std::string base = exchange_file({{"name", "\"\""}});
    // left is unsigned, so units must exceed the base length by at least the 300000 units the loop
    // below subtracts.
    std::uint64_t left = units - exchange::utf16_length(base);
    std::string padding;
    for (int i = 0; i < 100000; ++i, left -= 3) padding += "😀あ";  // 3 units, 7 bytes
    padding.append(left, 'a');
    std::string text = exchange_file({{"name", "\"" + padding + "\""}});
    EXPECT_EQ(exchange::utf16_length(text), units);
    return text;
}

// Exactly max_text_units units is accepted and one more is refused. The byte order mark is counted
// towards the length. Text over the limit is refused for its size even when it is not JSON, which
// shows that the length is checked before parsing.
TEST(Validate, RefusesTextsOverTenMegabytes) {
    const std::string too_large = "ファイルが大きすぎます（10MB を超えています）。";
    EXPECT_EQ(errors_of(file_of_length(exchange::max_text_units)), Messages{});
    EXPECT_EQ(errors_of(file_of_length(exchange::max_text_units + 1)), Messages{too_large});
    // The byte order mark counts towards the length.
    EXPECT_EQ(errors_of("\xEF\xBB\xBF" + file_of_length(exchange::max_text_units)), Messages{too_large});
    // Even text that is no JSON at all.
    EXPECT_EQ(errors_of(std::string(exchange::max_text_units + 1, '[')), Messages{too_large});
}

}  // namespace
