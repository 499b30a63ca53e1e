/*
 * Finds clashes in a placed timetable. occupy indexes lesson positions by (day, period, id),
 * separately for teachers, classes and rooms. Double bookings and blocked-slot hits are read from
 * those indexes, and duplicate entries are grouped from the lessons by signature. sort_issues then
 * orders everything. Positions are turned into lesson ids only when an issue is built, through
 * lesson_ids.
 */
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "conflicts/conflicts.hpp"

namespace conflicts {
namespace {

using exchange::Document;
using exchange::Lesson;

// (day, period, resource id) → the lessons using that resource then, in file order.
using SlotKey = std::tuple<std::string, double, std::string>;
using Occupancy = std::map<SlotKey, std::vector<std::uint32_t>>;

// The three maps are filled together in one pass by occupy and only read afterwards.
struct Occupancies {
    Occupancy teachers, classes, rooms;
};

// Each lesson's id lists are deduplicated first, so a lesson naming teacher t twice is pushed once
// under t and cannot clash with itself. Lessons are visited in file order, so every position list
// is ascending.
Occupancies occupy(const Document& doc) {
    Occupancies occ;
    for (std::uint32_t n = 0; n < doc.lessons.size(); ++n) {
        const Lesson& lesson = doc.lessons[n];
        for (const auto& id : unique(lesson.teacher_ids))
            occ.teachers[{lesson.day, lesson.period, id}].push_back(n);
        for (const auto& id : unique(lesson.class_ids))
            occ.classes[{lesson.day, lesson.period, id}].push_back(n);
        for (const auto& id : unique(lesson.room_ids))
            occ.rooms[{lesson.day, lesson.period, id}].push_back(n);
    }
    return occ;
}

Issue issue_at(const Document& doc, Kind kind, const SlotKey& key,
               const std::vector<std::uint32_t>& lessons) {
    // The key's id becomes resource_id, which for these kinds is never empty; the positions are
    // turned into lesson ids.
    return Issue{kind, std::get<0>(key), std::get<1>(key), std::get<2>(key), lesson_ids(doc, lessons)};
}

// Lessons of one link move as one, so they may share classes and rooms.
bool one_link(const Document& doc, const std::vector<std::uint32_t>& lessons) {
    // lessons always holds at least two positions here, because add_double_bookings checks the
    // size first. A first lesson without a link id means no exemption.
    const auto& first = doc.lessons[lessons.front()].link_id;
    if (!first) return false;
    // The exemption applies only when every lesson has the first one's link id: links A, A, A
    // share freely, but A, A, B are still reported.
    return std::all_of(lessons.begin(), lessons.end(),
                       [&](std::uint32_t n) { return doc.lessons[n].link_id == first; });
}

// Teachers are passed links_may_share false, so a teacher in two linked lessons is still a clash.
// Map iteration adds issues in key order, which sort_issues later rearranges.
void add_double_bookings(const Document& doc, const Occupancy& occupancy, Kind kind, bool links_may_share,
                         std::vector<Issue>& issues) {
    for (const auto& [key, lessons] : occupancy) {
        if (lessons.size() < 2) continue;
        if (links_may_share && one_link(doc, lessons)) continue;
        issues.push_back(issue_at(doc, kind, key, lessons));
    }
}

// seen drops repeated blocks of the same teacher and slot, so each gives one issue. A block in a
// slot the teacher does not teach yields nothing. The issue lists every lesson the teacher has in
// that slot, even a single one.
void add_blocked(const Document& doc, const Occupancy& teachers, std::vector<Issue>& issues) {
    std::set<SlotKey> seen;
    for (const auto& block : doc.blocks) {
        SlotKey key{block.day, block.period, block.teacher_id};
        if (!seen.insert(key).second) continue;
        auto found = teachers.find(key);
        if (found != teachers.end())
            issues.push_back(issue_at(doc, Kind::TeacherBlocked, key, found->second));
    }
}

// Makes the signature ignore order and repeats: [b, a, a] and [a, b] both become [a, b].
std::vector<std::string> sorted_unique(const std::vector<std::string>& strings) {
    std::vector<std::string> out = strings;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Lessons equal in slot, subject, teachers, classes and rooms were entered twice.
void add_duplicates(const Document& doc, std::vector<Issue>& issues) {
    using Signature = std::tuple<std::string, double, std::optional<std::string>, std::vector<std::string>,
                                 std::vector<std::string>, std::vector<std::string>>;
    // group_of maps each signature to an index in groups. try_emplace inserts only for a new
    // signature, whose empty group is then appended at exactly that index.
    std::map<Signature, std::uint32_t> group_of;
    std::vector<std::vector<std::uint32_t>> groups;  // in order of their first lesson
    for (std::uint32_t n = 0; n < doc.lessons.size(); ++n) {
        const Lesson& l = doc.lessons[n];
        Signature sig{l.day,
                      l.period,
                      l.subject_id,
                      sorted_unique(l.teacher_ids),
                      sorted_unique(l.class_ids),
                      sorted_unique(l.room_ids)};
        auto [it, added] = group_of.try_emplace(std::move(sig), static_cast<std::uint32_t>(groups.size()));
        if (added) groups.emplace_back();
        // The first lesson of a signature decides where its group sits, so groups stay in order of
        // first occurrence.
        groups[it->second].push_back(n);
    }
    // A group of one lesson is no duplicate. All members share day and period through the
    // signature, so these are taken from the first lesson.
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        const Lesson& first = doc.lessons[group.front()];
        issues.push_back(
            Issue{Kind::DuplicateLesson, first.day, first.period, std::nullopt, lesson_ids(doc, group)});
    }
}

void sort_issues(const Document& doc, std::vector<Issue>& issues) {
    std::map<std::string, std::uint32_t> position;
    // try_emplace keeps the first position of a repeated day id. A day not in days gets
    // days.size(), so it sorts after every listed day.
    for (std::uint32_t i = 0; i < doc.days.size(); ++i) position.try_emplace(doc.days[i].id, i);
    auto day_position = [&](const std::string& day) {
        auto found = position.find(day);
        return found == position.end() ? static_cast<std::uint32_t>(doc.days.size()) : found->second;
    };
    // std::string compares as unsigned bytes, which is UTF-8 byte order;
    // an absent resource sorts before every id.
    std::stable_sort(issues.begin(), issues.end(), [&](const Issue& a, const Issue& b) {
        // Kind compares in enum order. Issues equal on all four keys keep their insertion order
        // through stable_sort: for example, two duplicate groups in one slot stay in order of
        // their first lesson.
        return std::make_tuple(day_position(a.day), a.period, a.kind, a.resource_id) <
               std::make_tuple(day_position(b.day), b.period, b.kind, b.resource_id);
    });
}

}  // namespace

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::TeacherConflict:
            return "teacher_conflict";
        case Kind::ClassConflict:
            return "class_conflict";
        case Kind::RoomConflict:
            return "room_conflict";
        case Kind::TeacherBlocked:
            return "teacher_blocked";
        case Kind::DuplicateLesson:
            return "duplicate_lesson";
    }
    return "";
}

