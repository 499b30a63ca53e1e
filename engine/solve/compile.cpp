/*
 * Turns a parsed problem into an index-based Instance, or into error messages. A Compiler holds
 * the problem, the output, the error list and id-to-index maps for days, resources and events.
 * compile() runs its steps in a fixed order because each step uses what earlier ones built: days
 * give cell positions, resources and events give indexes, and placements, rules and pull-outs
 * refer to those indexes. compile() stops once a stage leaves errors, so later stages may assume
 * earlier references resolved.
 */
#include "solve/compile.hpp"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "json/write.hpp"

namespace solve {

namespace {

// All periods of all days, laid end to end, may total at most 128 cells. Each adjacency rule takes
// one bit of a 64-bit word.
constexpr int max_cells = 128;
constexpr int max_rules = 64;

// The template with each "{}" replaced by the next value.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "{}" is replaced only while values remain. Extra placeholders are copied literally and
        // extra values are ignored, so fill("{} of {}", {"a"}) gives "a of {}".
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next != values.end()) {
            out.append(*next++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// Ids to indexes; the views point into the problem, which outlives compilation.
using Index = std::unordered_map<std::string_view, int>;

int find(const Index& index, std::string_view id) {
    auto it = index.find(id);
    return it == index.end() ? none : it->second;
}

struct Compiler {
    const Problem& problem;
    Instance& in;
    std::vector<std::string>& errors;
    Index days, resources, events;

    void say(std::string_view pattern, std::initializer_list<std::string_view> values) {
        errors.push_back(fill(pattern, values));
    }
    int event_count() const { return static_cast<int>(in.event_ids.size()); }

    bool compile_days();
    void compile_resources();
    void compile_events();
    void check_capacity();
    void build_start_table();
    void check_movable_events();
    void compile_placements();
    bool compile_rules();
    void compile_pullouts();
    void find_blocking_pulls();
};

// A repeated day id is reported and skipped. Indexes stay dense, and the first record wins.
bool Compiler::compile_days() {
    std::uint64_t cells = 0;  // summed wide: a single day may claim billions of periods
    for (const Day& d : problem.days) {
        if (days.count(d.id)) {
            say("曜日の id が重なっています: {}", {d.id});
            continue;
        }
        days.emplace(d.id, static_cast<int>(in.day_ids.size()));
        in.day_ids.push_back(d.id);
        // The start cell and length are clamped to 129 so that they fit an int even for huge days.
        // For days of 100 and 50 periods, the second starts at cell 100, and the total of 150 then
        // fails below.
        in.day_first_cell.push_back(static_cast<int>(std::min<std::uint64_t>(cells, max_cells + 1)));
        in.day_length.push_back(static_cast<int>(std::min<std::uint32_t>(d.periods, max_cells + 1)));
        cells += d.periods;
    }
    if (cells > max_cells) {
        say("コマの数が多すぎます: {}（上限 {}）", {json::decimal(cells), json::decimal(max_cells)});
        return false;
    }
    in.cell_count = static_cast<int>(cells);
    // For days of 3 and 2 periods, cells 0 to 4 get days 0,0,0,1,1 and periods 1,2,3,1,2.
    for (int d = 0; d < static_cast<int>(in.day_ids.size()); ++d) {
        in.day_cells.push_back(span(in.day_first_cell[d], in.day_length[d]));
        for (int p = 1; p <= in.day_length[d]; ++p) {
            in.cell_day.push_back(d);
            in.cell_period.push_back(p);
        }
    }
    return true;
}

void Compiler::compile_resources() {
    const auto& balance = problem.options.balance_groups;
    const Mask all_cells = span(0, in.cell_count);
    for (const Resource& r : problem.resources) {
        if (resources.count(r.id)) {
            say("資源の id が重なっています: {}", {r.id});
            continue;
        }
        resources.emplace(r.id, static_cast<int>(in.resource_ids.size()));
        in.resource_ids.push_back(r.id);
        Kind kind = Kind::Teacher;
        // An unknown kind is reported, but the resource still gets Teacher so that the
        // per-resource tables stay aligned.
        if (r.kind == "class")
            kind = Kind::Class;
        else if (r.kind == "room")
            kind = Kind::Room;
        else if (r.kind != "teacher")
            say("資源の種類が teacher / class / room のどれでもありません: {}（{}）", {r.id, r.kind});
        in.resource_kinds.push_back(kind);

        Mask available = all_cells;
        for (const Slot& s : r.unavailable) {
            int d = find(days, s.day);
            // Slots on unknown days or outside their day's periods are skipped without an error.
            // Day d, period p clears cell day_first_cell[d] + p - 1.
            if (d == none || s.period < 1 || s.period > static_cast<std::uint32_t>(in.day_length[d]))
                continue;
            available &= ~bit(in.day_first_cell[d] + static_cast<int>(s.period) - 1);
        }
        in.resource_availability.push_back(available);
        // Counts the days on which the resource has at least one available cell.
        int available_days = 0;
        for (int d = 0; d < static_cast<int>(in.day_ids.size()); ++d)
            if (available & span(in.day_first_cell[d], in.day_length[d])) ++available_days;
        in.resource_available_days.push_back(available_days);

        // A teacher joins a group only if it names one and either there is no balance list or the
        // list contains that group. The group number is its position in group_names, added on
        // first sight: groups x, y, x get 0, 1, 0.
        int group = none;
        if (r.kind == "teacher" && r.group &&
            (!balance || std::find(balance->begin(), balance->end(), *r.group) != balance->end())) {
            auto known = std::find(in.group_names.begin(), in.group_names.end(), *r.group);
            group = static_cast<int>(known - in.group_names.begin());
            if (known == in.group_names.end()) in.group_names.push_back(*r.group);
        }
        in.resource_group.push_back(group);
    }
}

void Compiler::compile_events() {
    std::unordered_map<std::string, int> subjects;
    for (const Event& e : problem.events) {
        if (events.count(e.id)) {
            say("出来事の id が重なっています: {}", {e.id});
            continue;
        }
        int ev = static_cast<int>(in.event_ids.size());
        events.emplace(e.id, ev);
        in.event_ids.push_back(e.id);

        std::vector<int> used;
        for (const std::string& id : e.resources) {
            int r = find(resources, id);
            if (r == none)
                say("出来事 {} が、存在しない資源を指しています: {}", {e.id, id});
            else if (std::find(used.begin(), used.end(), r) == used.end())
                used.push_back(r);
        }
        in.event_resources.push_back(std::move(used));

        // Events with the same subject share one subject index. An event without a subject gets
        // its own, keyed by its id, and the prefixes keep a subject text apart from an equal event
        // id.
        std::string key = e.subject ? "s:" + *e.subject : "e:" + e.id;
        auto [it, fresh] = subjects.emplace(std::move(key), in.subject_count);
        if (fresh) ++in.subject_count;
        in.event_subject.push_back(it->second);
        in.event_allows_same_day.push_back(e.allow_same_day ? 1 : 0);

        std::vector<int> own;
        for (std::size_t i = 0; i < e.sessions.size(); ++i) {
            // A zero-length session is reported and gets no session index. compile() then fails at
            // its error check.
            if (e.sessions[i] == 0) {
                say("出来事 {} の回の長さが 0 です", {e.id});
                continue;
            }
            // Lengths beyond int range never fit a week; they are kept as the largest int.
            int length = static_cast<int>(std::min<std::uint32_t>(e.sessions[i], INT_MAX));
            // Session indexes run across all events in order. event_sessions maps each event's
            // session positions to them.
            own.push_back(in.session_count());
            in.session_event.push_back(ev);
            in.session_ordinal.push_back(static_cast<int>(i));
            in.session_length.push_back(length);
            in.total_periods += length;
        }
        in.event_sessions.push_back(std::move(own));
    }
    // Per-session and per-event tables are sized once the counts are final, and later steps write
    // into them by index.
    in.fixed_start.assign(in.session_event.size(), none);
    in.proposed_start.assign(in.session_event.size(), none);
    in.first_rules.assign(in.event_ids.size(), 0);
    in.second_rules.assign(in.event_ids.size(), 0);
    in.event_pull.assign(in.event_ids.size(), none);
    in.blocking_pulls.assign(in.event_ids.size(), {});
}

// A placed session takes at least one cell of each of its resources, so no
// week (of at most 128 cells) holds more than 128 sessions per resource. A
// request asking for more is answered at once: searching it would cost time
// in proportion to the sessions asked, not to what a week can hold.
void Compiler::check_capacity() {
    // held is at least 1, so a problem without resources still allows 128 sessions. With 2
    // resources, 257 sessions exceed 256 and are reported. The products are 64-bit.
    const auto held = static_cast<std::uint64_t>(std::max<std::size_t>(in.resource_ids.size(), 1));
    const auto asked = static_cast<std::uint64_t>(in.session_event.size());
    if (asked > max_cells * held)
        say("回が多すぎます: {}（資源 {} 件に置けるのは、どの週でも {} 回まで）",
            {json::decimal(asked), json::decimal(held), json::decimal(max_cells * held)});
}

void Compiler::build_start_table() {
    int longest = 0;
    for (int length : in.session_length) longest = std::max(longest, length);
    // The table is indexed by session length, up to one past the longest session and at most 129.
    // The entry for length L marks each cell c where L cells from c stay in one day: for days of 3
    // and 2 periods, length 2 marks cells 0, 1 and 3.
    int top = std::min(longest, max_cells) + 1;
    in.start_table.assign(static_cast<std::size_t>(top) + 1, Mask(0));
    for (int length = 1; length <= top; ++length)
        for (int c = 0; c + length <= in.cell_count; ++c)
            if (in.cell_day[c + length - 1] == in.cell_day[c]) in.start_table[length] |= bit(c);
}

void Compiler::check_movable_events() {
    // Only reports unknown ids; nothing is stored.
    if (!problem.options.movable_events) return;
    for (const std::string& id : *problem.options.movable_events)
        if (find(events, id) == none) say("movableEvents が、存在しない出来事を指しています: {}", {id});
}

void Compiler::compile_placements() {
    const auto& movable = problem.options.movable_events;
    // One flag per session index, to catch a second placement of the same session.
    std::vector<std::uint8_t> placed(in.session_event.size(), 0);
    for (const Placement& p : problem.placements) {
        int ev = find(events, p.event_id);
        if (ev == none) {
            say("配置が、存在しない出来事を指しています: {}", {p.event_id});
            continue;
        }
        const auto& own = in.event_sessions[ev];
        if (p.session >= own.size()) {
            say("配置が、存在しない回を指しています: {} の {} 番目", {p.event_id, json::decimal(p.session)});
            continue;
        }
        int d = find(days, p.day);
        if (d == none) {
            say("配置が、存在しない曜日を指しています: {}（{}）", {p.event_id, p.day});
            continue;
        }
        int s = own[p.session];
        if (placed[s]) {
            say("同じ回の配置が2つあります: {} の {} 番目", {p.event_id, json::decimal(p.session)});
            continue;
        }
        placed[s] = 1;

        bool fixed =
            p.fixed || (movable && std::find(movable->begin(), movable->end(), p.event_id) == movable->end());
        bool fits = p.period >= 1 && p.period <= static_cast<std::uint32_t>(in.day_length[d]);
        // Day d and period p give cell day_first_cell[d] + p - 1. The start is taken only if the
        // start table for the session's length marks that cell.
        int start = fits ? in.day_first_cell[d] + static_cast<int>(p.period) - 1 : none;
        if (fits && has(in.starts_for(in.session_length[s]), start))
            (fixed ? in.fixed_start : in.proposed_start)[s] = start;
        else if (fixed)
            in.bad_fixed.push_back({s, d, p.period});
        // A proposal that does not fit is simply forgotten.
    }
}

bool Compiler::compile_rules() {
    const auto& rules = problem.options.adjacency;
    // This is the only failure the function returns itself. Other rule errors go to the list,
    // which compile() checks.
    if (rules.size() > max_rules) {
        say("続きの決まりが多すぎます: {}（上限 {}）",
            {json::decimal(static_cast<std::uint64_t>(rules.size())), json::decimal(max_rules)});
        return false;
    }
    in.rule_count = static_cast<int>(rules.size());
    for (int i = 0; i < in.rule_count; ++i) {
        const AdjacencyRule& rule = rules[i];
        const std::uint64_t b = std::uint64_t(1) << i;
        // Rule i sets bit i of avoid_rules or prefer_rules. An unknown kind is reported and sets
        // neither.
        if (rule.kind == "avoid")
            in.avoid_rules |= b;
        else if (rule.kind == "prefer")
            in.prefer_rules |= b;
        else
            say("続きの決まりの種類が avoid / prefer のどちらでもありません: {}", {rule.kind});
        if (!rule.ordered) in.unordered_rules |= b;
        // Each event in the rule's first list gets bit i in first_rules, and likewise for second.
        // An event can carry bits of many rules.
        for (auto [list, masks] :
             {std::pair{&rule.first, &in.first_rules}, std::pair{&rule.second, &in.second_rules}})
            for (const std::string& id : *list) {
                int ev = find(events, id);
                if (ev == none)
                    say("続きの決まりが、存在しない出来事を指しています: {}", {id});
                else
                    (*masks)[ev] |= b;
            }
    }
    return true;
}

void Compiler::compile_pullouts() {
    for (const Pullout& po : problem.options.pullouts) {
        int ev = find(events, po.event);
        if (ev == none) {
            say("取り出しが、存在しない出来事を指しています: {}", {po.event});
            continue;
        }
        // Only one pull-out per event is kept; a second one for the same event is reported and
        // dropped.
        if (in.event_pull[ev] != none) {
            say("同じ出来事の取り出しが2つあります: {}", {po.event});
            continue;
        }
        Pull pull;
        pull.event = ev;
        const auto& own = in.event_resources[ev];
        for (const PulloutSource& src : po.sources) {
            int r = find(resources, src.resource);
            if (r == none) {
                say("取り出し {} が、存在しない資源を指しています: {}", {po.event, src.resource});
                continue;
            }
            // A source may not be one of the event's own resources, and may not repeat a source
            // already taken.
            if (std::find(own.begin(), own.end(), r) != own.end()) {
                say("取り出し {} の対象に、その授業自身の資源が入っています: {}", {po.event, src.resource});
                continue;
            }
            if (std::any_of(pull.sources.begin(), pull.sources.end(),
                            [&](const PullSource& x) { return x.resource == r; })) {
                say("取り出し {} の対象に、同じ資源が2回あります: {}", {po.event, src.resource});
                continue;
            }
            PullSource source;
            source.resource = r;
            // One flag per event index, set for the events that this source may leave.
            source.allowed.assign(in.event_ids.size(), 0);
            for (const std::string& id : src.allowed) {
                int allowed = find(events, id);
                if (allowed == none)
                    say("取り出し {} が、存在しない出来事を指しています: {}", {po.event, id});
                else
                    source.allowed[allowed] = 1;
            }
            pull.sources.push_back(std::move(source));
        }
        in.event_pull[ev] = static_cast<int>(in.pulls.size());
        in.pulls.push_back(std::move(pull));
    }
}

void Compiler::find_blocking_pulls() {
    // For each event, lists every pull it blocks: the event uses some source resource and is not
    // allowed for that source. Sources exclude the pull's own event's resources, so a pull never
    // blocks its own event.
    for (int p = 0; p < static_cast<int>(in.pulls.size()); ++p)
        for (int ev = 0; ev < event_count(); ++ev) {
            const auto& used = in.event_resources[ev];
            bool blocks =
                std::any_of(in.pulls[p].sources.begin(), in.pulls[p].sources.end(), [&](const PullSource& s) {
                    return !s.allowed[ev] && std::find(used.begin(), used.end(), s.resource) != used.end();
                });
            if (blocks) in.blocking_pulls[ev].push_back(p);
        }
}

}  // namespace

bool compile(const Problem& problem, Instance& out, std::vector<std::string>& errors) {
    // Both outputs are reset, so a reused Instance or error list carries nothing over.
    out = Instance{};
    errors.clear();
    const Options& o = problem.options;
    out.lunch_after = o.lunch_after;
    out.weights = o.weights;
    out.max_consecutive = o.max_consecutive;

    Compiler c{problem, out, errors, {}, {}, {}};
    if (!c.compile_days()) return false;
    c.compile_resources();
    c.compile_events();
    // Capacity is checked only once days, resources and events compiled without errors. Any error
    // so far stops before the start table is built.
    if (errors.empty()) c.check_capacity();
    if (!errors.empty()) return false;
    c.build_start_table();
    c.check_movable_events();
    c.compile_placements();
    if (!errors.empty()) return false;
    if (!c.compile_rules() || !errors.empty()) return false;
    c.compile_pullouts();
    if (!errors.empty()) return false;
    // Runs last because it needs the final pulls and event resources.
    c.find_blocking_pulls();
    return true;
}

}  // namespace solve
