/*
 * Converts stored school data into a Problem for the solver. problem_from_store_with reads the
 * week from settings.periodsPerDay, resources from the teacher, class and room lists, and lessons
 * from the assignments. plan_events joins linked lessons whose cuts agree into one event. Each
 * event then gets its resources, its merged fixed slots as fixed placements and, when asked, its
 * current timetable cells as unfixed placements. Many drops and adjustments become notes on the
 * problem, and the conversion fails only when periodsPerDay is missing. problem_from_store_json
 * parses a request that is either the data itself or a wrapper holding it under "store", and
 * answers in JSON.
 */
#include "solve/convert.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "json/parse.hpp"
#include "json/write.hpp"
#include "solve/slot_runs.hpp"
#include "solve/store_reader.hpp"

namespace solve {
namespace {

// The order of these keys fixes the order of days in the week.
constexpr std::string_view week_keys[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// The days of the converted week and where each one stands.
struct Week {
    std::vector<Day> days;
    // Maps a day key to its index in days; std::less<> lets lookups take a string_view directly.
    std::map<std::string, std::uint32_t, std::less<>> position;

    // The cell of a slot, or nothing when the slot lies outside the week.
    std::optional<DayPeriod> cell_of(std::string_view day, std::uint64_t period) const {
        // Periods count from 1: on a day with 6 periods, period 0 or 7 gives nothing, as does a
        // day key outside the week.
        auto it = position.find(day);
        if (it == position.end() || period < 1 || period > days[it->second].periods) return std::nullopt;
        return DayPeriod{it->second, static_cast<std::uint32_t>(period)};
    }
};

Week read_week(const json::Value& periods_per_day) {
    Week week;
    // Days with no number or fewer than one whole period are left out, so positions stay dense:
    // with no tue, wed gets position 1.
    for (std::string_view key : week_keys) {
        std::optional<double> n = number_of(periods_per_day.find(key));
        if (!n || whole_count(*n) < 1) continue;
        week.position.emplace(std::string(key), static_cast<std::uint32_t>(week.days.size()));
        week.days.push_back({std::string(key), whole_count(*n)});
    }
    return week;
}

// Resources in the order they were made; an id is made once, the first one wins.
struct Resources {
    std::vector<Resource> list;
    std::set<std::string> ids;

    // The id set is checked first, so master records added before event_resources keep their group
    // and unavailable slots when a lesson names the same id.
    void add(Resource r) {
        if (ids.insert(r.id).second) list.push_back(std::move(r));
    }
};

const std::vector<json::Value>& items_of(const json::Value* v) {
    // The function-local static empty vector keeps the returned reference valid when the member is
    // missing or not an array.
    static const std::vector<json::Value> none;
    return v && v->is_array() ? v->items : none;
}

const json::Value* string_id(const json::Value& record) {
    const json::Value* id = record.find("id");
    return id && id->is_string() ? id : nullptr;
}

// Unavailable slots the solver can hold; larger periods lie beyond every day anyway.
std::vector<Slot> unavailable_slots(const json::Value* list) {
    std::vector<Slot> slots;
    // Periods above UINT32_MAX are skipped so the cast cannot wrap.
    for (const StoreSlot& s : read_slot_list(list))
        if (s.period <= UINT32_MAX) slots.push_back({s.day, static_cast<std::uint32_t>(s.period)});
    return slots;
}

void add_master_resources(const json::Value& data, Resources& resources) {
    // Prefixes keep kinds apart, so a teacher "1" and a room "1" become "t:1" and "r:1". A
    // teacher's non-empty subject string becomes the resource group.
    for (const json::Value& t : items_of(data.find("teachers"))) {
        const json::Value* id = string_id(t);
        if (!id) continue;
        Resource r{"t:" + id->text, "teacher", std::nullopt, unavailable_slots(t.find("unavailableSlots"))};
        if (const json::Value* g = t.find("subject"); g && g->is_string() && !g->text.empty())
            r.group = g->text;
        resources.add(std::move(r));
    }
    for (const json::Value& c : items_of(data.find("classes")))
        if (const json::Value* id = string_id(c)) resources.add({"c:" + id->text, "class", std::nullopt, {}});
    for (const json::Value& r : items_of(data.find("rooms")))
        if (const json::Value* id = string_id(r)) resources.add({"r:" + id->text, "room", std::nullopt, {}});
}

std::map<std::string, std::string> subject_names(const json::Value& data) {
    std::map<std::string, std::string> names;
    // Only string ids with string names are kept; a later subject with the same id overwrites the
    // name.
    for (const json::Value& s : items_of(data.find("subjects"))) {
        const json::Value* id = string_id(s);
        const json::Value* name = s.find("name");
        if (id && name && name->is_string()) names[id->text] = name->text;
    }
    return names;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

// Where a slot is named in a note: "<id>（<day> <period>限）".
std::string slot_note(std::string_view head, std::string_view id, std::string_view day,
                      std::uint64_t period) {
    std::string note(head);
    note.append(id).append("（").append(day).append(" ").append(json::decimal(period)).append("限）");
    return note;
}

// The lessons in assignment order; of assignments sharing an id the last one counts.
std::vector<StoreItem> read_lessons(const json::Value& data, std::vector<std::string>& notes) {
    // A first pass records the last index of each id. For ids A, B, A at indices 0, 1, 2, the
    // lesson at 0 is skipped with a note and the one at 2 is kept in its own place.
    const std::vector<json::Value>& assignments = items_of(data.find("assignments"));
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < assignments.size(); ++i)
        if (const json::Value* id = string_id(assignments[i])) last[id->text] = i;
    std::map<std::string, std::string> names = subject_names(data);
    std::vector<StoreItem> lessons;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const json::Value* id = string_id(assignments[i]);
        if (!id) continue;
        if (last[id->text] != i) {
            notes.push_back("授業の id が重なっています: " + id->text + "（最後の定義だけを使いました）");
            continue;
        }
        // An assignment that read_store_item rejects is left out without a note here.
        if (std::optional<StoreItem> item = read_store_item(assignments[i], names)) {
            if (item->weekly_cut)
                notes.push_back("週コマ数が多すぎるので " + json::decimal(std::uint64_t{max_weekly_periods}) +
                                " コマにしました: " + item->id);
            lessons.push_back(std::move(*item));
        }
    }
    return lessons;
}

std::vector<std::string> ids_of(const std::vector<const StoreItem*>& members) {
    std::vector<std::string> ids;
    for (const StoreItem* m : members) ids.push_back(m->id);
    return ids;
}

// The lessons of each event, in lesson order: one per ordinary lesson, one per
// link group whose members are cut alike (standing where its first member stands).
std::vector<std::vector<const StoreItem*>> plan_events(const std::vector<StoreItem>& lessons,
                                                       std::vector<std::string>& notes) {
    // Lessons are grouped by non-empty link_group, and each lesson starts as its own leader.
    std::map<std::string, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < lessons.size(); ++i)
        if (!lessons[i].link_group.empty()) groups[lessons[i].link_group].push_back(i);
    std::vector<std::size_t> leader(lessons.size());
    for (std::size_t i = 0; i < lessons.size(); ++i) leader[i] = i;
    for (const auto& [name, members] : groups) {
        // A group of one stays an ordinary lesson.
        if (members.size() < 2) continue;
        const StoreItem& first = lessons[members[0]];
        // Members must match the first member in weekly count and in sessions; otherwise a note
        // lists them and each stays its own event.
        bool alike = std::all_of(members.begin(), members.end(), [&](std::size_t m) {
            return lessons[m].weekly == first.weekly && lessons[m].sessions == first.sessions;
        });
        if (!alike) {
            std::vector<std::string> ids;
            for (std::size_t m : members) ids.push_back(lessons[m].id);
            notes.push_back("同時に動かす組「" + name +
                            "」は、週コマ数か回の切り方がそろっていないので、別々の授業として扱いました: " +
                            join(ids, "、"));
            continue;
        }
        // The leader is the member with the lowest index, because indices were pushed in order.
        for (std::size_t m : members) leader[m] = members[0];
    }
    std::vector<std::vector<const StoreItem*>> events;
    std::vector<std::size_t> event_of(lessons.size());
    // A leader's index is never above its members', so event_of[leader] is set before any member
    // needs it. Lessons 0 (group g), 1 (plain) and 2 (group g) give events [0, 2] and [1].
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        if (leader[i] == i) {
            event_of[i] = events.size();
            events.emplace_back();
        }
        events[event_of[leader[i]]].push_back(&lessons[i]);
    }
    return events;
}

