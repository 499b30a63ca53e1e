/*
 * Converts between JSON values and the solver's Problem records, in both directions. read_problem
 * walks a parsed value top-down with one reader per record. Each reader builds a json::Fields view
 * with the keys its record accepts and reads members in a fixed order, stopping at the first
 * failure so the Fault names that one spot. parse_problem puts the text-parsing stage in front and
 * turns a failure from either stage into one error string. write_problem and problem_json go the
 * other way through a json::Writer, writing keys in a fixed order. A key is left out only when its
 * absence reads back as the same value.
 */
#include "solve/model.hpp"

#include "json/parse.hpp"

namespace solve {

namespace {

using json::Fault;
using json::Fields;
using json::Value;

// An optional member whose absence is kept as absence, not as a default.
template <class T>
bool opt_present(Fields& f, Fault& fault, std::string_view key, std::optional<T>& out) {
    // An absent key gives a null Value; out is then left as it was, which read_problem has already
    // reset to empty. emplace comes before the read, so the reader fills a fresh value in place.
    const Value* v = f.get(key);
    if (!v) return true;
    return json::read(*v, f.path_of(key), fault, out.emplace());
}

// This overload handles optional string lists, which go through json::read_array instead of
// json::read. An absent key still leaves the optional empty, which is not the same as a present
// empty array.
bool opt_present(Fields& f, Fault& fault, std::string_view key,
                 std::optional<std::vector<std::string>>& out) {
    const Value* v = f.get(key);
    if (!v) return true;
    return json::read_array(*v, f.path_of(key), fault, out.emplace());
}

// A required array. An absent key is reported through f.missing, and its result becomes this
// reader's result, so the Fault names the key at this record's path.
template <class T>
bool req_list(Fields& f, Fault& fault, std::string_view key, std::vector<T>& out) {
    const Value* v = f.get(key);
    if (!v) return f.missing(key);
    return json::read_array(*v, f.path_of(key), fault, out);
}

// An optional array. When the key is absent, the read succeeds and out is left untouched.
template <class T>
bool opt_list(Fields& f, Fault& fault, std::string_view key, std::vector<T>& out) {
    const Value* v = f.get(key);
    return !v || json::read_array(*v, f.path_of(key), fault, out);
}

// A required or optional array of records, each read by `read_item`.
template <class T, class ReadItem>
bool records(Fields& f, Fault& fault, std::string_view key, bool required, std::vector<T>& out,
             ReadItem read_item) {
    // Without a value, the result is true when the array is optional; when it is required, the
    // absence goes to f.missing. The lambda fits read_item's four-argument form to read_array's
    // callback and passes the same fault along, so an error inside an item is reported at the path
    // read_array gives that item.
    const Value* v = f.get(key);
    if (!v) return !required || f.missing(key);
    return json::read_array(
        *v, f.path_of(key), fault, out,
        [&](const Value& item, const std::string& p, T& x) { return read_item(item, p, fault, x); });
}

// Each record reader first builds Fields with the keys the record accepts and needs f.ok() before
// reading any member. The && chain reads members in the listed order and stops at the first
// failure, so one fault at most is reported.
bool read_day(const Value& v, const std::string& path, Fault& fault, Day& d) {
    Fields f(v, path, fault, {"id", "periods"});
    return f.ok() && f.req("id", d.id) && f.req("periods", d.periods);
}

bool read_slot(const Value& v, const std::string& path, Fault& fault, Slot& s) {
    Fields f(v, path, fault, {"day", "period"});
    return f.ok() && f.req("day", s.day) && f.req("period", s.period);
}

bool read_resource(const Value& v, const std::string& path, Fault& fault, Resource& r) {
    Fields f(v, path, fault, {"id", "kind", "group", "unavailable"});
    // A missing group stays absent rather than empty. unavailable may be omitted, which leaves the
    // resource with no blocked slots.
    return f.ok() && f.req("id", r.id) && f.req("kind", r.kind) && opt_present(f, fault, "group", r.group) &&
           records(f, fault, "unavailable", false, r.unavailable, read_slot);
}

bool read_event(const Value& v, const std::string& path, Fault& fault, Event& e) {
    Fields f(v, path, fault, {"id", "label", "subject", "resources", "sessions", "allowSameDay", "members"});
    // Only id, resources and sessions are required. allowSameDay keeps its false default, and
    // members stays empty when absent.
    return f.ok() && f.req("id", e.id) && opt_present(f, fault, "label", e.label) &&
           opt_present(f, fault, "subject", e.subject) && req_list(f, fault, "resources", e.resources) &&
           req_list(f, fault, "sessions", e.sessions) && f.opt("allowSameDay", e.allow_same_day) &&
           opt_list(f, fault, "members", e.members);
}

bool read_placement(const Value& v, const std::string& path, Fault& fault, Placement& p) {
    Fields f(v, path, fault, {"eventId", "session", "day", "period", "fixed"});
    if (!f.ok() || !f.req("eventId", p.event_id)) return false;
    // session is read through json::read_index, the same reader used for historyLength, rather
    // than through f.req. Its absence is reported through f.missing, as req_list does.
    const Value* session = f.get("session");
    if (!session) return f.missing("session");
    return json::read_index(*session, f.path_of("session"), fault, p.session) && f.req("day", p.day) &&
           f.req("period", p.period) && f.opt("fixed", p.fixed);
}

bool read_rule(const Value& v, const std::string& path, Fault& fault, AdjacencyRule& r) {
    Fields f(v, path, fault, {"kind", "first", "second", "ordered"});
    // kind, first and second are required; ordered keeps false when absent.
    return f.ok() && f.req("kind", r.kind) && req_list(f, fault, "first", r.first) &&
           req_list(f, fault, "second", r.second) && f.opt("ordered", r.ordered);
}

bool read_source(const Value& v, const std::string& path, Fault& fault, PulloutSource& s) {
    Fields f(v, path, fault, {"resource", "allowed"});
    return f.ok() && f.req("resource", s.resource) && req_list(f, fault, "allowed", s.allowed);
}

bool read_pullout(const Value& v, const std::string& path, Fault& fault, Pullout& p) {
    Fields f(v, path, fault, {"event", "sources"});
    // A pull-out must list its sources, so records is called with required set. In read_options,
    // the adjacency and pullouts arrays themselves may be absent.
    return f.ok() && f.req("event", p.event) && records(f, fault, "sources", true, p.sources, read_source);
}

bool read_weights(const Value& v, const std::string& path, Fault& fault, Weights& w) {
    Fields f(v, path, fault,
             {"unplaced", "sameDay", "classHole", "teacherDayBalance", "teacherConsecutive", "teacherGap",
              "groupDayBalance", "edgePeriod", "acrossLunch", "moved", "adjacentAvoid", "adjacentPrefer"});
    // Every weight is optional, and each absent one keeps its default from Weights. An object
    // naming only sameDay changes just that weight.
    return f.ok() && f.opt("unplaced", w.unplaced) && f.opt("sameDay", w.same_day) &&
           f.opt("classHole", w.class_hole) && f.opt("teacherDayBalance", w.teacher_day_balance) &&
           f.opt("teacherConsecutive", w.teacher_consecutive) && f.opt("teacherGap", w.teacher_gap) &&
           f.opt("groupDayBalance", w.group_day_balance) && f.opt("edgePeriod", w.edge_period) &&
           f.opt("acrossLunch", w.across_lunch) && f.opt("moved", w.moved) &&
           f.opt("adjacentAvoid", w.adjacent_avoid) && f.opt("adjacentPrefer", w.adjacent_prefer);
}

bool read_options(const Value& v, const std::string& path, Fault& fault, Options& o) {
    Fields f(v, path, fault,
             {"seed", "constructSteps", "improveSteps", "historyLength", "keepPlacements", "movableEvents",
              "maxConsecutive", "lunchAfter", "balanceGroups", "adjacency", "pullouts", "weights"});
    // Members are read in groups so that historyLength can go through read_index between them. Any
    // failure returns at once, with the fault already set by the reader that failed.
    if (!f.ok() || !f.opt("seed", o.seed) || !f.opt("constructSteps", o.construct_steps) ||
        !f.opt("improveSteps", o.improve_steps))
        return false;
    // An absent historyLength leaves the default 0.
    if (const Value* h = f.get("historyLength"))
        if (!json::read_index(*h, f.path_of("historyLength"), fault, o.history_length)) return false;
    if (!f.opt("keepPlacements", o.keep_placements) ||
        !opt_present(f, fault, "movableEvents", o.movable_events) ||
        !f.opt("maxConsecutive", o.max_consecutive) || !opt_present(f, fault, "lunchAfter", o.lunch_after) ||
        !opt_present(f, fault, "balanceGroups", o.balance_groups) ||
        !records(f, fault, "adjacency", false, o.adjacency, read_rule) ||
        !records(f, fault, "pullouts", false, o.pullouts, read_pullout))
        return false;
    const Value* w = f.get("weights");
    // weights is optional as a whole; when it is absent, every Weights default stands.
    return !w || read_weights(*w, f.path_of("weights"), fault, o.weights);
}

void write_strings(json::Writer& w, std::string_view key, const std::vector<std::string>& items) {
    // The key and the array are written even for an empty list. Callers that want the key left out
    // test for emptiness first.
    w.key(key).begin_array();
    for (const auto& s : items) w.string(s);
    w.end_array();
}

void write_slot(json::Writer& w, const Slot& s) {
    w.begin_object().member("day", s.day).member_uint("period", s.period).end_object();
}

void write_resource(json::Writer& w, const Resource& r) {
    w.begin_object().member("id", r.id).member("kind", r.kind);
    // group is written only when present, so its absence survives a round trip.
    if (r.group) w.member("group", *r.group);
    w.key("unavailable").begin_array();
    for (const auto& s : r.unavailable) write_slot(w, s);
    w.end_array().end_object();
}

void write_event(json::Writer& w, const Event& e) {
    w.begin_object().member("id", e.id);
    if (e.label) w.member("label", *e.label);
    if (e.subject) w.member("subject", *e.subject);
    write_strings(w, "resources", e.resources);
    w.key("sessions").begin_array();
    for (std::uint32_t len : e.sessions) w.unsigned_integer(len);
    // allowSameDay is always written. members is written only when non-empty, and its absence
    // reads back as the same empty list.
    w.end_array().member("allowSameDay", e.allow_same_day);
    if (!e.members.empty()) write_strings(w, "members", e.members);
    w.end_object();
}

void write_rule(json::Writer& w, const AdjacencyRule& r) {
    w.begin_object().member("kind", r.kind);
    write_strings(w, "first", r.first);
    write_strings(w, "second", r.second);
    w.member("ordered", r.ordered).end_object();
}

void write_pullout(json::Writer& w, const Pullout& p) {
    w.begin_object().member("event", p.event).key("sources").begin_array();
    for (const auto& s : p.sources) {
        w.begin_object().member("resource", s.resource);
        write_strings(w, "allowed", s.allowed);
        w.end_object();
    }
    w.end_array().end_object();
}

void write_weights(json::Writer& w, const Weights& x) {
    w.begin_object()
        .member_int("unplaced", x.unplaced)
        .member_int("sameDay", x.same_day)
        .member_int("classHole", x.class_hole)
        .member_int("teacherDayBalance", x.teacher_day_balance)
        .member_int("teacherConsecutive", x.teacher_consecutive)
        .member_int("teacherGap", x.teacher_gap)
        .member_int("groupDayBalance", x.group_day_balance)
        .member_int("edgePeriod", x.edge_period)
        .member_int("acrossLunch", x.across_lunch)
        .member_int("moved", x.moved);
    // adjacentAvoid and adjacentPrefer are left out when they equal the Weights defaults of 200
    // and 30, and reading the object back restores those values. The other weights are written
    // even at their defaults.
    if (x.adjacent_avoid != 200) w.member_int("adjacentAvoid", x.adjacent_avoid);
    if (x.adjacent_prefer != 30) w.member_int("adjacentPrefer", x.adjacent_prefer);
    w.end_object();
}

void write_options(json::Writer& w, const Options& o) {
    w.begin_object()
        .member_uint("seed", o.seed)
        .member_uint("constructSteps", o.construct_steps)
        .member_uint("improveSteps", o.improve_steps)
        .member_uint("historyLength", o.history_length)
        .member("keepPlacements", o.keep_placements);
    // movableEvents and balanceGroups are written whenever present, even when empty, because an
    // empty list and an absent one are different values of the optional. adjacency and pullouts
    // are plain vectors and are left out when empty.
    if (o.movable_events) write_strings(w, "movableEvents", *o.movable_events);
    w.member_uint("maxConsecutive", o.max_consecutive);
    if (o.lunch_after) w.member_uint("lunchAfter", *o.lunch_after);
    if (o.balance_groups) write_strings(w, "balanceGroups", *o.balance_groups);
    if (!o.adjacency.empty()) {
        w.key("adjacency").begin_array();
        for (const auto& r : o.adjacency) write_rule(w, r);
        w.end_array();
    }
    if (!o.pullouts.empty()) {
        w.key("pullouts").begin_array();
        for (const auto& p : o.pullouts) write_pullout(w, p);
        w.end_array();
    }
    w.key("weights");
    write_weights(w, o.weights);
    w.end_object();
}

}  // namespace

bool read_problem(const Value& v, Fault& fault, Problem& out) {
    // Resetting first makes every absent optional key keep the Problem defaults (format, version
    // 1, the default options) rather than values left from an earlier use of out.
    out = Problem{};
    Fields f(v, "", fault,
             {"format", "version", "name", "days", "resources", "events", "placements", "options", "notes"});
    // days, resources and events are required arrays. format, version, name and placements may be
    // absent.
    if (!f.ok() || !f.opt("format", out.format) || !f.opt("version", out.version) ||
        !f.opt("name", out.name) || !records(f, fault, "days", true, out.days, read_day) ||
        !records(f, fault, "resources", true, out.resources, read_resource) ||
        !records(f, fault, "events", true, out.events, read_event) ||
        !records(f, fault, "placements", false, out.placements, read_placement))
        return false;
    // When options is absent, out.options keeps its defaults from the reset.
    if (const Value* o = f.get("options"))
        if (!read_options(*o, f.path_of("options"), fault, out.options)) return false;
    // notes is read last, and its result is the result of the whole read.
    return opt_list(f, fault, "notes", out.notes);
}

bool parse_problem(std::string_view text, Problem& out, std::string& error) {
    json::ParseOutcome parsed = json::parse(text);
    // A syntax error stops here, before read_problem runs, so out is not touched. In either
    // failure case only the message text reaches error.
    if (!parsed.ok) {
        error = std::move(parsed.error);
        return false;
    }
    Fault fault;
    if (!read_problem(parsed.value, fault, out)) {
        error = std::move(fault.message);
        return false;
    }
    return true;
}

void write_placement(json::Writer& w, const Placement& p) {
    // Every member is written, fixed included even when false, so every placement has the same
    // keys.
    w.begin_object()
        .member("eventId", p.event_id)
        .member_uint("session", p.session)
        .member("day", p.day)
        .member_uint("period", p.period)
        .member("fixed", p.fixed)
        .end_object();
}

void write_problem(json::Writer& w, const Problem& p) {
    // Days are written inline rather than through a helper. placements and options are written
    // even when empty or at their defaults, while notes appears only when non-empty.
    w.begin_object().member("format", p.format).member_int("version", p.version).member("name", p.name);
    w.key("days").begin_array();
    for (const auto& d : p.days)
        w.begin_object().member("id", d.id).member_uint("periods", d.periods).end_object();
    w.end_array().key("resources").begin_array();
    for (const auto& r : p.resources) write_resource(w, r);
    w.end_array().key("events").begin_array();
    for (const auto& e : p.events) write_event(w, e);
    w.end_array().key("placements").begin_array();
    for (const auto& x : p.placements) write_placement(w, x);
    w.end_array().key("options");
    write_options(w, p.options);
    if (!p.notes.empty()) write_strings(w, "notes", p.notes);
    w.end_object();
}

std::string problem_json(const Problem& p) {
    // Each call uses a fresh Writer, and take hands back the text it produced.
    json::Writer w;
    write_problem(w, p);
    return w.take();
}

}  // namespace solve
