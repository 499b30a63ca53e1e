/*
 * Turns a problem's JSON text into a JSON answer. solve_json parses the problem, and solve
 * compiles and prechecks it. Only when no precheck issue is fatal does solve set ok and call
 * search. search drives one State through kept placements, construction, pull-out repair and
 * improvement, then fills the answer's placements, unplaced explanations, period counts, score,
 * violations and stats. write_solve_answer serialises the answer with the local writers.
 */
#include "solve/solve.hpp"

#include "solve/compile.hpp"
#include "solve/pullout.hpp"

namespace solve {

namespace {

bool has_fatal(const std::vector<Issue>& issues) {
    for (const Issue& i : issues)
        if (i.fatal) return true;
    return false;
}

// Improvement is skipped when no steps are allowed, when there are fewer than two cells, or when
// every session is fixed.
bool improvement_runs(const Instance& in, const Options& o) {
    if (o.improve_steps == 0 || in.cell_count < 2) return false;
    for (int s = 0; s < in.session_count(); ++s)
        if (!is_fixed(in, s)) return true;
    return false;
}

// One placement per placed session, in session order, with indices translated back to event and
// day ids; unplaced sessions are skipped.
std::vector<Placement> placements_of(const State& st) {
    const Instance& in = *st.in;
    std::vector<Placement> out;
    for (int s = 0; s < in.session_count(); ++s) {
        const int c = st.starts[s];
        if (c == none) continue;
        out.push_back({in.event_ids[in.session_event[s]], static_cast<std::uint32_t>(in.session_ordinal[s]),
                       in.day_ids[in.cell_day[c]], static_cast<std::uint32_t>(in.cell_period[c]),
                       is_fixed(in, s)});
    }
    return out;
}

// Everything after the precheck: one State from the first timetable to the
// last, every phase committing before the next.
void search(const Problem& problem, SolveAnswer& answer) {
    const Instance& in = answer.instance;
    const Options& o = problem.options;
    SolveStats stats;
    StartState start = initial_state(in, o.keep_placements);
    State& st = start.state;
    stats.dropped_placements = start.dropped;
    // Kept placements may leave pull-out sessions uncovered. They are removed, and commit clears
    // both logs so later undo marks cannot bring them back before construction starts.
    if (in.has_pullouts()) {
        drop_uncovered_pullouts(st);
        commit(st);
    }
    Rng rng = seed_rng(o.seed);
    Marks marks(in.session_count());
    construct(st, rng, o.construct_steps, stats.construct);
    push_remaining(st, marks, stats.construct);
    if (in.has_pullouts()) {
        repair_pullouts(st, marks);
        stats.construct.pullouts_placed = place_unplaced_pullouts(st, marks);
    }
    if (improvement_runs(in, o)) {
        stats.improve = improve(st, rng, o.improve_steps, o.history_length, marks);
    } else {
        // Without improvement, the current cost is reported as both start and end cost.
        stats.improve.start_cost = stats.improve.end_cost = cost(st);
    }
    // Improvement may leave pull-outs uncovered again; only non-fixed ones are dropped, so fixed
    // sessions always stay in the answer.
    if (in.has_pullouts()) {
        drop_uncovered_pullouts(st);
        commit(st);
    }

    answer.placements = placements_of(st);
    for (int s = 0; s < in.session_count(); ++s)
        if (!st.placed(s)) answer.unplaced.push_back(explain_unplaced(st, s));
    answer.required_periods = in.total_periods;
    answer.unplaced_periods = st.unplaced_periods;
    // Example: 30 required periods with 4 unplaced report 26 placed.
    answer.placed_periods = in.total_periods - st.unplaced_periods;
    answer.score = score_all(in, st.starts);
    // Violations are checked against the problem itself, using the placements just written out.
    answer.violations = check(problem, answer.placements);
    answer.stats = stats;
}

void write_unplaced(json::Writer& w, const Unplaced& u) {
    w.begin_object();
    w.member("eventId", u.event_id);
    w.member_uint("session", u.session);
    w.member_uint("length", u.length);
    w.member_uint("staticStarts", u.static_starts);
    w.member("reason", u.reason);
    w.key("tightest").begin_array();
    for (const ResourceRoom& r : u.tightest) {
        w.begin_object();
        w.member("resourceId", r.resource_id);
        w.member_uint("free", r.free);
        w.end_object();
    }
    w.end_array();
    w.member("message", u.message);
    w.end_object();
}

void write_stats(json::Writer& w, const SolveStats& s) {
    w.begin_object();
    w.key("construct").begin_object();
    w.member_uint("steps", s.construct.steps);
    w.member_uint("evictions", s.construct.evictions);
    w.member_uint("pushed", s.construct.pushed);
    // pulloutsPlaced appears only when some pull-out was placed, so answers without pull-outs omit
    // the key.
    if (s.construct.pullouts_placed != 0) w.member_uint("pulloutsPlaced", s.construct.pullouts_placed);
    w.end_object();
    w.key("improve").begin_object();
    w.member_uint("steps", s.improve.steps);
    w.member_uint("feasibleMoves", s.improve.feasible_moves);
    w.member_uint("accepted", s.improve.accepted);
    w.member_uint("improved", s.improve.improved);
    w.member_int("startCost", s.improve.start_cost);
    w.member_int("endCost", s.improve.end_cost);
    w.member_uint("historyLength", s.improve.history_length);
    w.end_object();
    w.member_uint("droppedPlacements", s.dropped_placements);
    w.end_object();
}

}  // namespace

SolveAnswer solve(const Problem& problem) {
    SolveAnswer answer;
    // A compile failure returns ok false with its errors; precheck, placements, score and stats
    // stay empty.
    if (!compile(problem, answer.instance, answer.errors)) return answer;
    answer.precheck = precheck(answer.instance);
    // A fatal precheck issue returns ok false with the issues listed but no search, so score and
    // stats stay unset.
    if (has_fatal(answer.precheck)) return answer;
    answer.ok = true;
    search(problem, answer);
    return answer;
}

void write_solve_answer(json::Writer& w, const SolveAnswer& a) {
    w.begin_object();
    w.member("ok", a.ok);
    // The errors key is written only when there are errors; score and stats only after a search.
    if (!a.errors.empty()) {
        w.key("errors").begin_array();
        for (const std::string& e : a.errors) w.string(e);
        w.end_array();
    }
    w.key("precheck");
    write_issues(w, a.precheck);
    w.key("placements").begin_array();
    for (const Placement& p : a.placements) write_placement(w, p);
    w.end_array();
    w.key("unplaced").begin_array();
    for (const Unplaced& u : a.unplaced) write_unplaced(w, u);
    w.end_array();
    w.member_int("requiredPeriods", a.required_periods);
    w.member_int("placedPeriods", a.placed_periods);
    w.member_int("unplacedPeriods", a.unplaced_periods);
    if (a.score) {
        w.key("score");
        write_score_report(w, a.instance, *a.score);
    }
    w.key("violations");
    write_violations(w, a.violations);
    if (a.stats) {
        w.key("stats");
        write_stats(w, *a.stats);
    }
    w.end_object();
}

std::string solve_json(std::string_view text) {
    Problem problem;
    std::string error;
    // A parse failure answers with an error object instead of the answer shape; the message prefix
    // is kept as written.
    if (!parse_problem(text, problem, error)) return json::error_json("問題を読めません: " + error);
    json::Writer w;
    write_solve_answer(w, solve(problem));
    return w.take();
}

}  // namespace solve