// Resource ids of an event: teachers, then classes, then rooms of all members.
// A lesson may name a record missing from the master lists; it is made here.
std::vector<std::string> event_resources(const std::vector<const StoreItem*>& members, Resources& resources) {
    // `seen` removes repeats within the event. resources.add registers ids missing from the master
    // lists, with no group and no unavailable slots, and leaves existing ones alone.
    std::vector<std::string> ids;
    std::set<std::string> seen;
    auto take = [&](const std::string& id, const char* kind) {
        if (!seen.insert(id).second) return;
        ids.push_back(id);
        resources.add({id, kind, std::nullopt, {}});
    };
    for (const StoreItem* m : members)
        for (const std::string& t : m->teacher_ids) take("t:" + t, "teacher");
    for (const StoreItem* m : members)
        for (const std::string& c : m->class_ids) take("c:" + c, "class");
    for (const StoreItem* m : members)
        for (const std::string& r : m->room_ids) take("r:" + r, "room");
    return ids;
}

// Distinct non-empty subjects are taken in member order and joined by "/"; with no subject at all
// the result is empty.
std::optional<std::string> event_subject(const std::vector<const StoreItem*>& members) {
    std::vector<std::string> subjects;
    for (const StoreItem* m : members)
        if (!m->subject.empty() && std::find(subjects.begin(), subjects.end(), m->subject) == subjects.end())
            subjects.push_back(m->subject);
    if (subjects.empty()) return std::nullopt;
    return join(subjects, "/");
}

