/*
 * Inspects a compiled Instance, before any search, for problems that can be seen without solving.
 * It looks for resources that need more cells than they have available, and fixed placements that
 * fall outside the periods, on unavailable cells or on top of each other. It also finds pull-outs
 * whose allowed lessons are too few or clash with fixed lessons, and unfixed sessions left with no
 * start. Each finding becomes an Issue with a kind, a fatal flag, the ids and cell it concerns,
 * and a message. precheck runs the passes in a set order, and the fixed-placement pass returns the
 * per-resource fixed cells that the last pass needs.
 */
#include "solve/precheck.hpp"

#include "solve/compile.hpp"
#include "solve/model.hpp"
#include "solve/reply.hpp"

namespace solve {

namespace {

std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts) s.append(p);
    return s;
}

std::string num(std::int64_t n) { return json::decimal(n); }

// "mon 3限"
std::string cell_text(const Instance& in, int cell) {
    // Day id, a space, the period number and a suffix, for use inside messages.
    return join({in.day_ids[in.cell_day[cell]], " ", num(in.cell_period[cell]), "限"});
}

Issue make_issue(const char* kind, bool fatal) {
    Issue issue;
    issue.kind = kind;
    issue.fatal = fatal;
    return issue;
}

Mask all_cells(const Instance& in) { return span(0, in.cell_count); }

// Meaningful only for a fixed session; every caller checks that fixed_start is not none first.
Mask session_cells(const Instance& in, int s) { return span(in.fixed_start[s], in.session_length[s]); }

// The issue's cell members: the cell's day id and period.
void at_cell(const Instance& in, Issue& issue, int cell) {
    issue.day = in.day_ids[in.cell_day[cell]];
    issue.period = static_cast<std::uint32_t>(in.cell_period[cell]);
}

// Starts of a run of `length` cells all inside `cells` and within one day.
Mask possible_starts(const Instance& in, Mask cells, int length) {
    const Mask allowed = in.starts_for(length);
    // When no start cell allows this length, the result is empty and runs is not computed.
    return allowed ? runs(cells, length) & allowed : Mask(0);
}

void resource_overload(const Instance& in, std::vector<Issue>& out) {
    // need sums the periods of every session of every event that uses the resource, fixed or not,
    // and have counts the resource's available cells. A resource with sessions of 2, 1 and 1
    // periods needs 4; with 3 available cells it gets a non-fatal resourceOverload with need 4 and
    // have 3.
    std::vector<std::int64_t> need(in.resource_ids.size(), 0);
    for (int s = 0; s < in.session_count(); ++s)
        for (int r : in.event_resources[in.session_event[s]]) need[r] += in.session_length[s];
    for (std::size_t r = 0; r < need.size(); ++r) {
        const std::int64_t have = popcount(in.resource_availability[r]);
        if (need[r] <= have) continue;
        Issue issue = make_issue("resourceOverload", false);
        issue.resource_id = in.resource_ids[r];
        issue.need = need[r];
        issue.have = have;
        issue.message = join(
            {in.resource_ids[r], " は使えるコマが ", num(have), " なのに、", num(need[r]), " コマ要ります"});
        out.push_back(std::move(issue));
    }
}

void fixed_out_of_range(const Instance& in, std::vector<Issue>& out) {
    // These are the fixed placements that compiling found not to fit their day's periods, and each
    // is fatal. The message gives the day, the starting period and the session length.
    for (const BadFixed& bad : in.bad_fixed) {
        const std::string& event = in.event_ids[in.session_event[bad.session]];
        const std::string& day = in.day_ids[bad.day];
        Issue issue = make_issue("fixedOutOfRange", true);
        issue.event_id = event;
        issue.session = static_cast<std::uint32_t>(in.session_ordinal[bad.session]);
        issue.day = day;
        issue.period = bad.period;
        issue.message = join({"固定の配置が時限の枠に収まりません: ", event, "（", day, " ", num(bad.period),
                              "限から", num(in.session_length[bad.session]), "コマ）"});
        out.push_back(std::move(issue));
    }
}

// Per resource: the cells taken by fixed sessions, and which session took
// each cell first.
struct FixedTaken {
    std::vector<Mask> cells;
    // The taker table is flat, with row r starting at r × cell count; entry c holds the first
    // fixed session to take cell c on r, or none.
    std::vector<int> taker;  // resources × cells
};

