/*
 * Turns a parsed JSON tree into exchange::Document records. Small readers fetch a member through
 * field and fall back to an empty string, zero, nullopt or an empty list when the member is
 * missing or of another type, so reading never fails. Meaningful records therefore depend on
 * validation having run on the same tree beforehand.
 */
#include "exchange/model.hpp"

#include <cstdlib>

namespace exchange {
namespace {

std::string string_of(const json::Value& object, std::string_view key) {
    const json::Value* v = field(object, key);
    // A non-string or missing member reads as an empty string, which cannot be told apart from a
    // real "".
    return v && v->is_string() ? v->text : std::string();
}

std::optional<std::string> optional_string(const json::Value& object, std::string_view key) {
    const json::Value* v = field(object, key);
    // Both absent and null give nullopt, so a JSON null subjectId or linkId reads the same as a
    // missing one.
    if (v && v->is_string()) return v->text;
    return std::nullopt;
}

double number_of(const json::Value& object, std::string_view key) {
    const json::Value* v = field(object, key);
    // Numbers keep their source text and are converted here, so "1e2" reads as 100 and a missing
    // period as 0.
    return v && v->is_number() ? std::strtod(v->text.c_str(), nullptr) : 0;
}

std::vector<std::string> strings_of(const json::Value& object, std::string_view key) {
    std::vector<std::string> out;
    const json::Value* v = field(object, key);
    if (!v || !v->is_array()) return out;
    // Non-string items are skipped instead of rejecting the whole list.
    for (const auto& item : v->items)
        if (item.is_string()) out.push_back(item.text);
    return out;
}

// The object entries of a top-level list, read one by one.
template <class T, class Read>
std::vector<T> list_of(const json::Value& root, std::string_view key, Read read) {
    // Entries that are not objects are skipped, so a record's position can differ from its
    // position in the JSON list when such entries exist.
    std::vector<T> out;
    const json::Value* list = field(root, key);
    if (!list || !list->is_array()) return out;
    for (const auto& entry : list->items)
        if (entry.is_object()) out.push_back(read(entry));
    return out;
}

}  // namespace

// Searches from the back so a repeated key yields its last value: {"a":1,"a":2} gives the member
// 2.
const json::Value* field(const json::Value& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    for (auto it = object.members.rbegin(); it != object.members.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

// The fields are read independently, so their order here does not matter; only the list contents
// keep source order.
Document read_document(const json::Value& root) {
    Document doc;
    doc.version = number_of(root, "version");
    doc.name = string_of(root, "name");
    doc.exported_at = string_of(root, "exportedAt");
    doc.exported_by = string_of(root, "exportedBy");
    doc.days = list_of<Day>(root, "days", [](const json::Value& e) {
        return Day{string_of(e, "id"), string_of(e, "label"), number_of(e, "periods")};
    });
    doc.teachers = list_of<Teacher>(root, "teachers", [](const json::Value& e) {
        return Teacher{string_of(e, "id"), string_of(e, "name")};
    });
    doc.classes = list_of<SchoolClass>(root, "classes", [](const json::Value& e) {
        // grade starts as nullopt and is set only for a number, so both null and a missing grade
        // leave it empty.
        SchoolClass c{string_of(e, "id"), std::nullopt, string_of(e, "code"), string_of(e, "label")};
        const json::Value* grade = field(e, "grade");
        if (grade && grade->is_number()) c.grade = std::strtod(grade->text.c_str(), nullptr);
        return c;
    });
    doc.rooms = list_of<Room>(root, "rooms", [](const json::Value& e) {
        return Room{string_of(e, "id"), string_of(e, "name")};
    });
    doc.subjects = list_of<Subject>(root, "subjects", [](const json::Value& e) {
        return Subject{string_of(e, "id"), string_of(e, "name"), optional_string(e, "shortName"),
                       optional_string(e, "group")};
    });
    doc.lessons = list_of<Lesson>(root, "lessons", [](const json::Value& e) {
        return Lesson{string_of(e, "id"),          string_of(e, "day"),
                      number_of(e, "period"),      optional_string(e, "subjectId"),
                      strings_of(e, "teacherIds"), strings_of(e, "classIds"),
                      strings_of(e, "roomIds"),    optional_string(e, "linkId")};
    });
    doc.blocks = list_of<Block>(root, "blocks", [](const json::Value& e) {
        return Block{string_of(e, "teacherId"), string_of(e, "day"), number_of(e, "period")};
    });
    // Missing or non-object extensions become an empty object, so later code can always treat them
    // as one.
    if (const json::Value* ext = field(root, "extensions"); ext && ext->is_object())
        doc.extensions = *ext;
    else
        doc.extensions.type = json::Type::Object;
    return doc;
}

}  // namespace exchange
