/*
 * Judges a list of placements against the problem's own records, without the compiled instance.
 * Lookup indexes ids and unavailable slots once. check_placements then walks the placements in
 * order and fills Pass1 with where each session first landed. check_pullouts rebuilds which events
 * occupy each resource period. check_fixed_kept compares the problem's fixed reference placements
 * with Pass1, so it must run after pass 1. write_violations renders the findings as a JSON array.
 */
#include "solve/check.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace solve {

namespace {

// Ids are looked up by their text; where the problem repeats an id the first
// record wins, as in compilation.
using IdIndex = std::unordered_map<std::string_view, int>;

// emplace leaves an existing key alone, so a repeated id keeps the position of its first record.
// The views refer to the records' own strings, which must outlive the index.
template <class T, class Id>
IdIndex index_by_id(const std::vector<T>& records, Id id_of) {
    IdIndex index;
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) index.emplace(id_of(records[i]), static_cast<int>(i));
    return index;
}

// Gives -1 for an id not in the index, and callers test for a negative result.
int find_id(const IdIndex& index, std::string_view id) {
    auto it = index.find(id);
    return it == index.end() ? -1 : it->second;
}

// One period of one day for one resource: (resource, day, period).
struct SlotKey {
    int resource;
    int day;
    std::uint32_t period;
    bool operator==(const SlotKey&) const = default;
};

struct SlotHash {
    std::size_t operator()(const SlotKey& k) const {
        std::uint64_t h = static_cast<std::uint32_t>(k.resource);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.day);
        h = h * 0x9E3779B97F4A7C15ull ^ k.period;
        h ^= h >> 29;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};

// A placed session: (event, session index).
struct SessionKey {
    int event;
    std::uint32_t session;
    bool operator==(const SessionKey&) const = default;
};

// Packs the event into the high 32 bits and the session into the low 32 before mixing, so distinct
// pairs pack to distinct values.
struct SessionHash {
    std::size_t operator()(const SessionKey& k) const {
        std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.event)) << 32) | k.session;
        h ^= h >> 31;
        return static_cast<std::size_t>(h * 0x9E3779B97F4A7C15ull);
    }
};

// The day index and starting period where a session was first placed.
struct Where {
    int day;
    std::uint32_t period;
};

std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts) s.append(p);
    return s;
}

std::string num(std::uint64_t n) { return json::decimal(n); }

// The problem's ids, days and unavailable slots, ready for lookup.
struct Lookup {
    IdIndex days, events, resources;
    std::unordered_set<SlotKey, SlotHash> unavailable;

    // Slots are keyed by resource and day indexes, and a slot on an unknown day is dropped. Slots
    // of a repeated resource record attach to the first record's index. The period is stored as
    // given, without a range check.
    explicit Lookup(const Problem& p)
        : days(index_by_id(p.days, [](const Day& d) -> std::string_view { return d.id; })),
          events(index_by_id(p.events, [](const Event& e) -> std::string_view { return e.id; })),
          resources(index_by_id(p.resources, [](const Resource& r) -> std::string_view { return r.id; })) {
        for (const Resource& r : p.resources) {
            int ri = find_id(resources, r.id);
            for (const Slot& s : r.unavailable) {
                int d = find_id(days, s.day);
                if (d >= 0) unavailable.insert({ri, d, s.period});
            }
        }
    }
};

// An event's resource ids without repeats, in their first order.
std::vector<std::string_view> distinct_resources(const Event& e) {
    std::vector<std::string_view> out;
    out.reserve(e.resources.size());
    for (const std::string& r : e.resources) {
        bool seen = false;
        for (auto q : out) seen = seen || q == r;
        if (!seen) out.push_back(r);
    }
    return out;
}

// A finding about the whole placement: no resource, and the placement's starting day and period.
Violation at_placement(std::string kind, const Placement& pl, std::string message) {
    return Violation{std::move(kind), pl.event_id, pl.session,        std::nullopt,
                     pl.day,          pl.period,   std::move(message)};
}

// A finding about one resource in one covered period, which may be later than the placement's
// start.
Violation at_slot(std::string kind, const Placement& pl, std::string_view resource, std::uint32_t period,
                  std::string message) {
    return Violation{std::move(kind), pl.event_id, pl.session,        std::string(resource),
                     pl.day,          period,      std::move(message)};
}

// Whether a placement's session fits into its day; the placement's event,
// session and day are known.
bool fits_day(const Problem& p, const Lookup& look, const Placement& pl, std::uint64_t& last) {
    // The caller must already have found the event, session and day, because both indexes are used
    // unchecked.
    const Event& e = p.events[find_id(look.events, pl.event_id)];
    const Day& d = p.days[find_id(look.days, pl.day)];
    // Computed in 64 bits so that a long session cannot wrap. Start 3 with length 2 gives last 4,
    // which fits a day of 4 periods but not a day of 3. Period 0 never fits.
    last = static_cast<std::uint64_t>(pl.period) + e.sessions[pl.session] - 1;
    return pl.period != 0 && last <= d.periods;
}

