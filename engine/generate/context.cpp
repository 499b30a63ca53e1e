/*
 * Builds from a Store the Context that attempts only read. It keeps the last definition of each
 * assignment id and lays out the grid slots day by day, adding extra slots named only by fixed
 * lessons. It gives classes, teachers, rooms and subjects dense indices and fills the unavailable
 * and fixed matrices. build_context runs these steps in order: slots must exist before assignments
 * resolve their fixed slots, and assignments before the matrices are sized. Last, it sorts a
 * static assignment order with compare_assignments.
 */
#include "generate/context.hpp"

#include <algorithm>
#include <set>

#include "generate/week.hpp"
#include "json/write.hpp"

namespace generate {

// Returns the index name already has, or gives it the next one; indices follow first appearance,
// so names[i] is the name of index i.
std::int32_t Interner::get(const std::string& name) {
    auto [it, added] = index.emplace(name, static_cast<std::int32_t>(names.size()));
    if (added) names.push_back(name);
    return it->second;
}

// Traps rather than return a table past 2^31 cells: 65536 rows × 32768 columns is accepted, 65536
// × 32769 traps. Zero rows give size 0.
std::size_t table_size(std::uint64_t rows, std::uint64_t columns) {
    constexpr std::uint64_t limit = std::uint64_t(1) << 31;
    if (rows != 0 && columns > limit / rows) __builtin_trap();
    return static_cast<std::size_t>(rows * columns);
}

// Negative when a comes first. The order is: more fixed slots, then more class ids, then
// avoid_same_day set, then a higher peak teacher load, then more teacher ids. It gives 0 when all
// of these are equal.
int Context::compare_assignments(std::int32_t a, std::int32_t b) const {
    const AssignmentInfo& x = assignments[a];
    const AssignmentInfo& y = assignments[b];
    auto more_first = [](auto u, auto v) { return u > v ? -1 : u < v ? 1 : 0; };
    if (int c = more_first(x.source->fixed_slots.size(), y.source->fixed_slots.size())) return c;
    if (int c = more_first(x.source->class_ids.size(), y.source->class_ids.size())) return c;
    if (int c = more_first(x.avoid_same_day, y.avoid_same_day)) return c;
    if (int c = more_first(x.peak_load, y.peak_load)) return c;
    return more_first(x.source->teacher_ids.size(), y.source->teacher_ids.size());
}

namespace {

// Keeps the last definition of every id, in the order of those definitions;
// notes the ids defined more than once, in the order they were first met.
void drop_superseded(const Store& store, Context& ctx) {
    // For ids x, y, x, x, the kept definitions are y and then the last x, and x is noted once.
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < store.assignments.size(); ++i) last[store.assignments[i].id] = i;
    std::set<std::string> noted;
    for (std::size_t i = 0; i < store.assignments.size(); ++i) {
        const Assignment& a = store.assignments[i];
        if (last[a.id] == i) {
            ctx.assignments_source.push_back(a);
        } else if (noted.insert(a.id).second) {
            ctx.duplicate_ids.push_back(a.id);
        }
    }
}

void build_slots(const Store& store, Context& ctx) {
    // Day keys are interned first, in day_keys order, so day index d lines up with
    // periods_per_day[d] and day_first[d]; days named only by fixed lessons get later indices.
    for (std::string_view key : day_keys) ctx.days.get(std::string(key));
    std::map<std::string, std::int32_t>& by_key = ctx.slot_by_key;
    auto add_slot = [&](const std::string& day, std::int64_t period) {
        SlotInfo slot;
        slot.day_key = day;
        slot.day = ctx.days.get(day);
        slot.period = period;
        // emplace leaves an existing key alone, so the first slot registered for a key keeps it.
        by_key.emplace(slot_key(day, period), ctx.slot_count());
        ctx.slots.push_back(std::move(slot));
    };
    for (std::size_t d = 0; d < day_keys.size(); ++d) {
        ctx.day_first[d] = ctx.slot_count();
        ctx.day_periods[d] = store.periods_per_day[d];
        for (std::int64_t p = 1; p <= store.periods_per_day[d]; ++p) add_slot(std::string(day_keys[d]), p);
    }
    // Slots from grid_slots on are extra slots for fixed lessons outside the grid, one for each
    // distinct key not yet registered.
    ctx.grid_slots = ctx.slot_count();
    for (const Assignment& a : ctx.assignments_source)
        for (const TimeSlot& f : a.fixed_slots)
            if (!by_key.count(slot_key(f))) add_slot(f.day, f.period);

    // Neighbours are found by slot key, and must really be the same day and
    // the next period: keys such as "a--5" can stand for two different slots.
    auto neighbour = [&](const SlotInfo& slot, std::int64_t period) {
        auto it = by_key.find(slot_key(slot.day_key, period));
        if (it == by_key.end()) return -1;
        const SlotInfo& other = ctx.slots[it->second];
        return other.day_key == slot.day_key && other.period == period ? it->second : -1;
    };
    ctx.day_slots.assign(ctx.days.size(), {});
    for (std::int32_t s = 0; s < ctx.slot_count(); ++s) {
        SlotInfo& slot = ctx.slots[s];
        slot.previous = neighbour(slot, slot.period - 1);
        slot.next = neighbour(slot, slot.period + 1);
        // Hash of the slot's day and period text, which seeds the tie-breaking in ranking.
        slot.text_hash = hash31_of(slot.day_key + ":" + json::decimal(slot.period));
        ctx.day_slots[slot.day].push_back(s);
    }
    // A grid day counts as used only with at least one period; used_divisor stays 1 when no day is
    // used, so averages never divide by zero.
    for (std::int32_t d = 0; d < 7; ++d)
        if (ctx.day_periods[d] > 0) ctx.used_days.push_back(d);
    ctx.used_divisor = ctx.used_days.empty() ? 1 : static_cast<std::int32_t>(ctx.used_days.size());
}

// Slot of a key that build_slots registered.
std::int32_t known_slot(const Context& ctx, const TimeSlot& slot) {
    // Precondition: the key is registered, as build_slots does for every fixed slot of a kept
    // assignment; the lookup result is not checked.
    return ctx.slot_by_key.find(slot_key(slot))->second;
}

// The unavailable and fixed matrices, by slot key; an unavailable slot that is
// neither a grid nor an extra slot is ignored.
void build_matrices(const Store& store, Context& ctx) {
    // Both matrices are [assignment × slot count + slot]; a teacher id not among the store's
    // teachers adds no unavailability.
    ctx.unavailable.assign(table_size(ctx.assignments_source.size(), ctx.slots.size()), 0);
    ctx.fixed.assign(ctx.unavailable.size(), 0);
    TeachersById teacher_by_id = teachers_by_id(store.teachers);
    for (std::int32_t a = 0; a < ctx.assignment_count(); ++a) {
        const Assignment& source = *ctx.assignments[a].source;
        for (const std::string& id : source.teacher_ids) {
            auto t = teacher_by_id.find(id);
            if (t == teacher_by_id.end()) continue;
            for (const TimeSlot& u : t->second->unavailable_slots) {
                auto s = ctx.slot_by_key.find(slot_key(u));
                if (s != ctx.slot_by_key.end()) ctx.unavailable[ctx.cell(a, s->second)] = 1;
            }
        }
        for (std::int32_t s : ctx.assignments[a].fixed_slots) ctx.fixed[ctx.cell(a, s)] = 1;
    }
}

void build_assignments(const Store& store, Context& ctx) {
    // Repeated class or teacher ids within one assignment are kept once in its index lists. An
    // unregistered room is still interned, and its room_registered flag stays false, so
    // passes_own_rules refuses every slot.
    std::set<std::string> registered(store.room_ids.begin(), store.room_ids.end());
    TeachersById teacher_by_id = teachers_by_id(store.teachers);

    for (const Assignment& a : ctx.assignments_source) {
        AssignmentInfo info;
        info.source = &a;
        for (const std::string& c : a.class_ids) {
            std::int32_t i = ctx.classes.get(c);
            if (std::find(info.classes.begin(), info.classes.end(), i) == info.classes.end())
                info.classes.push_back(i);
        }
        for (const std::string& t : a.teacher_ids) {
            std::int32_t i = ctx.teachers.get(t);
            if (std::find(info.teachers.begin(), info.teachers.end(), i) == info.teachers.end())
                info.teachers.push_back(i);
        }
        info.room = ctx.rooms.get(a.room_id);
        info.subject = ctx.subjects.get(a.subject_id);
        info.room_registered = registered.count(a.room_id) > 0;
        info.avoid_same_day = a.avoid_same_day;
        info.weekly = whole_periods(a.weekly_periods);
        info.consecutive_limit = consecutive_limit(a.teacher_ids, teacher_by_id);
        for (const TimeSlot& f : a.fixed_slots) info.fixed_slots.push_back(known_slot(ctx, f));
        info.id_hash = hash31_of(a.id);

        // Day preference: the used days, starting at one picked by hash.
        info.day_rank.fill(-1);
        // With used days 0–4 and a key hash of 7, start is 2, so day 2 ranks 0, day 3 ranks 1, and
        // day 1 ranks 4; unused days stay −1. Assignments with the same subject, classes and
        // teachers share one preference.
        if (!ctx.used_days.empty()) {
            std::string key = a.subject_id + ":";
            for (std::size_t i = 0; i < a.class_ids.size(); ++i) key += (i ? "," : "") + a.class_ids[i];
            key += ":";
            for (std::size_t i = 0; i < a.teacher_ids.size(); ++i) key += (i ? "," : "") + a.teacher_ids[i];
            std::uint32_t n = static_cast<std::uint32_t>(ctx.used_days.size());
            std::uint32_t start = hash31(key) % n;
            for (std::uint32_t k = 0; k < n; ++k)
                info.day_rank[ctx.used_days[(start + k) % n]] = static_cast<std::int32_t>(k);
        }
        ctx.assignments.push_back(std::move(info));
    }

    // Each teacher's load is the sum of weekly over their assignments; the average per used day
    // feeds rank_value, and peak_load is the heaviest load among an assignment's teachers.
    ctx.teacher_load.assign(ctx.teachers.size(), 0);
    ctx.teacher_assignments.assign(ctx.teachers.size(), {});
    for (std::int32_t a = 0; a < ctx.assignment_count(); ++a) {
        const AssignmentInfo& info = ctx.assignments[a];
        ctx.required_periods += info.weekly;
        for (std::int32_t t : info.teachers) {
            ctx.teacher_load[t] += info.weekly;
            ctx.teacher_assignments[t].push_back(a);
        }
    }
    for (std::int64_t load : ctx.teacher_load)
        ctx.teacher_average.push_back(static_cast<double>(load) / ctx.used_divisor);
    for (AssignmentInfo& info : ctx.assignments)
        for (std::int32_t t : info.teachers) info.peak_load = std::max(info.peak_load, ctx.teacher_load[t]);

    // One entry per store teacher, in store order, with −1 for a teacher whom no assignment names;
    // balance walks them in this order.
    for (const Teacher& t : store.teachers) {
        auto found = ctx.teachers.index.find(t.id);
        ctx.balance_teachers.push_back(found == ctx.teachers.index.end() ? -1 : found->second);
        ctx.balance_teacher_ids.push_back(t.id);
    }
}

}  // namespace

Context build_context(const Store& store) {
    Context ctx;
    drop_superseded(store, ctx);
    build_slots(store, ctx);
    build_assignments(store, ctx);
    build_matrices(store, ctx);
    ctx.balance = store.balance_weekly_load;
    // The static order is sorted stably, so assignments that compare equal keep the order of their
    // kept definitions.
    for (std::int32_t a = 0; a < ctx.assignment_count(); ++a) ctx.static_order.push_back(a);
    std::stable_sort(ctx.static_order.begin(), ctx.static_order.end(),
                     [&](std::int32_t a, std::int32_t b) { return ctx.compare_assignments(a, b) < 0; });
    return ctx;
}

}  // namespace generate
