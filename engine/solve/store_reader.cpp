/*
 * Reads one assignment object into a StoreItem, treating a missing member or a member of the wrong
 * type as absent rather than as an error. read_store_item gathers the id, the teacher and class
 * lists through read_string_list, and the rooms through read_rooms. The weekly count goes through
 * number_of and whole_count and is capped at max_weekly_periods before split_sessions cuts it into
 * sessions. Fixed slots go through read_slot_list and read_slot. member_of and number_of both
 * accept null, so lookups can be chained without checks in between.
 */
#include "solve/store_reader.hpp"

#include <cmath>
#include <cstdlib>
#include <set>

namespace solve {

const json::Value* member_of(const json::Value* object, std::string_view key) {
    return object ? object->find(key) : nullptr;
}

std::optional<double> number_of(const json::Value* v) {
    if (!v || !v->is_number()) return std::nullopt;
    // The parser hands over valid JSON number text, which strtod reads whole.
    return std::strtod(v->text.c_str(), nullptr);
}

// Infinity and NaN fail isfinite, 2.5 fails the floor test, and 0.5 fails x >= 1.
bool is_whole_positive(double x) { return std::isfinite(x) && x >= 1 && std::floor(x) == x; }

std::uint32_t whole_count(double x) {
    // This also catches NaN, because every comparison with NaN is false.
    if (!(x > 0)) return 0;
    double f = std::floor(x);
    // Casting a value past the u32 range would be undefined, so large values saturate instead:
    // 1e12 gives 4294967295, and so does +infinity.
    if (f >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(f);
}

namespace {

// Only called after is_whole_positive, so x is finite, whole and at least 1. The literal rounds to
// 2^64 as a double, so every value the cast could not hold saturates.
std::uint64_t wide_period(double x) {
    if (x >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<std::uint64_t>(x);
}

bool is_non_empty_string(const json::Value* v) { return v && v->is_string() && !v->text.empty(); }

std::vector<std::string> read_rooms(const json::Value& a) {
    std::vector<std::string> rooms;
    const json::Value* list = a.find("roomIds");
    // A roomIds array takes precedence over roomId even when it yields no room. Empty strings and
    // repeats are dropped, and first-seen order is kept.
    if (list && list->is_array()) {
        std::set<std::string> seen;
        for (const json::Value& r : list->items)
            if (r.is_string() && !r.text.empty() && seen.insert(r.text).second) rooms.push_back(r.text);
    } else if (const json::Value* room = a.find("roomId"); is_non_empty_string(room)) {
        rooms.push_back(room->text);
    }
    return rooms;
}

std::string subject_text(const json::Value& a, const std::map<std::string, std::string>& names) {
    const json::Value* id = a.find("subjectId");
    if (!id || !id->is_string()) return {};
    auto it = names.find(id->text);
    // An id that is not in names is returned as it stands, so an unknown subject still gets a
    // non-empty label.
    return it != names.end() ? it->second : id->text;
}

}  // namespace

std::optional<StoreSlot> read_slot(const json::Value* v) {
    const json::Value* day = member_of(v, "day");
    std::optional<double> period = number_of(member_of(v, "period"));
    if (!day || !day->is_string() || !period || !is_whole_positive(*period)) return std::nullopt;
    return StoreSlot{day->text, wide_period(*period)};
}

std::vector<StoreSlot> read_slot_list(const json::Value* v) {
    std::vector<StoreSlot> slots;
    if (!v || !v->is_array()) return slots;
    for (const json::Value& item : v->items)
        if (std::optional<StoreSlot> slot = read_slot(&item)) slots.push_back(std::move(*slot));
    return slots;
}

std::vector<std::string> read_string_list(const json::Value* v) {
    std::vector<std::string> out;
    if (!v || !v->is_array()) return out;
    std::set<std::string> seen;
    for (const json::Value& item : v->items)
        if (item.is_string() && seen.insert(item.text).second) out.push_back(item.text);
    return out;
}

std::vector<std::uint32_t> split_sessions(const json::Value* lengths, std::uint32_t weekly) {
    std::vector<std::uint32_t> sessions;
    std::uint32_t sum = 0;
    if (lengths && lengths->is_array()) {
        for (const json::Value& item : lengths->items) {
            // take never exceeds rest, so sum stays at most weekly. With weekly 3 and lengths [5,
            // "x", 1], the 5 is clipped to 3 and the loop stops before reaching 1. A weekly count
            // of 0 gives an empty result.
            if (sum >= weekly) break;
            std::optional<double> n = number_of(&item);
            if (!n || !is_whole_positive(*n)) continue;
            std::uint32_t rest = weekly - sum;
            // The comparison is made on the double before the cast, so a huge length such as 1e20
            // cannot overflow the conversion.
            std::uint32_t take = *n >= rest ? rest : static_cast<std::uint32_t>(*n);
            sessions.push_back(take);
            sum += take;
        }
    }
    for (; sum < weekly; ++sum) sessions.push_back(1);
    return sessions;
}

std::optional<StoreItem> read_store_item(const json::Value& a,
                                         const std::map<std::string, std::string>& subject_names) {
    const json::Value* id = a.find("id");
    if (!id || !id->is_string()) return std::nullopt;
    StoreItem item;
    item.id = id->text;
    item.teacher_ids = read_string_list(a.find("teacherIds"));
    item.class_ids = read_string_list(a.find("classIds"));
    item.room_ids = read_rooms(a);
    // When weeklyPeriods is absent or not a number, weekly stays 0 and sessions comes out empty.
    if (std::optional<double> w = number_of(a.find("weeklyPeriods"))) {
        std::uint32_t weekly = whole_count(*w);
        item.weekly_cut = weekly > max_weekly_periods;
        item.weekly = item.weekly_cut ? max_weekly_periods : weekly;
    }
    item.sessions = split_sessions(a.find("sessionLengths"), item.weekly);
    item.subject = subject_text(a, subject_names);
    item.fixed_slots = read_slot_list(a.find("fixedSlots"));
    if (const json::Value* g = a.find("linkGroup"); is_non_empty_string(g)) item.link_group = g->text;
    const json::Value* same_day = a.find("allowSameDay");
    // Only a literal JSON true turns this on. A number or the string "true" leaves it false.
    item.allow_same_day = same_day && same_day->type == json::Type::True;
    return item;
}

}  // namespace solve