// Keeps first occurrences in order. seen holds views into strings, which outlives the call.
std::vector<std::string> unique(const std::vector<std::string>& strings) {
    std::vector<std::string> out;
    std::set<std::string_view> seen;
    for (const auto& s : strings)
        if (seen.insert(s).second) out.push_back(s);
    return out;
}

std::vector<std::string> lesson_ids(const Document& exchange, const std::vector<std::uint32_t>& lessons) {
    std::vector<std::string> ids;
    ids.reserve(lessons.size());
    // Positions index exchange.lessons directly; every caller passes positions taken from that
    // same document.
    for (std::uint32_t n : lessons) ids.push_back(exchange.lessons[n].id);
    return ids;
}

// The add calls set the pre-sort order. Kind is a sort key, so this order only decides ties within
// one kind, such as duplicate groups.
std::vector<Issue> find_conflicts(const Document& exchange) {
    Occupancies occ = occupy(exchange);
    std::vector<Issue> issues;
    add_double_bookings(exchange, occ.teachers, Kind::TeacherConflict, false, issues);
    add_double_bookings(exchange, occ.classes, Kind::ClassConflict, true, issues);
    add_double_bookings(exchange, occ.rooms, Kind::RoomConflict, true, issues);
    add_blocked(exchange, occ.teachers, issues);
    add_duplicates(exchange, issues);
    sort_issues(exchange, issues);
    return issues;
}

}  // namespace conflicts