FixedTaken fixed_against_resources(const Instance& in, std::vector<Issue>& out) {
    const std::size_t cells = static_cast<std::size_t>(in.cell_count);
    FixedTaken taken{std::vector<Mask>(in.resource_ids.size(), 0),
                     std::vector<int>(in.resource_ids.size() * cells, none)};
    // Sessions are visited in index order, so the lower-index fixed session becomes the first
    // taker, and the later one is the one reported.
    for (int s = 0; s < in.session_count(); ++s) {
        if (in.fixed_start[s] == none) continue;
        const std::string& event = in.event_ids[in.session_event[s]];
        const Mask mine = session_cells(in, s);
        for (int r : in.event_resources[in.session_event[s]]) {
            const std::string& resource = in.resource_ids[r];
            // One fatal issue is raised per session and resource, at the lowest cell outside
            // availability rather than at each such cell.
            if (const Mask outside = mine & ~in.resource_availability[r]) {
                const int c = lowest(outside);
                Issue issue = make_issue("fixedUnavailable", true);
                issue.event_id = event;
                issue.session = static_cast<std::uint32_t>(in.session_ordinal[s]);
                issue.resource_id = resource;
                at_cell(in, issue, c);
                issue.message = join({"固定の配置が、", resource, " の使えないコマにあります: ", event, "（",
                                      cell_text(in, c), "）"});
                out.push_back(std::move(issue));
            }
            int* takers = taken.taker.data() + r * cells;
            // An overlap with an earlier fixed session on the same resource is reported at the
            // lowest shared cell and names that cell's first taker.
            if (const Mask shared = mine & taken.cells[r]) {
                const int c = lowest(shared);
                Issue issue = make_issue("fixedConflict", true);
                issue.event_id = event;
                issue.session = static_cast<std::uint32_t>(in.session_ordinal[s]);
                issue.resource_id = resource;
                at_cell(in, issue, c);
                issue.message = join({"固定の配置どうしが ", resource,
                                      " で重なっています: ", in.event_ids[in.session_event[takers[c]]],
                                      " と ", event, "（", cell_text(in, c), "）"});
                out.push_back(std::move(issue));
            }
            // Only cells not yet taken get s as their taker, so each cell keeps its first session;
            // the resource's taken mask is then extended.
            for_each_cell(mine & ~taken.cells[r], [&](int c) { takers[c] = s; });
            taken.cells[r] |= mine;
        }
    }
    return taken;
}

bool uses(const Instance& in, int event, int resource) {
    for (int r : in.event_resources[event])
        if (r == resource) return true;
    return false;
}

void pullouts(const Instance& in, std::vector<Issue>& out) {
    for (const Pull& pull : in.pulls) {
        const std::string& event = in.event_ids[pull.event];
        // need is the total periods of the pull-out event's sessions; fixed records whether any of
        // them has a fixed start.
        std::int64_t need = 0;
        bool fixed = false;
        for (int s : in.event_sessions[pull.event]) {
            need += in.session_length[s];
            fixed = fixed || in.fixed_start[s] != none;
        }
        for (const PullSource& source : pull.sources) {
            const std::string& resource = in.resource_ids[source.resource];
            std::int64_t have = 0;
            // have is the total periods of sessions whose event is allowed for this source and
            // uses its resource. With need 3 and have 2 the issue is pulloutShort and not fatal.
            // With have 0 it is pulloutNoAllowed, which is fatal only when the pull-out event has
            // a fixed session.
            for (int s = 0; s < in.session_count(); ++s) {
                const int e = in.session_event[s];
                if (source.allowed[e] && uses(in, e, source.resource)) have += in.session_length[s];
            }
            if (have < need) {
                Issue issue = make_issue(have == 0 ? "pulloutNoAllowed" : "pulloutShort", have == 0 && fixed);
                issue.event_id = event;
                issue.resource_id = resource;
                issue.need = need;
                issue.have = have;
                issue.message =
                    have == 0 ? join({"取り出し ", event, " の対象 ", resource,
                                      " に、抜けてよい授業が1つもありません"})
                              : join({"取り出し ", event, " は ", num(need), " コマ要りますが、対象 ",
                                      resource, " の抜けてよい授業は ", num(have), " コマしかありません"});
                out.push_back(std::move(issue));
            }
            // For each fixed session of the pull-out event, a fixed session of a non-allowed event
            // that uses the source resource and shares a cell is fatal. It is reported at the
            // lowest shared cell.
            for (int x : in.event_sessions[pull.event]) {
                if (in.fixed_start[x] == none) continue;
                const Mask mine = session_cells(in, x);
                for (int y = 0; y < in.session_count(); ++y) {
                    const int e = in.session_event[y];
                    if (in.fixed_start[y] == none || source.allowed[e] || !uses(in, e, source.resource))
                        continue;
                    const Mask shared = mine & session_cells(in, y);
                    if (!shared) continue;
                    const int c = lowest(shared);
                    Issue issue = make_issue("pulloutFixedConflict", true);
                    issue.event_id = event;
                    issue.session = static_cast<std::uint32_t>(in.session_ordinal[x]);
                    issue.resource_id = resource;
                    at_cell(in, issue, c);
                    issue.message = join(
                        {"固定の取り出し ", event, " のコマ（", cell_text(in, c), "）に、対象 ", resource,
                         " の、抜けてよい授業でない授業が固定されています: ", in.event_ids[e]});
                    out.push_back(std::move(issue));
                }
            }
        }
    }
}

