/*
 * Answers a move-candidates request for one session of a finished timetable. It reads the problem
 * and the session to move, compiles and prechecks the problem, checks its placements against the
 * hard rules, and rebuilds the timetable from them. It then tries the session at every start cell
 * its length allows. For each cell it records what blocks the cell; if nothing does, it attempts
 * an ejection chain, falling back to a Kempe exchange, and records the resulting moves and cost
 * change. The state is rolled back through its change log before the next cell. A failure at any
 * stage of this pipeline returns an error reply instead.
 */
#include "solve/moves.hpp"

#include <algorithm>

#include "json/parse.hpp"
#include "json/write.hpp"
#include "solve/check.hpp"
#include "solve/compile.hpp"
#include "solve/construct.hpp"
#include "solve/eject.hpp"
#include "solve/precheck.hpp"
#include "solve/reply.hpp"

namespace solve {

namespace {

// Settle attempts one ejection move may spend, over all its levels.
constexpr std::int32_t ejection_budget = 400;
// Most single-period sessions one Kempe exchange may swap.
constexpr int kempe_limit = 64;

// The problem inside a request: the Problem reader names keys from the
// problem's own top, so its fault gets the request's path in front.
bool read_problem_at(const json::Value& v, const std::string& path, json::Fault& fault, Problem& out) {
    // The value must be an object before read_problem sees it, so this fault is reported directly
    // at the request's path. read_problem writes into its own Fault. On failure only its message
    // is carried over, prefixed with path and a dot, so a key path from the problem's top becomes
    // one from the request's top.
    if (!json::expect_object(v, path, fault)) return false;
    json::Fault inner;
    if (read_problem(v, inner, out)) return true;
    fault.message = path + "." + inner.message;
    return false;
}

bool read_array_form(const json::Value& v, json::Fault& fault, MoveRequest& out) {
    // In the positional form, item 0 (the problem) and item 1 (the event id) are required. Items 2
    // (session) and 3 (depth) are optional and keep the defaults 0 and 2 when the array is
    // shorter. The four item paths are built up front for use in fault messages.
    const auto& items = v.items;
    const std::string at[] = {json::item_path("", 0), json::item_path("", 1), json::item_path("", 2),
                              json::item_path("", 3)};
    if (items.empty()) return fault.fail(at[0], "がありません");
    if (!read_problem_at(items[0], at[0], fault, out.problem)) return false;
    if (items.size() < 2) return fault.fail(at[1], "がありません");
    if (!json::read_string(items[1], at[1], fault, out.event_id)) return false;
    if (items.size() > 2 && !json::read_u64(items[2], at[2], fault, out.session)) return false;
    return items.size() <= 3 || json::read_u64(items[3], at[3], fault, out.depth);
}

// The moved event's resources that y holds in the cells c … c + length − 1.
std::vector<int> held_by(const State& st, int y, int event, int c, int length) {
    // The inner loop breaks at the first cell y holds for r, so each resource is listed at most
    // once, in the event's resource order. For a length of 2 at cell 5, cells 5 and 6 are checked.
    std::vector<int> out;
    for (int r : st.in->event_resources[event])
        for (int t = c; t < c + length; ++t)
            if (st.occupant(r, t) == y) {
                out.push_back(r);
                break;
            }
    return out;
}

// The timetable as it stood before any attempt.
struct Before {
    // Start cell of every session, indexed by session and none when unplaced.
    std::vector<int> starts;
    std::int64_t cost = 0;
    std::int64_t pullout_violations = 0;
};

// Ejection chain first; a single-period lesson may also swap cells with
// whatever stands in its way (Kempe exchange).
bool try_move(State& st, int s, int c, int depth, Marks& marks) {
    // The log size marks where this attempt's changes begin. A failed ejection chain may leave
    // partial changes, so they are undone before the Kempe exchange starts from the original
    // timetable. Kempe is tried only for a placed single-period session. On success the changes
    // stay in the log, for the caller to read and then undo.
    const std::size_t mark = st.log.size();
    // budget counts down across every level of the chain, and each target cell starts with a fresh
    // 400.
    std::int32_t budget = ejection_budget;
    if (move_with_ejection(st, s, c, depth, marks, budget)) return true;
    undo_to(st, mark);
    return st.in->session_length[s] == 1 && st.placed(s) && kempe(st, s, c, marks, kempe_limit);
}

// The sessions the changes since `mark` moved and left placed, in the order
// the changes first touched them.
std::vector<MoveStep> steps_since(const State& st, std::size_t mark, const Before& before,
                                  std::vector<std::uint8_t>& seen) {
    // A session can appear in many log entries; seen keeps only the first, so the order follows
    // first touch. A session left unplaced, or back at its original start, yields no step. from is
    // before.starts, which is none when the session had no start before.
    std::vector<MoveStep> out;
    for (std::size_t i = mark; i < st.log.size(); ++i) {
        const int x = st.log[i].session;
        if (seen[x]) continue;
        seen[x] = 1;
        if (st.placed(x) && st.starts[x] != before.starts[x])
            out.push_back({x, before.starts[x], st.starts[x]});
    }
    // Clears only the flags set above, so the shared seen buffer is all zero for the next
    // candidate without being reallocated.
    for (std::size_t i = mark; i < st.log.size(); ++i) seen[st.log[i].session] = 0;
    return out;
}

void write_cell(json::Writer& w, const Instance& in, std::string_view day_key, std::string_view period_key,
                int cell) {
    // An unplaced session writes both keys as null, so every entry has the same keys.
    if (cell == none) {
        w.key(day_key).null().key(period_key).null();
        return;
    }
    w.member(day_key, in.day_ids[in.cell_day[cell]]).member_int(period_key, in.cell_period[cell]);
}

void write_candidate(json::Writer& w, const Instance& in, const Candidate& c) {
    w.begin_object();
    write_cell(w, in, "day", "period", c.start);
    w.member("status", status_name(c.status));
    w.key("conflicts").begin_array();
    // Each session standing in the way is named by its event id and session ordinal rather than by
    // its internal index. Its resources are the moved event's resources it holds in those cells.
    for (const InTheWay& y : c.conflicts) {
        w.begin_object()
            .member("eventId", in.event_ids[in.session_event[y.session]])
            .member_int("session", in.session_ordinal[y.session]);
        write_cell(w, in, "day", "period", y.start);
        w.member("fixed", y.fixed).key("resources").begin_array();
        for (int r : y.resources) w.string(in.resource_ids[r]);
        w.end_array().end_object();
    }
    w.end_array().key("unavailableResources").begin_array();
    for (int r : c.unavailable_resources) w.string(in.resource_ids[r]);
    w.end_array().key("moves").begin_array();
    for (const MoveStep& m : c.moves) {
        w.begin_object()
            .member("eventId", in.event_ids[in.session_event[m.session]])
            .member_int("session", in.session_ordinal[m.session]);
        write_cell(w, in, "fromDay", "fromPeriod", m.from);
        write_cell(w, in, "toDay", "toPeriod", m.to);
        w.end_object();
    }
    w.end_array();
    // costDelta is written only for an attempt that succeeded.
    if (c.cost_delta) w.member_int("costDelta", *c.cost_delta);
    w.end_object();
}

// The small replies are value maps, written with their keys in ascending order.
std::string fatal_precheck_json(const std::vector<Issue>& issues) {
    json::Writer w;
    // The keys go in ascending order: ok, then precheck.
    w.begin_object().member("ok", false).key("precheck");
    write_issues(w, issues);
    w.end_object();
    return w.take();
}

std::string unsound_timetable_json(const std::vector<Violation>& violations) {
    json::Writer w;
    // The keys go in ascending order: error, ok, violations.
    w.begin_object()
        .member("error", "いまの配置が硬い決まりを満たしていません")
        .member("ok", false)
        .key("violations");
    write_violations(w, violations);
    w.end_object();
    return w.take();
}

int find_event(const Instance& in, std::string_view id) {
    // Linear search by id; the result is none when no event matches.
    for (std::size_t e = 0; e < in.event_ids.size(); ++e)
        if (in.event_ids[e] == id) return static_cast<int>(e);
    return none;
}

}  // namespace

bool read_move_request(const json::Value& v, json::Fault& fault, MoveRequest& out) {
    // Resetting first lets absent session and depth keep 0 and 2. An array request takes the
    // positional form, and any other value is read as the keyed form.
    out = MoveRequest{};
    if (v.is_array()) return read_array_form(v, fault, out);
    json::Fields f(v, "", fault, {"problem", "eventId", "session", "depth"});
    if (!f.ok()) return false;
    const json::Value* problem = f.get("problem");
    if (!problem) return f.missing("problem");
    // problem and eventId are required; session and depth are optional.
    return read_problem_at(*problem, f.path_of("problem"), fault, out.problem) &&
           f.req("eventId", out.event_id) && f.opt("session", out.session) && f.opt("depth", out.depth);
}

const char* status_name(CandidateStatus status) {
    switch (status) {
        case CandidateStatus::Current:
            return "current";
        case CandidateStatus::Free:
            return "free";
        case CandidateStatus::Chain:
            return "chain";
        case CandidateStatus::Unavailable:
            return "unavailable";
        case CandidateStatus::Fixed:
            return "fixed";
        case CandidateStatus::Blocked:
            return "blocked";
    }
    // An enum class can hold values outside its enumerators, and any such value is named blocked.
    return "blocked";
}

std::vector<Candidate> candidates(State& st, int s, int depth) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    const int length = in.session_length[s];
    // Negative or oversized depths are clamped to the range 0 … max_move_depth.
    depth = std::clamp(depth, 0, max_move_depth);
    // Pull-out violations are counted only when the instance has pull-outs, and 0 otherwise. The
    // same test gates the comparison after each attempt.
    Before before{st.starts, cost(st), in.has_pullouts() ? pullout_violations(st) : 0};
    // Marks and seen are allocated once and reused by the attempt at every cell.
    Marks marks(in.session_count());
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(in.session_count()), 0);
    std::vector<int> in_way;

    std::vector<Candidate> out;
    // Cells are visited in ascending order, which sets the order of the candidates.
    for_each_cell(in.starts_for(length), [&](int c) {
        Candidate cand;
        cand.start = c;
        // The session's own start is reported as Current, with no conflicts and no attempt.
        if (c == before.starts[s]) {
            cand.status = CandidateStatus::Current;
            out.push_back(std::move(cand));
            return;
        }
        const Mask cells = span(c, length);
        for (int r : in.event_resources[e])
            if ((in.resource_availability[r] & cells) != cells) cand.unavailable_resources.push_back(r);
        conflicts(st, s, c, in_way);
        // fixed_in_way starts from the moved session itself, so when that session is fixed, every
        // other cell with all resources available becomes Fixed. Conflicts are listed for every
        // non-current cell, whatever status the cell ends with.
        bool fixed_in_way = is_fixed(in, s);
        for (int y : in_way) {
            cand.conflicts.push_back({y, st.starts[y], is_fixed(in, y), held_by(st, y, e, c, length)});
            fixed_in_way = fixed_in_way || is_fixed(in, y);
        }

        // Status precedence is Unavailable, then Fixed, then an actual attempt. A failed attempt
        // leaves the default Blocked, with its conflicts listed but no moves and no cost.
        if (!cand.unavailable_resources.empty()) {
            cand.status = CandidateStatus::Unavailable;
        } else if (fixed_in_way) {
            cand.status = CandidateStatus::Fixed;
        } else {
            const std::size_t mark = st.log.size();
            // A move may not break a pull-out rule the timetable keeps now.
            if (try_move(st, s, c, depth, marks) &&
                (!in.has_pullouts() || pullout_violations(st) <= before.pullout_violations)) {
                // The status is Free when nothing stood in the cells and Chain otherwise,
                // whichever of the ejection chain or the Kempe exchange made the move. The cost
                // and the steps are read before the undo.
                cand.status = in_way.empty() ? CandidateStatus::Free : CandidateStatus::Chain;
                cand.cost_delta = cost(st) - before.cost;
                cand.moves = steps_since(st, mark, before, seen);
            }
            // The undo runs after every attempt, whether it succeeded or not. Each cell is
            // therefore tried from the same timetable, and st ends as it began.
            undo_to(st, mark);
        }
        out.push_back(std::move(cand));
    });
    return out;
}

