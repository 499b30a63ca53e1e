/*
 * Validates an exchange file and reports problems as Japanese messages. read_and_validate checks
 * the size, strips a byte-order mark and parses the JSON. validate then either stops at the first
 * fatal header problem with a single message, or runs every check in a fixed order and collects
 * findings in an ErrorList. The master lists are checked first, and their well-formed ids and day
 * lengths are gathered into Known; lessons and blocks are then checked against it.
 * parse_exchange_file, validate_json and errors_json turn the outcome into records or a JSON
 * answer.
 */
#include "exchange/validate.hpp"

#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "json/number_text.hpp"
#include "json/parse.hpp"
#include "json/write.hpp"

namespace exchange {

using json::number_text;
namespace {

using json::Value;
using IdSet = std::unordered_set<std::string_view>;

// Collects every finding; only the first 50 are turned into text.
class ErrorList {
  public:
    // make is called only while fewer than max_messages texts are kept, so text is built only for
    // shown findings. It runs before add returns, so lambdas that capture loop locals by reference
    // see them still alive.
    template <class MakeMessage>
    void add(MakeMessage make) {
        ++total_;
        // total_ counts every finding, including those whose text is never built.
        if (items_.size() < max_messages) items_.push_back(make());
    }
    std::uint64_t total() const { return total_; }
    // items_ stops growing only when it is full, so once total_ exceeds its size it holds exactly
    // max_messages. One summary line then gives the number left out: with max_messages 50 and 53
    // findings, the list has 50 messages plus one naming 3.
    std::vector<std::string> result() const {
        std::vector<std::string> out = items_;
        if (total_ > items_.size())
            out.push_back("ほか " + json::decimal(total_ - max_messages) + " 件のエラーがあります。");
        return out;
    }

