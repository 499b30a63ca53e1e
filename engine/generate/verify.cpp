/*
 * Checks a timetable against a store and collects every breach, in the order found. verify builds
 * a Verifier, passes each cell through check_cell, then calls check_totals. check_cell keeps the
 * first assignment seen in each slot for each class, teacher and room, and reports each later one
 * against it. It also gathers counts per assignment and period lists per (assignment, day), which
 * are judged only after all cells are in. verify_json wraps this: it parses the request, reads
 * "store" and then "timetable", and writes the violations as a JSON array, or returns
 * json::error_json with the first parse or read fault.
 */
#include "generate/verify.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "json/number_text.hpp"
#include "generate/week.hpp"
#include "json/parse.hpp"
#include "json/write.hpp"

namespace generate {

// Keeps the first occurrence of each id, found by a linear search of the output. For example,
// {"a","b","a"} gives {"a","b"}, and an empty input gives an empty result.
std::vector<std::string> unique_in_order(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const std::string& id : ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

namespace {

// A value map that remembers the order in which its keys first appeared.
template <class Key, class Value>
struct OrderedMap {
    // Maps each key to its position in entries, so that iterating over entries follows
    // first-insertion order.
    std::map<Key, std::size_t> index;
    std::vector<std::pair<Key, Value>> entries;

    Value& operator[](const Key& key) {
        // emplace inserts only for a new key, storing the next free position. For a known key it
        // leaves the stored position as it is.
        auto [it, added] = index.emplace(key, entries.size());
        if (added) entries.emplace_back(key, Value{});
        // The reference points into entries, so a later insertion can reallocate the vector and
        // leave it dangling. Do not keep it across another operator[].
        return entries[it->second].second;
    }
};

// Maps are keyed by tuples of the original strings, never by joined text, so
// that ids holding a separator cannot meet by accident.
using SlotOwner =
    std::map<std::pair<std::string, std::string>, std::string>;  // (slot key, class/teacher/room) → first

// Holds a reference to the store and pointers into its assignments, so it must not outlive the
// store it was built from.
struct Verifier {
    const Store& store;
    std::map<std::string, const Assignment*> assignments;
    TeachersById teachers;
    std::set<std::string> rooms;

    // One entry per (slot key, assignment), which catches the same assignment placed twice in one
    // slot.
    std::set<std::pair<std::string, std::string>> seen;  // (slot key, assignment)
    OrderedMap<std::string, std::int64_t> cells_per_assignment;
    SlotOwner class_at, teacher_at, room_at;
    // Records the first avoid_same_day assignment that put a subject for a class on a day.
    std::map<std::tuple<std::string, std::string, std::string>, std::string>
        subject_day;  // (class, day, subject)
    OrderedMap<std::pair<std::string, std::string>, std::vector<std::int64_t>> periods;  // (assignment, day)
    std::vector<Violation> found;

    explicit Verifier(const Store& s)
        : store(s), teachers(teachers_by_id(s.teachers)), rooms(s.room_ids.begin(), s.room_ids.end()) {
        // If two assignments share an id, the later one overwrites the earlier, so the last one is
        // checked.
        for (const Assignment& a : s.assignments) assignments[a.id] = &a;
    }

    void add(const char* kind, std::string message) { found.push_back({kind, std::move(message)}); }

    // Records `id` in the slot, or answers the assignment that was there first.
    static const std::string* occupy(SlotOwner& owners, const std::string& key, const std::string& who,
                                     const std::string& id) {
        // A failed emplace keeps the existing owner, so the caller can name both the first and the
        // clashing assignment.
        auto [it, added] = owners.emplace(std::make_pair(key, who), id);
        return added ? nullptr : &it->second;
    }

    static bool lists_slot(const Teacher& t, const TimeSlot& slot) {
        for (const TimeSlot& u : t.unavailable_slots)
            if (u.day == slot.day && u.period == slot.period) return true;
        return false;
    }

    // Order matters here. An unknown id returns before anything is counted. A duplicate cell is
    // counted but then returns, so it is not also reported as overlapping with itself.
    void check_cell(const TimetableCell& cell) {
        const std::string& id = cell.assignment_id;
        const std::string where = slot_text(cell.slot.day, cell.slot.period);
        auto found_assignment = assignments.find(id);
        if (found_assignment == assignments.end()) {
            add("unknown-assignment", "存在しない授業ID: " + id + "（" + where + "）");
            return;
        }
        const Assignment& a = *found_assignment->second;
        // This runs before the duplicate check, so duplicate cells still count toward the
        // over-weekly total.
        ++cells_per_assignment[id];
        const std::string key = slot_key(cell.slot);
        if (!seen.emplace(key, id).second) {
            add("duplicate-cell", "同じ授業が同じコマに2回あります: " + id + "（" + where + "）");
            return;
        }
        // Ids are de-duplicated so that an assignment listing a class or teacher twice does not
        // clash with itself.
        const std::vector<std::string> classes = unique_in_order(a.class_ids);
        for (const std::string& c : classes)
            if (const std::string* first = occupy(class_at, key, c, id))
                add("class-overlap",
                    "学級が重なっています: " + c + "（" + where + "）" + *first + " と " + id);
        for (const std::string& t : unique_in_order(a.teacher_ids)) {
            if (const std::string* first = occupy(teacher_at, key, t, id))
                add("teacher-overlap",
                    "教員が重なっています: " + t + "（" + where + "）" + *first + " と " + id);
            // A teacher missing from the store is not reported here; only known teachers have
            // their unavailable slots checked.
            auto teacher = teachers.find(t);
            if (teacher != teachers.end() && lists_slot(*teacher->second, cell.slot))
                add("teacher-unavailable",
                    "教員の授業不可コマに置かれています: " + t + "（" + where + "）" + id);
        }
        // An unregistered room is reported but still occupies the slot, so room overlaps are found
        // for it too.
        if (!rooms.count(a.room_id))
            add("unknown-room",
                "未登録の教室の授業が置かれています: " + a.room_id + "（" + where + "）" + id);
        if (const std::string* first = occupy(room_at, key, a.room_id, id))
            add("room-overlap",
                "教室が重なっています: " + a.room_id + "（" + where + "）" + *first + " と " + id);
        if (a.avoid_same_day) {
            for (const std::string& c : classes) {
                // The key includes the subject, so only two flagged assignments of the same
                // subject, for the same class on the same day, collide.
                auto [it, added] = subject_day.emplace(std::make_tuple(c, cell.slot.day, a.subject_id), id);
                if (!added)
                    add("same-day", "同日重複回避の授業が同じ日に2回あります: " + c + " " +
                                        day_text(cell.slot.day) + " " + it->second + " と " + id);
            }
        }
        // Only cells that passed the duplicate check reach this point, and every list built here
        // holds at least one period.
        periods[{id, cell.slot.day}].push_back(cell.slot.period);
    }

    void check_totals() {
        for (const auto& [id, count] : cells_per_assignment.entries) {
            const double weekly = assignments[id]->weekly_periods;
            if (static_cast<double>(count) > weekly)
                add("over-weekly", "週コマ数を超えて置かれています: " + id + "（週" +
                                       json::number_text(weekly) + "コマに対して" + json::decimal(count) +
                                       "コマ）");
        }
        for (auto& [owner, list] : periods.entries) {
            const auto& [id, day] = owner;
            // The list is sorted, then the longest run of consecutive integers is found. For
            // example, {5,2,3,4} sorts to 2,3,4,5, giving a run of 4. Starting at 1 is valid
            // because no list is empty.
            std::sort(list.begin(), list.end());
            std::int64_t longest = 1, run = 1;
            for (std::size_t i = 1; i < list.size(); ++i) {
                run = list[i] == list[i - 1] + 1 ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            const double limit = consecutive_limit(assignments[id]->teacher_ids, teachers);
            // Reaching the limit is already reported: a run of 3 against a limit of 3 is a breach.
            if (static_cast<double>(longest) >= limit)
                add("consecutive", "連続上限に達しています: " + id + " " + day_text(day) + "（" +
                                       json::decimal(longest) + "連続、上限" + json::number_text(limit) +
                                       "）");
        }
    }
};

// "assignmentId" is a required string and "slot" is required. Reading stops at the first fault.
bool read_cell(const json::Value& v, std::string_view path, json::Fault& fault, TimetableCell& out) {
    json::Fields f(v, path, fault, {"assignmentId", "slot"});
    if (!f.ok() || !f.req("assignmentId", out.assignment_id)) return false;
    const json::Value* slot = f.get("slot");
    if (!slot) return f.missing("slot");
    return read_time_slot(*slot, f.path_of("slot"), fault, out.slot);
}

}  // namespace

std::vector<Violation> verify(const Store& store, const std::vector<TimetableCell>& timetable) {
    Verifier v(store);
    for (const TimetableCell& cell : timetable) v.check_cell(cell);
    v.check_totals();
    return std::move(v.found);
}

// Writes one {"kind","message"} object per violation, in list order.
void write_violations(json::Writer& w, const std::vector<Violation>& violations) {
    w.begin_array();
    for (const Violation& v : violations)
        w.begin_object().member("kind", v.kind).member("message", v.message).end_object();
    w.end_array();
}

std::string verify_json(std::string_view request) {
    constexpr std::string_view unreadable = "入力を読めません: ";
    json::ParseOutcome parsed = json::parse(request);
    if (!parsed.ok) return json::error_json(std::string(unreadable) + parsed.error);
    json::Fault fault;
    json::Fields f(parsed.value, "", fault, {"store", "timetable"});
    Store store;
    std::vector<TimetableCell> timetable;
    // If the top level is not an object or repeats a known key, Fields is not ok, and its fault
    // already holds the message.
    const json::Value* store_value = f.ok() ? f.get("store") : nullptr;
    const json::Value* cells = f.ok() ? f.get("timetable") : nullptr;
    if (f.ok() && !store_value)
        f.missing("store");
    else if (f.ok() && !cells)
        f.missing("timetable");
    else if (f.ok() && read_store(*store_value, "store", fault, store))
        json::read_array(*cells, "timetable", fault, timetable,
                         [&](const json::Value& item, const std::string& p, TimetableCell& c) {
                             return read_cell(item, p, fault, c);
                         });
    // Any read fault replaces the whole answer with an error, so no partial verification is
    // returned.
    if (fault.failed()) return json::error_json(std::string(unreadable) + fault.message);

    json::Writer w;
    write_violations(w, verify(store, timetable));
    return w.take();
}

}  // namespace generate
