/*
 * Runs seeded attempts over one shared Context, keeps the best result, and turns it into an Output
 * and its JSON. generate builds the context once and runs attempt 0. It runs further seeds only
 * while periods remain unplaced, and replaces the best result only when better ranks the new one
 * above it. cells_of lists the kept placements, verify checks them against the store, and the
 * warnings are assembled with the generator's own notices first. generate_json parses and reads
 * the store, refuses an oversized week, and writes the output with write_output.
 */
#include "generate/generator.hpp"

#include "generate/attempt.hpp"
#include "generate/context.hpp"
#include "json/parse.hpp"
#include "json/write.hpp"

namespace generate {

namespace {

// Ranks attempts by more placed periods, then fewer unplaced, then fewer warnings. A full tie
// returns false, so the earlier attempt stays the best.
bool better(const AttemptResult& x, const AttemptResult& best) {
    if (x.placed_count != best.placed_count) return x.placed_count > best.placed_count;
    if (x.unplaced != best.unplaced) return x.unplaced < best.unplaced;
    return x.warnings.size() < best.warnings.size();
}

// Slots form the outer loop and assignments the inner one, so cells come out by slot number and
// then assignment order. placed is indexed through ctx.cell as assignment × slot count + slot.
std::vector<TimetableCell> cells_of(const Context& ctx, const AttemptResult& result) {
    std::vector<TimetableCell> cells;
    for (std::int32_t s = 0; s < ctx.slot_count(); ++s)
        for (std::int32_t a = 0; a < ctx.assignment_count(); ++a)
            if (result.placed[ctx.cell(a, s)])
                cells.push_back({ctx.assignments[a].source->id, {ctx.slots[s].day_key, ctx.slots[s].period}});
    return cells;
}

// Keys are written in a fixed order: timetable, warnings, the four counts, then violations.
void write_output(json::Writer& w, const Output& out) {
    w.begin_object().key("timetable").begin_array();
    for (const TimetableCell& c : out.timetable) {
        w.begin_object().member("assignmentId", c.assignment_id).key("slot").begin_object();
        w.member("day", c.slot.day).member_int("period", c.slot.period).end_object().end_object();
    }
    w.end_array().key("warnings").begin_array();
    for (const std::string& warning : out.warnings) w.string(warning);
    w.end_array();
    w.member_int("requiredPeriods", out.required_periods);
    w.member_int("placedPeriods", out.placed_periods);
    w.member_int("unplacedPeriods", out.unplaced_periods);
    w.member_int("attemptsRun", out.attempts_run);
    w.key("violations");
    write_violations(w, out.violations);
    w.end_object();
}

}  // namespace

Output generate(const Store& store, std::int32_t attempts) {
    // A count below 1 would run nothing, so the seed-0 attempt always runs.
    if (attempts < 1) attempts = 1;
    const Context ctx = build_context(store);
    AttemptResult best = Attempt(ctx, 0).run();
    Output out;
    out.attempts_run = 1;
    // The loop stops once an attempt leaves nothing unplaced, so attempts_run can be less than
    // asked. For example, attempts 5 with seed 1 placing every period gives attempts_run 2.
    for (std::int32_t n = 1; n < attempts && best.unplaced > 0; ++n) {
        AttemptResult next = Attempt(ctx, n).run();
        ++out.attempts_run;
        if (better(next, best)) best = std::move(next);
    }

    out.timetable = cells_of(ctx, best);
    out.required_periods = ctx.required_periods;
    // placed_periods is the number of cells of the kept result.
    out.placed_periods = static_cast<std::int64_t>(out.timetable.size());
    out.unplaced_periods = best.unplaced;

    // Each notice below goes in front of what is already there.
    std::vector<std::string> front;
    out.violations = verify(store, out.timetable);
    // front ends up ordered as the verification notice, then the unplaced notice, then the
    // duplicate-id notices, in push order.
    if (!out.violations.empty())
        front.push_back("内部エラー: 生成した時間割の検査で" + json::decimal(out.violations.size()) +
                        "件の違反が見つかりました（例: " + out.violations.front().message +
                        "）。この結果は正しくない可能性があります。");
    if (best.unplaced > 0)
        front.push_back("全" + json::decimal(ctx.required_periods) + "コマの配置に向けて" +
                        json::decimal(attempts) + "パターンを試行しましたが、" +
                        json::decimal(best.unplaced) + "コマを配置できませんでした。");
    // Walks duplicate_ids from the back, so the last-listed duplicate id gets the first of these
    // notices.
    for (auto id = ctx.duplicate_ids.rbegin(); id != ctx.duplicate_ids.rend(); ++id)
        front.push_back("授業IDが重複しています: " + *id + "（最後の定義だけを使いました）");
    out.warnings = std::move(front);
    // The attempt's own warnings follow all of the notices above.
    out.warnings.insert(out.warnings.end(), best.warnings.begin(), best.warnings.end());
    return out;
}

std::string generate_json(std::string_view store_text, std::int32_t attempts) {
    constexpr std::string_view unreadable = "保存データを読めません: ";
    json::ParseOutcome parsed = json::parse(store_text);
    // Parse failures and store read failures return the same error JSON prefix, followed by their
    // own message.
    if (!parsed.ok) return json::error_json(std::string(unreadable) + parsed.error);
    json::Fault fault;
    Store store;
    if (!read_store(parsed.value, "", fault, store))
        return json::error_json(std::string(unreadable) + fault.message);
    std::int64_t week = 0;
    // Each day count is at most 2,147,483,647 after whole_periods, so a 64-bit sum of seven cannot
    // overflow.
    for (std::int32_t periods : store.periods_per_day) week += periods;
    // The week is refused here, before generate, so build_context is not reached from this path
    // with more than max_week_slots slots.
    if (week > max_week_slots)
        return json::error_json(std::string(unreadable) +
                                "settings.periodsPerDay の時限が多すぎます（1週で合計" +
                                json::decimal(max_week_slots) + "コマまで）");

    json::Writer w;
    write_output(w, generate(store, attempts));
    return w.take();
}

}  // namespace generate