struct Pass1 {
    // Where each (event, session) was first placed. check_fixed_kept reads it after pass 1.
    std::unordered_map<SessionKey, Where, SessionHash> seen;
};

void check_placements(const Problem& p, const Lookup& look, const std::vector<Placement>& placements,
                      Pass1& pass, std::vector<Violation>& out) {
    // The session that first claimed each resource period. A later claimer is reported as an
    // overlap.
    std::unordered_map<SlotKey, SessionKey, SlotHash> occupant;
    for (const Placement& pl : placements) {
        int ei = find_id(look.events, pl.event_id);
        // Each failing whole-placement check ends this placement's checks, so a placement yields
        // at most one such finding.
        if (ei < 0) {
            out.push_back(at_placement("unknownReference", pl, join({"存在しない出来事: ", pl.event_id})));
            continue;
        }
        const Event& e = p.events[ei];
        if (pl.session >= e.sessions.size()) {
            out.push_back(
                at_placement("unknownReference", pl,
                             join({"存在しない回: ", pl.event_id, " の ", num(pl.session), " 番目"})));
            continue;
        }
        int di = find_id(look.days, pl.day);
        if (di < 0) {
            out.push_back(at_placement("unknownReference", pl, join({"存在しない曜日: ", pl.day})));
            continue;
        }
        SessionKey me{ei, pl.session};
        // The first placement of a session wins, and any later one is reported and skipped. It is
        // recorded before the range check, so a placement that overruns its day still counts as
        // where that session went.
        if (!pass.seen.emplace(me, Where{di, pl.period}).second) {
            out.push_back(at_placement(
                "duplicateSession", pl,
                join({"同じ回が2回置かれています: ", pl.event_id, " の ", num(pl.session), " 番目"})));
            continue;
        }
        std::uint64_t last = 0;
        if (!fits_day(p, look, pl, last)) {
            out.push_back(at_placement(
                "outOfRange", pl,
                join({"時限の枠に収まりません: ", pl.event_id, "（", pl.day, " ", num(pl.period), "限から",
                      num(e.sessions[pl.session]), "コマ、その日は", num(p.days[di].periods), "限まで）"})));
            continue;
        }
        auto resources = distinct_resources(e);
        // Every covered period is checked for each distinct resource. An unknown resource on a
        // three-period session therefore gives three findings.
        for (std::uint64_t q = pl.period; q <= last; ++q) {
            auto period = static_cast<std::uint32_t>(q);
            for (std::string_view rid : resources) {
                int ri = find_id(look.resources, rid);
                if (ri < 0) {
                    out.push_back(
                        at_slot("unknownReference", pl, rid, period, join({"存在しない資源: ", rid})));
                    continue;
                }
                SlotKey slot{ri, di, period};
                // An unavailable period is reported but still claims the slot, so it can also
                // cause a later overlap.
                if (look.unavailable.count(slot)) {
                    out.push_back(at_slot("unavailable", pl, rid, period,
                                          join({"使えないコマに置かれています: ", rid, "（", pl.day, " ",
                                                num(period), "限）", pl.event_id})));
                }
                auto [it, fresh] = occupant.emplace(slot, me);
                // A slot already held by this same session is no overlap. Otherwise the message
                // names the first occupant's event and then this one.
                if (!fresh && !(it->second == me)) {
                    out.push_back(
                        at_slot("overlap", pl, rid, period,
                                join({"資源が重なっています: ", rid, "（", pl.day, " ", num(period), "限）",
                                      p.events[it->second.event].id, " と ", pl.event_id})));
                }
            }
        }
    }
}