  private:
    std::vector<std::string> items_;
    std::uint64_t total_ = 0;
};

// Numbers carry their source text, which is parsed again on each use.
double number(const Value& v) { return std::strtod(v.text.c_str(), nullptr); }

bool is_string(const Value* v) { return v && v->is_string(); }

// A finite number without a fractional part (1.0 counts as 1).
bool is_integer(const Value* v) {
    if (!v || !v->is_number()) return false;
    double d = number(*v);
    return std::isfinite(d) && std::floor(d) == d;
}

// The two differ on a missing member: the first requires presence, the second accepts absence but
// rejects null.
bool is_null_or_string(const Value* v) { return v && (v->is_null() || v->is_string()); }
bool is_absent_or_string(const Value* v) { return !v || v->is_string(); }

bool is_string_list(const Value* v) {
    if (!v || !v->is_array()) return false;
    for (const auto& item : v->items)
        if (!item.is_string()) return false;
    return true;
}

// The string `id` of an object entry, or nullptr.
const std::string* entry_id(const Value& entry) {
    // Both a missing id and a non-string id give nullptr, and callers treat either as a malformed
    // entry.
    const Value* id = field(entry, "id");
    return is_string(id) ? &id->text : nullptr;
}

std::string duplicate_message(std::string_view list, std::string_view id) {
    return std::string(list) + " の id「" + std::string(id) +
           "」が重なっています。同じ一覧の中で id は別々にしてください。";
}

// Steps that stop reading with a single message; empty when all pass.
std::string first_stop(const Value& root) {
    if (!root.is_object())
        return "ファイルの最上位がオブジェクトではありません。.timetable.json ファイルではないようです。";
    const Value* format = field(root, "format");
    if (!is_string(format) || format->text != "timetable-exchange")
        return "format が「timetable-exchange」ではありません。時間割の受け渡しファイルではないようです。";
    const Value* version = field(root, "version");
    if (version && version->is_number() && number(*version) > 1)
        return "新しい版のファイルです（version " + number_text(number(*version)) +
               "）。このアプリは version 1 までしか読めません。アプリを更新してください。";
    return {};
}

// These findings do not stop the later checks; every list is still examined.
void check_header(const Value& root, ErrorList& errors) {
    const Value* version = field(root, "version");
    if (!is_integer(version) || number(*version) < 1)
        errors.add([] { return std::string("version は 1 以上の整数にしてください。"); });
    if (!is_string(field(root, "name")))
        errors.add([] { return std::string("name（名前）は文字列にしてください。"); });
    if (!is_string(field(root, "exportedAt")))
        errors.add([] { return std::string("exportedAt（書き出した日時）は文字列にしてください。"); });
    if (!is_string(field(root, "exportedBy")))
        errors.add([] { return std::string("exportedBy（書き出したアプリ）は文字列にしてください。"); });
    const Value* extensions = field(root, "extensions");
    if (!extensions || !extensions->is_object())
        errors.add([] { return std::string("extensions はオブジェクトにしてください。"); });
}

struct Lists {
    const Value* days = nullptr;
    const Value* teachers = nullptr;
    const Value* classes = nullptr;
    const Value* rooms = nullptr;
    const Value* subjects = nullptr;
    const Value* lessons = nullptr;
    const Value* blocks = nullptr;
};

// A list that is missing or not an array is reported and then read as absent.
Lists find_lists(const Value& root, ErrorList& errors) {
    Lists lists;
    // Pointers into lists let one loop fill each member. A missing or non-array list stays
    // nullptr, which every later check treats as nothing to check.
    const std::pair<std::string_view, const Value**> keys[] = {
        {"days", &lists.days},     {"teachers", &lists.teachers}, {"classes", &lists.classes},
        {"rooms", &lists.rooms},   {"subjects", &lists.subjects}, {"lessons", &lists.lessons},
        {"blocks", &lists.blocks},
    };
    for (const auto& entry : keys) {
        // key views a string literal, so the lambdas' reference to it stays valid.
        std::string_view key = entry.first;
        const Value* v = field(root, key);
        if (!v)
            errors.add([&] { return std::string(key) + " がありません。"; });
        else if (!v->is_array())
            errors.add([&] { return std::string(key) + " は配列にしてください。"; });
        else
            *entry.second = v;
    }
    return lists;
}

// Walks one master list: malformed entries are reported and skipped, repeated
// ids reported; returns the ids of the well-formed entries.
template <class Rule>
IdSet check_entries(const Value* list, std::string_view name, std::string_view hint, Rule well_formed,
                    ErrorList& errors) {
    IdSet ids;
    if (!list) return ids;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        const Value& entry = list->items[i];
        const std::string* id = entry.is_object() ? entry_id(entry) : nullptr;
        if (!id || !well_formed(entry)) {
            errors.add([&] {
                return std::string(name) + " の " + json::decimal(std::uint64_t{i} + 1) +
                       " 番目の形が正しくありません（" + std::string(hint) + "）。";
            });
            continue;
        }
        // A repeated id is reported, but only its first entry counts as known.
        if (!ids.insert(*id).second) errors.add([&] { return duplicate_message(name, *id); });
    }
    return ids;
}

// periods must be an integer of at least 1: 0 and 2.5 make the entry malformed.
bool day_rule(const Value& e) {
    const Value* periods = field(e, "periods");
    return is_string(field(e, "label")) && is_integer(periods) && number(*periods) >= 1;
}
bool teacher_rule(const Value& e) { return is_string(field(e, "name")); }
bool class_rule(const Value& e) {
    // grade must be present, either as null or as an integer; a missing grade makes the entry
    // malformed, unlike subject's optional fields.
    const Value* grade = field(e, "grade");
    return grade && (grade->is_null() || is_integer(grade)) && is_string(field(e, "code")) &&
           is_string(field(e, "label"));
}
bool room_rule(const Value& e) { return is_string(field(e, "name")); }
bool subject_rule(const Value& e) {
    return is_string(field(e, "name")) && is_absent_or_string(field(e, "shortName")) &&
           is_absent_or_string(field(e, "group"));
}

bool is_day_id(std::string_view id) {
    for (std::string_view d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"})
        if (id == d) return true;
    return false;
}

// Runs over every entry with a string id, well-formed or not, so a bad day id is reported even
// when the entry is also malformed in another way.
void check_day_ids(const Value* days, ErrorList& errors) {
    if (!days) return;
    for (const auto& entry : days->items) {
        const std::string* id = entry.is_object() ? entry_id(entry) : nullptr;
        if (id && !is_day_id(*id))
            errors.add([&] {
                return "曜日の id「" + *id +
                       "」は使えません。mon・tue・wed・thu・fri・sat・sun のどれかにしてください。";
            });
    }
}

// A day longer than any week can hold (the solver's week has 128 cells) is
// refused before it reaches the interface's pages.
constexpr double max_periods_per_day = 128;

// A day with 200 periods is reported with 200 and the limit 128; 1e300 is an integer to is_integer
// and is reported here as well.
void check_day_lengths(const Value* days, ErrorList& errors) {
    if (!days) return;
    for (const auto& entry : days->items) {
        const std::string* id = entry.is_object() ? entry_id(entry) : nullptr;
        const Value* periods = field(entry, "periods");
        if (id && is_integer(periods) && number(*periods) > max_periods_per_day)
            errors.add([&] {
                return "曜日 " + *id + " の時限 " + number_text(number(*periods)) + " は多すぎます。1日 " +
                       number_text(max_periods_per_day) + " 限までにしてください。";
            });
    }
}

// Day id → periods, from every entry that has both, well-formed or not.
std::unordered_map<std::string_view, double> period_table(const Value* days) {
    std::unordered_map<std::string_view, double> table;
    if (!days) return table;
    for (const auto& entry : days->items) {
        const std::string* id = entry.is_object() ? entry_id(entry) : nullptr;
        const Value* periods = field(entry, "periods");
        if (id && is_integer(periods)) table[*id] = number(*periods);
    }
    return table;
}

struct Known {
    IdSet days, teachers, classes, rooms, subjects;
    std::unordered_map<std::string_view, double> periods;
};

// Every caller has already required `day` to be a string.
void check_slot(const std::string& label, const std::string& day, double period, const Known& known,
                ErrorList& errors) {
    // An unknown day ends the check, and the period is not compared.
    if (!known.days.count(day)) {
        errors.add([&] { return label + " が、存在しない曜日 " + day + " を指しています。"; });
        return;
    }
    auto found = known.periods.find(day);
    // Every id in known.days came from an entry with integer periods, so it is in the table; the
    // default 0 would put every period out of range. With mon at 6 periods, 0 and 7 are both
    // reported.
    double last = found == known.periods.end() ? 0 : found->second;
    if (period < 1 || period > last)
        errors.add([&] {
            return label + " の時限 " + number_text(period) + " が範囲外です。曜日 " + day + " は 1〜" +
                   number_text(last) + " 限にしてください。";
        });
}

// lesson_rule has already required ids to be an array of strings. Each unknown id gets its own
// message, repeats included.
void check_refs(const std::string& label, std::string_view kind, const Value& ids, const IdSet& known,
                ErrorList& errors) {
    for (const auto& id : ids.items)
        if (!known.count(id.text))
            errors.add([&] {
                return label + " が、存在しない" + std::string(kind) + " " + id.text + " を指しています。";
            });
}

// subjectId and linkId must be present as null or a string; the three id lists may be empty but
// must exist.
bool lesson_rule(const Value& e) {
    return is_string(field(e, "day")) && is_integer(field(e, "period")) &&
           is_null_or_string(field(e, "subjectId")) && is_string_list(field(e, "teacherIds")) &&
           is_string_list(field(e, "classIds")) && is_string_list(field(e, "roomIds")) &&
           is_null_or_string(field(e, "linkId"));
}

void check_lessons(const Value* lessons, const Known& known, ErrorList& errors) {
    if (!lessons) return;
    // seen is separate from the master lists. A repeated lesson id is reported, but that entry is
    // still checked in full.
    IdSet seen;
    for (std::size_t i = 0; i < lessons->items.size(); ++i) {
        const Value& entry = lessons->items[i];
        const std::string* id = entry.is_object() ? entry_id(entry) : nullptr;
        if (!id || !lesson_rule(entry)) {
            // A malformed lesson is named by its id when it has one, otherwise by its 1-based
            // position.
            errors.add([&] {
                std::string which =
                    id ? "授業 " + *id : "lessons の " + json::decimal(std::uint64_t{i} + 1) + " 番目";
                return which +
                       " の形が正しくありません（id・day・整数の "
                       "period・subjectId・teacherIds・classIds・roomIds・linkId が必要です）。";
            });
            continue;
        }
        std::string label = "授業 " + *id;
        if (!seen.insert(*id).second) errors.add([&] { return duplicate_message("lessons", *id); });
        // lesson_rule has proven that day is a string and period an integer, so these fields
        // exist.
        check_slot(label, field(entry, "day")->text, number(*field(entry, "period")), known, errors);
        const Value* subject = field(entry, "subjectId");
        // subjectId is present here, so only a string is looked up; null means the lesson has no
        // subject.
        if (subject->is_string() && !known.subjects.count(subject->text))
            errors.add([&] { return label + " が、存在しない科目 " + subject->text + " を指しています。"; });
        check_refs(label, "教員", *field(entry, "teacherIds"), known.teachers, errors);
        check_refs(label, "クラス", *field(entry, "classIds"), known.classes, errors);
        check_refs(label, "教室", *field(entry, "roomIds"), known.rooms, errors);
    }
}

// Blocks have no id, so there is no duplicate check, and each block is named by its 1-based
// position and teacher id.
void check_blocks(const Value* blocks, const Known& known, ErrorList& errors) {
    if (!blocks) return;
    for (std::size_t i = 0; i < blocks->items.size(); ++i) {
        const Value& entry = blocks->items[i];
        // field returns nullptr for a non-object entry, so these reads come before the object
        // check without harm.
        const Value* teacher = field(entry, "teacherId");
        const Value* day = field(entry, "day");
        const Value* period = field(entry, "period");
        std::string number_in_list = json::decimal(std::uint64_t{i} + 1);
        if (!entry.is_object() || !is_string(teacher) || !is_string(day) || !is_integer(period)) {
            errors.add([&] {
                return "blocks の " + number_in_list +
                       " 番目の形が正しくありません（teacherId・day・整数の period が必要です）。";
            });
            continue;
        }
        std::string label = "ブロック " + number_in_list + " 番目（教員 " + teacher->text + "）";
        if (!known.teachers.count(teacher->text))
            errors.add([&] { return label + " が、存在しない教員 " + teacher->text + " を指しています。"; });
        check_slot(label, day->text, number(*period), known, errors);
    }
}

}  // namespace

// The order of checks fixes the order of messages. Known must be complete before lessons and
// blocks, because check_slot and check_refs read it. An accepted file returns an empty list.
std::vector<std::string> validate(const json::Value& root) {
    if (std::string stop = first_stop(root); !stop.empty()) return {stop};
    ErrorList errors;
    check_header(root, errors);
    Lists lists = find_lists(root, errors);
    Known known;
    known.days =
        check_entries(lists.days, "days", "id・label・1以上の整数の periods が必要です", day_rule, errors);
    check_day_ids(lists.days, errors);
    check_day_lengths(lists.days, errors);
    known.periods = period_table(lists.days);
    known.teachers = check_entries(lists.teachers, "teachers", "id・name が必要です", teacher_rule, errors);
    known.classes = check_entries(lists.classes, "classes",
                                  "id・grade（数または null）・code・label が必要です", class_rule, errors);
    known.rooms = check_entries(lists.rooms, "rooms", "id・name が必要です", room_rule, errors);
    known.subjects =
        check_entries(lists.subjects, "subjects", "id・name が必要です。shortName・group は文字列です",
                      subject_rule, errors);
    check_lessons(lists.lessons, known, errors);
    check_blocks(lists.blocks, known, errors);
    return errors.total() > 0 ? errors.result() : std::vector<std::string>{};
}

// Counts UTF-16 code units in the text after json::sanitize_utf8. "aあ😀" has 1+3+4 bytes and 1+1+2
// = 4 units.
std::uint64_t utf16_length(std::string_view text) {
    std::string clean = json::sanitize_utf8(text);
    std::uint64_t units = 0;
    for (unsigned char c : clean) {
        if ((c & 0xC0) != 0x80) ++units;  // one per character…
        if (c >= 0xF0) ++units;           // …and a second for those beyond U+FFFF
    }
    return units;
}

namespace {

// Reads the text into `root` and validates it; the rejection's messages, or
// none when accepted.
std::vector<std::string> read_and_validate(std::string_view text, json::Value& root) {
    // A character never takes fewer bytes than UTF-16 units, so only a text
    // of more bytes than the limit needs counting.
    if (text.size() > max_text_units && utf16_length(text) > max_text_units)
        return {"ファイルが大きすぎます（10MB を超えています）。"};
    // The byte-order mark is removed after the size check, so it still counts toward the limit.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    json::ParseOutcome parsed = json::parse(text);
    if (!parsed.ok)
        return {"JSON として読めません。.timetable.json ファイルを選んでいるか確認してください。"};
    // root is filled only when parsing succeeds; validate checks that tree, and
    // parse_exchange_file later reads the same tree.
    root = std::move(parsed.value);
    return validate(root);
}

}  // namespace

// read_document runs only on an accepted tree. On rejection, file stays default-constructed and ok
// stays false.
ParseResult parse_exchange_file(std::string_view text) {
    ParseResult result;
    json::Value root;
    result.errors = read_and_validate(text, root);
    if (!result.errors.empty()) return result;
    result.ok = true;
    result.file = read_document(root);
    return result;
}

// Writes the messages in the order validation produced them, followed by ok false.
std::string errors_json(const std::vector<std::string>& errors) {
    json::Writer w;
    w.begin_object().key("errors").begin_array();
    for (const auto& e : errors) w.string(e);
    w.end_array().member("ok", false).end_object();
    return w.take();
}

// Runs the same reading and checks as parse_exchange_file but builds no records.
std::string validate_json(std::string_view text) {
    json::Value root;
    std::vector<std::string> errors = read_and_validate(text, root);
    if (!errors.empty()) return errors_json(errors);
    // Warnings are always empty in this version of the format.
    json::Writer w;
    w.begin_object().member("ok", true).key("warnings").begin_array().end_array().end_object();
    return w.take();
}

}  // namespace exchange