void sessions_without_place(const Instance& in, const FixedTaken& taken, std::vector<Issue>& out) {
    for (int s = 0; s < in.session_count(); ++s) {
        // Fixed sessions are skipped; the passes above report their problems.
        if (in.fixed_start[s] != none) continue;
        const int e = in.session_event[s], length = in.session_length[s];
        // usable holds the cells every resource of the event has available, which is all cells for
        // an event with no resources. fixed holds the cells any of those resources has taken by
        // fixed sessions.
        Mask usable = all_cells(in), fixed = 0;
        for (int r : in.event_resources[e]) {
            usable &= in.resource_availability[r];
            fixed |= taken.cells[r];
        }
        const char* kind = nullptr;
        const char* why = nullptr;
        // Starts are checked first against availability alone, then with fixed cells removed, so
        // the kind tells which cause leaves no start; both kinds are non-fatal. For example, with
        // resources available only in periods 1 and 2 of one day, a two-period session can start
        // at 1. If a fixed lesson holds period 2 on one of those resources, the result is
        // noPlaceAfterFixed.
        if (!possible_starts(in, usable, length)) {
            kind = "noPlace";
            why = "コマ続きの回は、資源の使えないコマだけで、置ける場所がありません";
        } else if (!possible_starts(in, usable & ~fixed, length)) {
            kind = "noPlaceAfterFixed";
            why = "コマ続きの回は、固定の配置を置くと、置ける場所がなくなります";
        } else {
            continue;
        }
        Issue issue = make_issue(kind, false);
        issue.event_id = in.event_ids[e];
        issue.session = static_cast<std::uint32_t>(in.session_ordinal[s]);
        issue.message = join({in.event_ids[e], " の", num(length), why});
        out.push_back(std::move(issue));
    }
}

}  // namespace

std::vector<Issue> precheck(const Instance& in) {
    std::vector<Issue> out;
    // Issue groups appear in this order. sessions_without_place must run after
    // fixed_against_resources, whose taken cells it reads.
    resource_overload(in, out);
    fixed_out_of_range(in, out);
    const FixedTaken taken = fixed_against_resources(in, out);
    pullouts(in, out);
    sessions_without_place(in, taken, out);
    return out;
}

void write_issues(json::Writer& w, const std::vector<Issue>& issues) {
    w.begin_array();
    for (const Issue& i : issues) {
        // kind, fatal and message are always written; each other member is written only when the
        // issue has it set.
        w.begin_object().member("kind", i.kind).member("fatal", i.fatal);
        if (i.event_id) w.member("eventId", *i.event_id);
        if (i.session) w.member_int("session", *i.session);
        if (i.resource_id) w.member("resourceId", *i.resource_id);
        if (i.need) w.member_int("need", *i.need);
        if (i.have) w.member_int("have", *i.have);
        if (i.day) w.member("day", *i.day);
        if (i.period) w.member_int("period", *i.period);
        w.member("message", i.message).end_object();
    }
    w.end_array();
}

std::string precheck_json(std::string_view text) {
    Problem problem;
    std::string error;
    // A problem that fails to parse or compile gets an error reply. Otherwise the reply carries ok
    // true even when some issues are fatal, and the fatal flags tell them apart.
    if (!parse_problem(text, problem, error)) return json::error_json("問題を読めません: " + error);
    Instance in;
    std::vector<std::string> errors;
    if (!compile(problem, in, errors)) return compile_failure_json(errors);
    json::Writer w;
    // The keys are written as issues, then ok.
    w.begin_object().key("issues");
    write_issues(w, precheck(in));
    w.member("ok", true).end_object();
    return w.take();
}

}  // namespace solve