// Reports each pull-out period where a source resource has no lesson, or has a lesson from an
// event not allowed for that source. It uses every placement that fits its day, including repeated
// sessions that pass 1 skipped.
void check_pullouts(const Problem& p, const Lookup& look, const std::vector<Placement>& placements,
                    std::vector<Violation>& out) {
    // Every placement that lands inside its day, duplicates included, by event.
    std::unordered_map<SlotKey, std::vector<int>, SlotHash> lessons;
    // Pointers into placements, grouped by event index. They are only used within this call.
    std::vector<std::vector<const Placement*>> valid_of_event(p.events.size());
    for (const Placement& pl : placements) {
        int ei = find_id(look.events, pl.event_id);
        if (ei < 0 || pl.session >= p.events[ei].sessions.size()) continue;
        int di = find_id(look.days, pl.day);
        std::uint64_t last = 0;
        if (di < 0 || !fits_day(p, look, pl, last)) continue;
        valid_of_event[ei].push_back(&pl);
        auto resources = distinct_resources(p.events[ei]);
        for (std::uint64_t q = pl.period; q <= last; ++q) {
            for (std::string_view rid : resources) {
                int ri = find_id(look.resources, rid);
                // Unknown resources get no entry here, so a source naming one finds no lesson.
                if (ri >= 0) lessons[SlotKey{ri, di, static_cast<std::uint32_t>(q)}].push_back(ei);
            }
        }
    }
    const std::vector<int> no_lessons;
    for (const Pullout& po : p.options.pullouts) {
        int pe = find_id(look.events, po.event);
        if (pe < 0) continue;
        std::vector<std::unordered_set<std::string_view>> allowed(po.sources.size());
        for (std::size_t k = 0; k < po.sources.size(); ++k)
            allowed[k].insert(po.sources[k].allowed.begin(), po.sources[k].allowed.end());
        for (const Placement* pl : valid_of_event[pe]) {
            int di = find_id(look.days, pl->day);
            std::uint64_t last = 0;
            // Called again only to get last: these placements already passed fits_day, and their
            // day index is known.
            fits_day(p, look, *pl, last);
            for (std::uint64_t q = pl->period; q <= last; ++q) {
                auto period = static_cast<std::uint32_t>(q);
                for (std::size_t k = 0; k < po.sources.size(); ++k) {
                    const std::string& source = po.sources[k].resource;
                    int ri = find_id(look.resources, source);
                    const std::vector<int>* here = &no_lessons;
                    if (ri >= 0) {
                        auto it = lessons.find(SlotKey{ri, di, period});
                        if (it != lessons.end()) here = &it->second;
                    }
                    std::string reason;
                    // An empty period is a finding. This includes a source id that names no
                    // resource.
                    if (here->empty()) {
                        reason = "授業がありません";
                    } else {
                        std::string blocking;
                        for (int ei : *here) {
                            const std::string& id = p.events[ei].id;
                            if (allowed[k].count(id)) continue;
                            if (!blocking.empty()) blocking.append("、");
                            blocking.append(id);
                        }
                        // Every lesson in that period is allowed for this source, so nothing is
                        // reported. Otherwise, the blocking ids are listed in lesson order, with
                        // repeats for repeated placements.
                        if (blocking.empty()) continue;
                        reason = join({"抜けてよい授業ではありません（", blocking, "）"});
                    }
                    out.push_back(at_slot("pulloutUncovered", *pl, source, period,
                                          join({"取り出し ", po.event, " のコマ（", pl->day, " ", num(period),
                                                "限）で、", source, " は", reason})));
                }
            }
        }
    }
}

// Walks the problem's own reference placements, not the checked list. A reference is fixed if it
// is marked so, or if a movable list is given and its event is not on it. It is kept only when the
// checked list put that same session on the same day and period.
void check_fixed_kept(const Problem& p, const Lookup& look, const Pass1& pass, std::vector<Violation>& out) {
    const auto& movable = p.options.movable_events;
    std::unordered_set<std::string_view> movable_ids;
    if (movable) movable_ids.insert(movable->begin(), movable->end());
    for (const Placement& ref : p.placements) {
        bool fixed = ref.fixed || (movable && !movable_ids.count(ref.event_id));
        if (!fixed) continue;
        bool kept = false;
        int ei = find_id(look.events, ref.event_id);
        // A reference to an unknown event is never kept, so a fixed one is always reported.
        if (ei >= 0) {
            auto it = pass.seen.find(SessionKey{ei, ref.session});
            kept = it != pass.seen.end() && it->second.day == find_id(look.days, ref.day) &&
                   it->second.period == ref.period;
        }
        if (kept) continue;
        out.push_back(at_placement("fixedMoved", ref,
                                   join({"固定の配置が動いています: ", ref.event_id, " の ", num(ref.session),
                                         " 番目（", ref.day, " ", num(ref.period), "限）"})));
    }
}

}  // namespace

// Each call builds its own lookup. The pull-out pass runs only when the problem has pull-outs.
std::vector<Violation> check(const Problem& problem, const std::vector<Placement>& placements) {
    Lookup look(problem);
    Pass1 pass;
    std::vector<Violation> out;
    check_placements(problem, look, placements, pass, out);
    if (!problem.options.pullouts.empty()) check_pullouts(problem, look, placements, out);
    check_fixed_kept(problem, look, pass, out);
    return out;
}

// The declared order follows the struct's fields. The other order writes the same members with
// keys ascending (day, eventId, kind, message, period, resourceId, session).
void write_violations(json::Writer& w, const std::vector<Violation>& violations, KeyOrder order) {
    w.begin_array();
    for (const Violation& v : violations) {
        w.begin_object();
        if (order == KeyOrder::Declared) {
            w.member("kind", v.kind).member("eventId", v.event_id).member_int("session", v.session);
            if (v.resource_id) w.member("resourceId", *v.resource_id);
            if (v.day) w.member("day", *v.day);
            if (v.period) w.member_int("period", *v.period);
            w.member("message", v.message);
        } else {
            if (v.day) w.member("day", *v.day);
            w.member("eventId", v.event_id).member("kind", v.kind).member("message", v.message);
            if (v.period) w.member_int("period", *v.period);
            if (v.resource_id) w.member("resourceId", *v.resource_id);
            w.member_int("session", v.session);
        }
        w.end_object();
    }
    w.end_array();
}

}  // namespace solve