// A linked group's id steps aside from every lesson id and every id already given.
std::string link_event_id(const std::string& group, const std::set<std::string>& taken) {
    // Hash marks are appended until the id is free: group "x" beside a lesson id "link:x" gets
    // "link:x#".
    std::string id = "link:" + group;
    while (taken.count(id)) id.push_back('#');
    return id;
}

// The fixed slots of all members merged into one list, in the order given.
std::vector<DayPeriod> merge_fixed_slots(const std::vector<const StoreItem*>& members, const Week& week,
                                         std::vector<std::string>& notes) {
    std::vector<DayPeriod> merged;
    std::set<DayPeriod> in_merged;
    std::vector<std::set<DayPeriod>> listed_by_member;
    // The limit is the first member's weekly count, which every member of a joined group shares.
    // members is never empty because each event holds its leader.
    const std::uint32_t limit = members.front()->weekly;
    for (const StoreItem* m : members) {
        std::set<DayPeriod>& listed = listed_by_member.emplace_back();
        // A slot outside the week, or repeated within one member, gives a note. A cell that
        // another member already supplied is skipped quietly, and a new cell past the limit gives
        // a note. With weekly 2, where A fixes mon 1 and mon 2 and B fixes mon 2 and tue 3, the
        // merge is mon 1 and mon 2 and tue 3 is noted.
        for (const StoreSlot& s : m->fixed_slots) {
            std::optional<DayPeriod> cell = week.cell_of(s.day, s.period);
            if (!cell) {
                notes.push_back(
                    slot_note("固定スロットが時限の枠の外にあるので外しました: ", m->id, s.day, s.period));
                continue;
            }
            if (!listed.insert(*cell).second) {
                notes.push_back(
                    slot_note("同じ固定スロットが2回あるので1つにしました: ", m->id, s.day, s.period));
                continue;
            }
            if (in_merged.count(*cell)) continue;
            if (merged.size() >= limit) {
                notes.push_back(
                    slot_note("固定スロットが週コマ数を超えているので外しました: ", m->id, s.day, s.period));
                continue;
            }
            merged.push_back(*cell);
            in_merged.insert(*cell);
        }
    }
    if (members.size() > 1) {
        // std::includes works on the sorted sets. A member is uneven when its own listed cells
        // miss any merged cell; in the example, B lacks mon 1.
        bool uneven =
            std::any_of(listed_by_member.begin(), listed_by_member.end(), [&](const std::set<DayPeriod>& l) {
                return !std::includes(l.begin(), l.end(), in_merged.begin(), in_merged.end());
            });
        if (uneven)
            notes.push_back(
                "同時に動かす組の中で、固定スロットがそろっていません。どれかの授業で固定したコマに、組ごと置"
                "きます: " +
                join(ids_of(members), "、"));
    }
    return merged;
}

// Covers the runs of `cells` with the event's unused sessions, each covered
// session a placement; with `notes`, every period left over is reported.
void place_runs(const Event& event, const std::vector<DayPeriod>& cells, const Week& week, bool fixed,
                std::vector<bool>& used, std::vector<Placement>& placements,
                std::vector<std::string>* notes) {
    // `used` is shared with the caller, so a session covered by a fixed run is not offered again
    // to the timetable pass.
    for (const Run& run : runs_of(cells)) {
        RunCover cover = cover_run(run, event.sessions, used);
        const std::string& day = week.days[run.day].id;
        for (const CoveredSession& c : cover.sessions)
            placements.push_back({event.id, c.session, day, c.start, fixed});
        if (!notes) continue;
        // The reported periods are the last cover.left periods of the run: a run from period 2 of
        // length 3 with one left reports period 4.
        std::uint64_t end = std::uint64_t{run.first} + run.length;
        for (std::uint64_t p = end - cover.left; p < end; ++p)
            notes->push_back(
                slot_note("固定スロットが回の切り方に当てはまらないので外しました: ", event.id, day, p) +
                "。続きコマの回は、続くコマをすべて固定してください");
    }
}

using CellsByLesson = std::map<std::string, std::vector<StoreSlot>>;

