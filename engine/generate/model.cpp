/*
 * Reads the parts of a project store that the generator uses, with helpers for slot keys, period
 * counts and back-to-back limits. read_store walks settings, teachers, rooms and assignments in
 * that order, each through json::Fields given its expected keys. It stops at the first failure,
 * with the message left in fault. Required keys are reported through missing; optional ones keep
 * the defaults already in the output structs. Loosely typed values such as day period counts and
 * flags go through lenient_number and truthy.
 */
#include "generate/model.hpp"

#include <cmath>

#include "generate/lenient_number.hpp"
#include "generate/week.hpp"
#include "json/write.hpp"

namespace generate {

std::string slot_key(std::string_view day, std::int64_t period) {
    std::string key(day);
    key.push_back('-');
    key.append(json::decimal(period));
    return key;
}

std::int32_t whole_periods(double weekly) {
    // Floors first: 2.9 gives 2, -0.5 floors to -1 and returns 0, and +Infinity hits the cap and
    // returns 2147483647.
    double w = std::floor(weekly);
    if (!(w > 0)) return 0;  // also NaN
    if (w >= 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(w);
}

TeachersById teachers_by_id(const std::vector<Teacher>& teachers) {
    TeachersById by_id;
    // A later teacher with the same id overwrites an earlier one. The map holds pointers into
    // teachers, so that vector must stay alive and unmoved while the map is used.
    for (const Teacher& t : teachers) by_id[t.id] = &t;
    return by_id;
}

double consecutive_limit(const std::vector<std::string>& teacher_ids, const TeachersById& teachers) {
    double limit = 3;
    for (std::size_t i = 0; i < teacher_ids.size(); ++i) {
        auto found = teachers.find(teacher_ids[i]);
        const double own = found == teachers.end() ? 3 : found->second->max_consecutive_lessons;
        // The first teacher's value replaces the starting 3 even when larger; later teachers can
        // only lower it. For example, ids [a, unknown] with a at 5 give 5, then 3.
        if (i == 0 || own < limit) limit = own;
    }
    return limit;
}

namespace {

bool read_period(const json::Value& v, std::string_view path, json::Fault& fault, std::int64_t& out) {
    if (!v.is_number()) return fault.fail(path, "は整数でなければなりません");
    double value = number_value(v);
    // Fractions and magnitudes above 2^53 − 1 are refused so the int64 cast is exact. This message
    // omits the path, unlike fail, and quotes the JSON source text.
    if (std::floor(value) != value || std::fabs(value) > 9007199254740991.0) {
        fault.message = "時限が整数ではありません: " + v.text;
        return false;
    }
    out = static_cast<std::int64_t>(value);
    return true;
}

// A number, or null or missing for the default kept in `out`.
bool read_quantity(const json::Value* v, std::string_view path, json::Fault& fault, double& out) {
    // null and a missing key both leave out's existing default unchanged.
    if (!v || v->is_null()) return true;
    if (!v->is_number()) return fault.fail(path, "は数でなければなりません");
    out = number_value(*v);
    return true;
}

bool read_slot_list(const json::Value* v, std::string_view path, json::Fault& fault,
                    std::vector<TimeSlot>& out) {
    // v is dereferenced directly, so callers must pass a non-null value.
    return json::read_array(*v, path, fault, out,
                            [&](const json::Value& item, const std::string& p, TimeSlot& s) {
                                return read_time_slot(item, p, fault, s);
                            });
}

bool read_teacher(const json::Value& v, std::string_view path, json::Fault& fault, Teacher& out) {
    // Only id is required; unavailableSlots may be missing or null and then stays empty.
    json::Fields f(v, path, fault, {"id", "unavailableSlots", "maxConsecutiveLessons"});
    if (!f.ok() || !f.req("id", out.id)) return false;
    const json::Value* slots = f.get("unavailableSlots");
    if (slots && !slots->is_null() &&
        !read_slot_list(slots, f.path_of("unavailableSlots"), fault, out.unavailable_slots))
        return false;
    return read_quantity(f.get("maxConsecutiveLessons"), f.path_of("maxConsecutiveLessons"), fault,
                         out.max_consecutive_lessons);
}

bool read_room(const json::Value& v, std::string_view path, json::Fault& fault, std::string& id) {
    json::Fields f(v, path, fault, {"id"});
    return f.ok() && f.req("id", id);
}

bool read_assignment(const json::Value& v, std::string_view path, json::Fault& fault, Assignment& out) {
    json::Fields f(v, path, fault,
                   {"id", "classIds", "subjectId", "teacherIds", "roomId", "fixedSlots", "weeklyPeriods",
                    "avoidSameDay"});
    if (!f.ok() || !f.req("id", out.id)) return false;
    const json::Value* classes = f.get("classIds");
    // classIds, teacherIds and fixedSlots must be present. They are checked in key order, so the
    // first missing one is reported.
    if (!classes) return f.missing("classIds");
    if (!json::read_array(*classes, f.path_of("classIds"), fault, out.class_ids)) return false;
    if (!f.req("subjectId", out.subject_id)) return false;
    const json::Value* teachers = f.get("teacherIds");
    if (!teachers) return f.missing("teacherIds");
    if (!json::read_array(*teachers, f.path_of("teacherIds"), fault, out.teacher_ids)) return false;
    if (!f.req("roomId", out.room_id)) return false;
    const json::Value* fixed = f.get("fixedSlots");
    if (!fixed) return f.missing("fixedSlots");
    if (!read_slot_list(fixed, f.path_of("fixedSlots"), fault, out.fixed_slots)) return false;
    if (!read_quantity(f.get("weeklyPeriods"), f.path_of("weeklyPeriods"), fault, out.weekly_periods))
        return false;
    // JavaScript truthiness applies, so 1 or "yes" enable avoidSameDay and a missing key disables
    // it.
    out.avoid_same_day = truthy(f.get("avoidSameDay"));
    return true;
}

bool read_settings(const json::Value& v, std::string_view path, json::Fault& fault, Store& out) {
    json::Fields f(v, path, fault, {"periodsPerDay", "generationOptions"});
    if (!f.ok()) return false;
    const json::Value* periods = f.get("periodsPerDay");
    if (!periods) return f.missing("periodsPerDay");
    // periodsPerDay is read as an object keyed by the seven day keys.
    json::Fields days(
        *periods, f.path_of("periodsPerDay"), fault,
        {day_keys[0], day_keys[1], day_keys[2], day_keys[3], day_keys[4], day_keys[5], day_keys[6]});
    if (!days.ok()) return false;
    for (std::size_t d = 0; d < day_keys.size(); ++d) {
        const json::Value* count = days.get(day_keys[d]);
        // A missing day gets 0 periods. A string goes through lenient_number and is floored, so
        // "5.5" gives 5.
        out.periods_per_day[d] = count ? whole_periods(lenient_number(*count)) : 0;
    }
    const json::Value* options = f.get("generationOptions");
    if (!options) return f.missing("generationOptions");
    json::Fields o(*options, f.path_of("generationOptions"), fault, {"balanceWeeklyLoad"});
    if (!o.ok()) return false;
    // balanceWeeklyLoad follows the same truthiness as avoidSameDay.
    out.balance_weekly_load = truthy(o.get("balanceWeeklyLoad"));
    return true;
}

}  // namespace

bool read_time_slot(const json::Value& v, std::string_view path, json::Fault& fault, TimeSlot& out) {
    json::Fields f(v, path, fault, {"day", "period"});
    if (!f.ok() || !f.req("day", out.day)) return false;
    const json::Value* period = f.get("period");
    if (!period) return f.missing("period");
    // A period must be a JSON number here; strings are refused, unlike the counts in
    // periodsPerDay.
    return read_period(*period, f.path_of("period"), fault, out.period);
}

bool read_store(const json::Value& v, std::string_view path, json::Fault& fault, Store& out) {
    // Sections are checked in this order, so with several faults the earliest one in this order is
    // reported.
    json::Fields f(v, path, fault, {"settings", "teachers", "rooms", "assignments"});
    if (!f.ok()) return false;
    const json::Value* settings = f.get("settings");
    if (!settings) return f.missing("settings");
    if (!read_settings(*settings, f.path_of("settings"), fault, out)) return false;

    const json::Value* teachers = f.get("teachers");
    if (!teachers) return f.missing("teachers");
    if (!json::read_array(*teachers, f.path_of("teachers"), fault, out.teachers,
                          [&](const json::Value& item, const std::string& p, Teacher& t) {
                              return read_teacher(item, p, fault, t);
                          }))
        return false;

    const json::Value* rooms = f.get("rooms");
    if (!rooms) return f.missing("rooms");
    if (!json::read_array(*rooms, f.path_of("rooms"), fault, out.room_ids,
                          [&](const json::Value& item, const std::string& p, std::string& id) {
                              return read_room(item, p, fault, id);
                          }))
        return false;

    const json::Value* assignments = f.get("assignments");
    if (!assignments) return f.missing("assignments");
    // Every assignment is kept, duplicate ids included.
    return json::read_array(*assignments, f.path_of("assignments"), fault, out.assignments,
                            [&](const json::Value& item, const std::string& p, Assignment& a) {
                                return read_assignment(item, p, fault, a);
                            });
}

}  // namespace generate
