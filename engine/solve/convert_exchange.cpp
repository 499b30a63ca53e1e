/*
 * Builds a solver Problem from an accepted exchange document. Lessons are grouped into units by
 * day position, period and link, so linked lessons in one slot pool their teachers, classes, rooms
 * and subjects. Each unit becomes a sorted, duplicate-free key, and units with equal keys become
 * one event whose cells gather in an ordered set. Runs of consecutive periods on one day become
 * one session, placed at its first cell. Resources are teachers, then classes, then rooms, with
 * ids prefixed t:, c: and r:.
 */
#include "solve/convert_exchange.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "exchange/validate.hpp"
#include "json/write.hpp"

namespace solve {
namespace {

using exchange::Document;
using exchange::Lesson;
using Strings = std::vector<std::string>;

// A count from the file as the solver holds it: negatives as 0, within u32.
std::uint32_t count_of(double x) {
    // NaN also fails this test and becomes 0. Fractions are truncated, so 3.7 gives 3, and 5e9 is
    // clamped to 4294967295.
    if (!(x > 0)) return 0;
    if (x >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(x);
}

// Sorting brings equal strings together so unique can drop them: {b, a, b} becomes {a, b}.
Strings sorted_unique(Strings s) {
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// The separator goes only between parts, so an empty list gives an empty string.
std::string join(const Strings& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

struct Lookups {
    std::map<std::string, std::uint32_t> day_position;
    std::map<std::string, std::string> subject_name;
    std::map<std::string, std::string> subject_group;
    std::map<std::string, std::string> class_label;
};

// Days are numbered by their position in the document, and emplace keeps the first entry when an
// id repeats.
Lookups lookups_of(const Document& doc) {
    Lookups l;
    for (std::uint32_t d = 0; d < doc.days.size(); ++d) l.day_position.emplace(doc.days[d].id, d);
    for (const exchange::Subject& s : doc.subjects) {
        l.subject_name.emplace(s.id, s.name);
        if (s.group) l.subject_group.emplace(s.id, *s.group);
    }
    for (const exchange::SchoolClass& c : doc.classes) l.class_label.emplace(c.id, c.label);
    return l;
}

// Lessons of one slot that share a link form one unit; every other lesson is a unit of its own.
struct Unit {
    Strings teachers, classes, rooms, subjects;
};
using UnitKey = std::tuple<std::uint32_t, std::uint32_t, std::string>;
using Cell = std::pair<std::uint32_t, std::uint32_t>;  // day position, period

// What makes units one event, in the order events are numbered.
struct EventKey {
    Strings classes;
    std::string subject;
    Strings teachers;
    Strings rooms;
    friend bool operator<(const EventKey& a, const EventKey& b) {
        return std::tie(a.classes, a.subject, a.teachers, a.rooms) <
               std::tie(b.classes, b.subject, b.teachers, b.rooms);
    }
};

// Linked lessons share "link:<id>" and merge with the others in their slot. An unlinked lesson
// gets "lesson:<index>", which no other lesson shares. The prefixes keep a link id from ever
// equalling a lesson key.
std::map<UnitKey, Unit> units_of(const Document& doc, const Lookups& l) {
    std::map<UnitKey, Unit> units;
    for (std::size_t n = 0; n < doc.lessons.size(); ++n) {
        const Lesson& lesson = doc.lessons[n];
        auto day = l.day_position.find(lesson.day);
        if (day == l.day_position.end()) continue;  // validation lets no such lesson through
        std::string link =
            lesson.link_id ? "link:" + *lesson.link_id : "lesson:" + json::decimal(std::uint64_t{n});
        Unit& u = units[{day->second, count_of(lesson.period), std::move(link)}];
        u.teachers.insert(u.teachers.end(), lesson.teacher_ids.begin(), lesson.teacher_ids.end());
        u.classes.insert(u.classes.end(), lesson.class_ids.begin(), lesson.class_ids.end());
        u.rooms.insert(u.rooms.end(), lesson.room_ids.begin(), lesson.room_ids.end());
        if (lesson.subject_id) {
            auto name = l.subject_name.find(*lesson.subject_id);
            u.subjects.push_back(name != l.subject_name.end() ? name->second : *lesson.subject_id);
        }
    }
    return units;
}

// Per teacher: the group that most of the teacher's lessons belong to, the
// first name in byte order on a tie.
std::map<std::string, std::string> teacher_groups(const Document& doc, const Lookups& l) {
    // Only teachers with a lesson in a grouped subject get an entry, so no inner map is empty and
    // best is always set below.
    std::map<std::string, std::map<std::string, std::uint32_t>> counts;
    for (const Lesson& lesson : doc.lessons) {
        if (!lesson.subject_id) continue;
        auto group = l.subject_group.find(*lesson.subject_id);
        if (group == l.subject_group.end()) continue;
        for (const std::string& t : lesson.teacher_ids) ++counts[t][group->second];
    }
    std::map<std::string, std::string> groups;
    for (const auto& [teacher, by_group] : counts) {
        const std::pair<const std::string, std::uint32_t>* best = nullptr;
        for (const auto& entry : by_group)
            if (!best || entry.second > best->second) best = &entry;
        groups.emplace(teacher, best->first);
    }
    return groups;
}

// Blocks with period 0 or below are ignored. Teachers, classes and rooms each keep document order.
std::vector<Resource> resources_of(const Document& doc, const Lookups& l) {
    std::map<std::string, std::string> groups = teacher_groups(doc, l);
    std::map<std::string, std::vector<Slot>> blocked;
    for (const exchange::Block& b : doc.blocks)
        if (b.period > 0) blocked[b.teacher_id].push_back({b.day, count_of(b.period)});
    std::vector<Resource> resources;
    for (const exchange::Teacher& t : doc.teachers) {
        Resource r{"t:" + t.id, "teacher", std::nullopt, {}};
        if (auto g = groups.find(t.id); g != groups.end()) r.group = g->second;
        if (auto b = blocked.find(t.id); b != blocked.end()) r.unavailable = b->second;
        resources.push_back(std::move(r));
    }
    for (const exchange::SchoolClass& c : doc.classes)
        resources.push_back({"c:" + c.id, "class", std::nullopt, {}});
    for (const exchange::Room& r : doc.rooms) resources.push_back({"r:" + r.id, "room", std::nullopt, {}});
    return resources;
}

// "1-1・1-2 数学I"; from three classes on "1-1ほか4 体育".
std::string event_label(const EventKey& key, const Lookups& l) {
    Strings labels;
    for (const std::string& c : key.classes) {
        auto found = l.class_label.find(c);
        labels.push_back(found != l.class_label.end() ? found->second : c);
    }
    // With up to two classes, every label is shown. With more, only the first label and the count
    // of the rest appear. A class without a known label shows its id.
    std::string text = labels.size() <= 2
                           ? join(labels, "・")
                           : labels.front() + "ほか" + json::decimal(std::uint64_t{labels.size() - 1});
    return text + " " + key.subject;
}

}  // namespace

Problem problem_from_exchange(const Document& doc) {
    Problem problem;
    problem.name = doc.name;
    for (const exchange::Day& d : doc.days) problem.days.push_back({d.id, count_of(d.periods)});
    Lookups lookups = lookups_of(doc);
    problem.resources = resources_of(doc, lookups);

    // The set drops duplicate cells, such as two identical unlinked lessons in one slot. It also
    // keeps cells ordered by day position, then period, and the run merging below relies on that
    // order.
    std::map<EventKey, std::set<Cell>> events;
    for (auto& [unit_key, unit] : units_of(doc, lookups)) {
        Strings subjects = sorted_unique(unit.subjects);
        EventKey key{sorted_unique(unit.classes), join(subjects, "/"), sorted_unique(unit.teachers),
                     sorted_unique(unit.rooms)};
        events[std::move(key)].insert({std::get<0>(unit_key), std::get<1>(unit_key)});
    }

    // Ids follow EventKey order, not lesson order, so the same lessons get the same ids however
    // they are listed.
    std::uint64_t number = 0;
    for (const auto& [key, occurrences] : events) {
        Event event;
        event.id = "ev" + json::decimal(++number);
        event.label = event_label(key, lookups);
        if (!key.subject.empty()) event.subject = key.subject;
        for (const std::string& t : key.teachers) event.resources.push_back("t:" + t);
        for (const std::string& c : key.classes) event.resources.push_back("c:" + c);
        for (const std::string& r : key.rooms) event.resources.push_back("r:" + r);
        const Cell* previous = nullptr;
        for (const Cell& cell : occurrences) {
            // A cell directly after the previous one on the same day lengthens the current
            // session. Otherwise a new session starts, with its placement here. Cells (0,2),
            // (0,3), (0,5) give sessions [2, 1], placed at periods 2 and 5.
            if (previous && previous->first == cell.first && previous->second + 1 == cell.second) {
                ++event.sessions.back();
            } else {
                problem.placements.push_back({event.id, static_cast<std::uint32_t>(event.sessions.size()),
                                              doc.days[cell.first].id, cell.second, false});
                event.sessions.push_back(1);
            }
            previous = &cell;
        }
        problem.events.push_back(std::move(event));
    }
    return problem;
}

std::string problem_from_exchange_json(std::string_view text) {
    exchange::ParseResult parsed = exchange::parse_exchange_file(text);
    // A rejected file returns its validation messages, and no problem is built.
    if (!parsed.ok) return exchange::errors_json(parsed.errors);
    return problem_json(problem_from_exchange(parsed.file));
}

}  // namespace solve