CellsByLesson timetable_cells(const json::Value& data) {
    CellsByLesson cells;
    // Cells are grouped by assignmentId; entries without a string id or a readable slot are
    // skipped.
    for (const json::Value& cell : items_of(data.find("timetable"))) {
        const json::Value* id = cell.find("assignmentId");
        std::optional<StoreSlot> slot = read_slot(cell.find("slot"));
        if (id && id->is_string() && slot) cells[id->text].push_back(std::move(*slot));
    }
    return cells;
}

// The members' cells of the current timetable that are inside the week and not fixed.
std::vector<DayPeriod> starting_cells(const std::vector<const StoreItem*>& members,
                                      const CellsByLesson& timetable, const Week& week,
                                      const std::vector<DayPeriod>& fixed) {
    // Seeding `skip` with the fixed cells keeps them from being reused, and inserting into it
    // drops repeats across members.
    std::set<DayPeriod> skip(fixed.begin(), fixed.end());
    std::vector<DayPeriod> cells;
    for (const StoreItem* m : members) {
        auto it = timetable.find(m->id);
        if (it == timetable.end()) continue;
        for (const StoreSlot& s : it->second) {
            std::optional<DayPeriod> cell = week.cell_of(s.day, s.period);
            if (cell && skip.insert(*cell).second) cells.push_back(*cell);
        }
    }
    return cells;
}

}  // namespace

StoreConversion problem_from_store_with(const json::Value& data, bool use_timetable) {
    StoreConversion out;
    const json::Value* settings = data.find("settings");
    const json::Value* periods_per_day = member_of(settings, "periodsPerDay");
    // A missing or non-object periodsPerDay is the only failure here.
    if (!periods_per_day || !periods_per_day->is_object()) {
        out.error = "settings.periodsPerDay がありません";
        return out;
    }
    Problem& problem = out.problem;
    if (const json::Value* name = settings->find("schoolName"); name && name->is_string())
        problem.name = name->text;
    // The week can come out empty; that is not reported here.
    Week week = read_week(*periods_per_day);
    problem.days = week.days;

    Resources resources;
    add_master_resources(data, resources);
    std::vector<StoreItem> lessons = read_lessons(data, problem.notes);
    std::vector<std::vector<const StoreItem*>> plans = plan_events(lessons, problem.notes);
    // Lesson ids are reserved first so a link event id cannot equal any lesson id, and each event
    // id is added as it is given out.
    std::set<std::string> taken_ids;
    for (const StoreItem& l : lessons) taken_ids.insert(l.id);
    CellsByLesson timetable = use_timetable ? timetable_cells(data) : CellsByLesson{};

    for (const std::vector<const StoreItem*>& members : plans) {
        const StoreItem& first = *members.front();
        Event event;
        // A single-member event keeps its lesson id, which read_lessons has already made unique.
        event.id = members.size() > 1 ? link_event_id(first.link_group, taken_ids) : first.id;
        taken_ids.insert(event.id);
        event.subject = event_subject(members);
        event.resources = event_resources(members, resources);
        event.sessions = first.sessions;
        // The event allows same-day sessions when any member allows them.
        event.allow_same_day =
            std::any_of(members.begin(), members.end(), [](const StoreItem* m) { return m->allow_same_day; });
        event.members = ids_of(members);

        std::vector<DayPeriod> fixed = merge_fixed_slots(members, week, problem.notes);
        // Fixed runs are covered first and mark their sessions used; the timetable pass fills only
        // the rest and reports nothing left over.
        std::vector<bool> used(event.sessions.size(), false);
        place_runs(event, fixed, week, true, used, problem.placements, &problem.notes);
        if (use_timetable)
            place_runs(event, starting_cells(members, timetable, week, fixed), week, false, used,
                       problem.placements, nullptr);
        problem.events.push_back(std::move(event));
    }
    // Resources are moved out only after every event has added the ids it needed.
    problem.resources = std::move(resources.list);
    out.ok = true;
    return out;
}

std::string problem_from_store_json(std::string_view request) {
    json::ParseOutcome parsed = json::parse(request);
    if (!parsed.ok) return json::error_json("保存データを読めません: " + parsed.error);
    const json::Value* data = &parsed.value;
    bool use_timetable = false;
    // The wrapper form is used only when the top object has no settings and its store is an
    // object, and useTimetable counts only when literally true. Otherwise the whole value is the
    // data and timetable cells are not used.
    if (parsed.value.is_object() && !parsed.value.find("settings")) {
        const json::Value* store = parsed.value.find("store");
        if (store && store->is_object()) {
            data = store;
            const json::Value* flag = parsed.value.find("useTimetable");
            use_timetable = flag && flag->type == json::Type::True;
        }
    }
    StoreConversion conversion = problem_from_store_with(*data, use_timetable);
    if (!conversion.ok) return json::error_json(conversion.error);
    return problem_json(conversion.problem);
}

}  // namespace solve