std::string move_candidates_json(std::string_view request) {
    const std::string unreadable = "入力を読めません: ";
    json::ParseOutcome parsed = json::parse(request);
    // Both syntax and structure failures get the same prefix.
    if (!parsed.ok) return json::error_json(unreadable + parsed.error);
    json::Fault fault;
    MoveRequest req;
    if (!read_move_request(parsed.value, fault, req)) return json::error_json(unreadable + fault.message);

    const Problem& problem = req.problem;
    Instance in;
    std::vector<std::string> errors;
    // Failures are reported in pipeline order: compile errors first, then fatal precheck issues,
    // then hard-rule violations of the current placements. Non-fatal issues do not stop the
    // request.
    if (!compile(problem, in, errors)) return compile_failure_json(errors);
    const std::vector<Issue> issues = precheck(in);
    if (std::any_of(issues.begin(), issues.end(), [](const Issue& i) { return i.fatal; }))
        return fatal_precheck_json(issues);
    const std::vector<Violation> violations = check(problem, problem.placements);
    if (!violations.empty()) return unsound_timetable_json(violations);

    const int e = find_event(in, req.event_id);
    if (e == none) return json::error_json("存在しない出来事: " + req.event_id);
    // session is a position among the event's sessions, so an event with 3 sessions accepts 0, 1
    // and 2.
    if (req.session >= in.event_sessions[e].size())
        return json::error_json("存在しない回: " + req.event_id + " の " + json::decimal(req.session) +
                                " 番目");
    const int s = in.event_sessions[e][static_cast<std::size_t>(req.session)];

    // The placements passed the check, so keeping them all rebuilds the
    // timetable exactly, whatever the problem's own keepPlacements says.
    StartState start = initial_state(in, true);
    // The minimum is taken on the 64-bit value, so a huge requested depth becomes max_move_depth
    // before the conversion to int.
    const int depth = static_cast<int>(std::min<std::uint64_t>(req.depth, max_move_depth));
    const std::vector<Candidate> list = candidates(start.state, s, depth);

    json::Writer w;
    // The reply keys are written in ascending order: candidates, eventId, fixed, length, ok,
    // session.
    w.begin_object().key("candidates").begin_array();
    for (const Candidate& c : list) write_candidate(w, in, c);
    w.end_array()
        .member("eventId", req.event_id)
        .member("fixed", is_fixed(in, s))
        .member_int("length", in.session_length[s])
        .member("ok", true)
        .member_uint("session", req.session)
        .end_object();
    return w.take();
}

}  // namespace solve
