/*
 * Runs one generator attempt over a shared Context: it orders the assignments, places fixed
 * lessons, sweeps the rest one period at a time with a bounded repair search, then optionally
 * moves teachers' lessons between days. Every placement goes through apply_delta, which keeps the
 * busy, per-day and per-slot counters in step with placed_. place and remove also append to log_,
 * and undo_to replays that log backwards to a mark. The log is cleared after the fixed pass and
 * after each sweep and balance step, so a mark only ever points inside one search.
 */
#include "generate/attempt.hpp"

#include <algorithm>

#include "generate/week.hpp"
#include "json/write.hpp"

namespace generate {

namespace {

// Hashed suffixes that the search combines with seeds; each is computed once, when the program
// starts.
const Hash31 colon = hash31_of(":");
const Hash31 direct_pick = hash31_of(":direct-pick");
const Hash31 relocate_suffix = hash31_of(":relocate");

}  // namespace

// Sizes every flat table from the context through table_size, which traps rather than exceed 2^31
// cells. It also precomputes the seeds for each depth from 0 to max_depth, so the search does no
// string work; with number 3, seed_direct_[1] is the hash of "3:direct:1:".
Attempt::Attempt(const Context& ctx, std::int32_t number)
    : ctx_(ctx),
      number_(number),
      day_count_(ctx.days.size()),
      class_count_(ctx.classes.size()),
      teacher_count_(ctx.teachers.size()),
      room_count_(ctx.rooms.size()),
      subject_count_(ctx.subjects.size()) {
    const std::size_t slots = ctx.slots.size(), assignments = ctx.assignments.size();
    busy_class_.assign(table_size(slots, class_count_), 0);
    busy_teacher_.assign(table_size(slots, teacher_count_), 0);
    busy_room_.assign(table_size(slots, room_count_), 0);
    teacher_day_.assign(table_size(teacher_count_, day_count_), 0);
    class_day_.assign(table_size(class_count_, day_count_), 0);
    assignment_day_.assign(table_size(assignments, day_count_), 0);
    slot_lessons_.assign(slots, 0);
    // Indexed [(class × days + day) × subjects + subject]: the lessons of one subject for one
    // class on one day, which the avoid_same_day rule reads.
    class_day_subject_.assign(table_size(table_size(class_count_, day_count_), subject_count_), 0);
    placed_.assign(table_size(assignments, slots), 0);
    placed_count_.assign(assignments, 0);
    // The assignments placed in each slot, so collect_repairs finds blockers without scanning
    // every assignment.
    slot_assignments_.assign(slots, {});
    // How many active relocate calls hold each assignment; a repair never removes an assignment
    // whose count is above zero.
    lock_.assign(assignments, 0);
    rank_.assign(slots, 0);
    tie_.assign(slots, 0);

    std::string a = json::decimal(number);
    seed_attempt_ = hash31_of(a + ":");
    for (std::int32_t d = 0; d <= max_depth; ++d) {
        std::string depth = json::decimal(d);
        seed_direct_[d] = hash31_of(a + ":direct:" + depth + ":");
        seed_rearrange_[d] = hash31_of(a + ":rearrange:" + depth + ":");
        seed_depth_[d] = hash31_of(a + ":" + depth + ":");
    }
}

// ---- placing and taking back ----

void Attempt::apply_delta(std::int32_t a, std::int32_t s, std::int32_t delta) {
    // Adds delta (+1 or −1) to every counter a lesson of a in s touches: each of its classes and
    // teachers in that slot and day, its room, its own day count, the slot's lesson count and the
    // totals. −1 must only reach an existing placement. remove checks is_placed for this, and
    // undo_to only reverses changes that were logged.
    const AssignmentInfo& info = ctx_.assignments[a];
    const std::int32_t day = ctx_.slots[s].day;
    for (std::int32_t c : info.classes) {
        busy_class_[slot_cell(s, class_count_, c)] += delta;
        class_day_[day_cell(c, day)] += delta;
        class_day_subject_[static_cast<std::size_t>(day_cell(c, day)) * subject_count_ + info.subject] +=
            delta;
    }
    for (std::int32_t t : info.teachers) {
        busy_teacher_[slot_cell(s, teacher_count_, t)] += delta;
        teacher_day_[day_cell(t, day)] += delta;
    }
    busy_room_[slot_cell(s, room_count_, info.room)] += delta;
    assignment_day_[day_cell(a, day)] += delta;
    slot_lessons_[s] += delta;
    placed_count_[a] += delta;
    total_ += delta;
    // Removal moves the last entry into the removed one's place, so entries in a slot's list do
    // not keep their placement order.
    std::vector<std::int32_t>& here = slot_assignments_[s];
    if (delta > 0) {
        placed_[ctx_.cell(a, s)] = 1;
        here.push_back(a);
    } else {
        placed_[ctx_.cell(a, s)] = 0;
        auto it = std::find(here.begin(), here.end(), a);
        *it = here.back();  // the last entry takes the removed one's place
        here.pop_back();
    }
}

// Only successful placements are logged, so undo_to never reverses a placement that was refused.
bool Attempt::place(std::int32_t a, std::int32_t s) {
    if (!can_place(a, s)) return false;
    apply_delta(a, s, +1);
    log_.push_back({a, s, +1});
    return true;
}

// Removing a lesson that is not placed does nothing and leaves the log as it was.
void Attempt::remove(std::int32_t a, std::int32_t s) {
    if (!is_placed(a, s)) return;
    apply_delta(a, s, -1);
    log_.push_back({a, s, -1});
}

// Reverses logged changes newest first until mark entries remain; replaying with −delta brings a
// removed lesson back and takes a placed one away.
void Attempt::undo_to(std::size_t mark) {
    while (log_.size() > mark) {
        Change c = log_.back();
        log_.pop_back();
        apply_delta(c.assignment, c.slot, -c.delta);
    }
}

// ---- rules ----

std::int32_t Attempt::consecutive_length(std::int32_t a, std::int32_t s) const {
    // The run a lesson of a in s would belong to: s itself plus a's lessons in the unbroken chain
    // of neighbouring slots. With a placed in periods 2 and 3, asking about period 4 gives 3.
    std::int32_t run = 1;
    for (std::int32_t p = ctx_.slots[s].previous; p >= 0 && is_placed(a, p); p = ctx_.slots[p].previous)
        ++run;
    for (std::int32_t n = ctx_.slots[s].next; n >= 0 && is_placed(a, n); n = ctx_.slots[n].next) ++run;
    return run;
}

// The rules besides resource clashes: a registered room, no teacher unavailability for a in s, no
// lesson of the same subject that day for any of a's classes when avoid_same_day is set, and a run
// below consecutive_limit.
bool Attempt::passes_own_rules(std::int32_t a, std::int32_t s) const {
    const AssignmentInfo& info = ctx_.assignments[a];
    if (!info.room_registered || ctx_.unavailable[ctx_.cell(a, s)]) return false;
    if (info.avoid_same_day) {
        const std::int32_t day = ctx_.slots[s].day;
        for (std::int32_t c : info.classes)
            if (class_day_subject_[static_cast<std::size_t>(day_cell(c, day)) * subject_count_ +
                                   info.subject] > 0)
                return false;
    }
    // A limit of 2 lets a stand alone but not beside a placed neighbour, because that run is 2,
    // which is not below 2.
    return consecutive_length(a, s) < info.consecutive_limit;
}

// Refuses a slot a already holds, then any slot where one of its classes, one of its teachers or
// its room is busy, and only then checks passes_own_rules.
bool Attempt::can_place(std::int32_t a, std::int32_t s) const {
    const AssignmentInfo& info = ctx_.assignments[a];
    if (is_placed(a, s)) return false;
    for (std::int32_t c : info.classes)
        if (busy_class_[slot_cell(s, class_count_, c)] > 0) return false;
    for (std::int32_t t : info.teachers)
        if (busy_teacher_[slot_cell(s, teacher_count_, t)] > 0) return false;
    if (busy_room_[slot_cell(s, room_count_, info.room)] > 0) return false;
    return passes_own_rules(a, s);
}

// True when the two assignments share a room, a class or a teacher, which is what would keep them
// out of one slot.
bool Attempt::clashes(std::int32_t a, std::int32_t b) const {
    const AssignmentInfo& x = ctx_.assignments[a];
    const AssignmentInfo& y = ctx_.assignments[b];
    if (x.room == y.room) return true;
    for (std::int32_t c : x.classes)
        if (std::find(y.classes.begin(), y.classes.end(), c) != y.classes.end()) return true;
    for (std::int32_t t : x.teachers)
        if (std::find(y.teachers.begin(), y.teachers.end(), t) != y.teachers.end()) return true;
    return false;
}

// ---- ranking ----

// Lower is better. The interface's generator computes this in doubles in
// exactly this order: 200 × lessons of a that day, then each over-average
// teacher's (60 × excess) × excess added in a's teacher order, then the whole
// number run × 20 + classDay × 15 + slotLoad added last.
double Attempt::rank_value(std::int32_t a, std::int32_t s) const {
    // Without balancing, a run of 2, three lessons of a's classes that day and 4 lessons in the
    // slot give 2×20 + 3×15 + 4 = 89. With balancing, the floating-point sums keep the documented
    // order so that rounding matches.
    const AssignmentInfo& info = ctx_.assignments[a];
    const std::int32_t day = ctx_.slots[s].day;
    std::int64_t class_day = 0;
    for (std::int32_t c : info.classes) class_day += class_day_[day_cell(c, day)];
    const std::int64_t plain =
        std::int64_t(consecutive_length(a, s)) * 20 + class_day * 15 + slot_lessons_[s];
    if (!ctx_.balance) return static_cast<double>(plain);
    double value = static_cast<double>(std::int64_t(assignment_day_[day_cell(a, day)]) * 200);
    for (std::int32_t t : info.teachers) {
        // teacher_average is the weekly load divided by the used days; an excess of 1.5 adds 60 ×
        // 1.5 × 1.5 = 135.
        double excess = teacher_day_[day_cell(t, day)] - ctx_.teacher_average[t];
        if (excess > 0) value += 60 * excess * excess;
    }
    value += static_cast<double>(plain);
    return value;
}

// Caches a's rank and a seeded tie hash for s; compare_ranked reads only these caches, so every
// slot must be prepared with the current state before it is compared.
void Attempt::prepare_rank(std::int32_t a, std::int32_t s, Hash31 seed) {
    rank_[s] = rank_value(a, s);
    tie_[s] = mix((seed + ctx_.slots[s].text_hash).hash);
}

// Orders by rank, then by a's day preference, then by the tie hash, then by period; it returns 0
// only when all four agree.
int Attempt::compare_ranked(std::int32_t a, std::int32_t s1, std::int32_t s2) const {
    if (rank_[s1] != rank_[s2]) return rank_[s1] < rank_[s2] ? -1 : 1;
    const AssignmentInfo& info = ctx_.assignments[a];
    std::int32_t d1 = info.day_rank[ctx_.slots[s1].day], d2 = info.day_rank[ctx_.slots[s2].day];
    if (d1 != d2) return d1 < d2 ? -1 : 1;
    if (tie_[s1] != tie_[s2]) return tie_[s1] < tie_[s2] ? -1 : 1;
    std::int64_t p1 = ctx_.slots[s1].period, p2 = ctx_.slots[s2].period;
    return p1 < p2 ? -1 : p1 > p2 ? 1 : 0;
}

// Any stable sort gives the same order as the insertion sort of the
// interface's generator (Array.prototype.sort is stable too).
void Attempt::rank_scratch(std::int32_t a, std::vector<std::int32_t>& slots, Hash31 seed) {
    for (std::int32_t s : slots) prepare_rank(a, s, seed);
    std::stable_sort(slots.begin(), slots.end(),
                     [&](std::int32_t x, std::int32_t y) { return compare_ranked(a, x, y) < 0; });
}

// ---- placing one lesson ----

bool Attempt::try_place_lesson(std::int32_t a, std::int32_t depth) {
    // Tries free grid slots first: they are ranked, and one of the best six is picked by a hash of
    // depth and a's id, so the choice is deterministic but varies by attempt. With 4 candidates
    // the pick is that hash mod 4. Extra slots past grid_slots are never chosen here.
    const AssignmentInfo& info = ctx_.assignments[a];
    direct_.clear();
    for (std::int32_t s = 0; s < ctx_.grid_slots; ++s)
        if (can_place(a, s)) direct_.push_back(s);
    if (!direct_.empty()) {
        rank_scratch(a, direct_, seed_direct_[depth] + info.id_hash + colon);
        std::uint32_t k = static_cast<std::uint32_t>(std::min<std::size_t>(direct_.size(), 6));
        std::uint32_t pick = (seed_depth_[depth] + info.id_hash + direct_pick).hash % k;
        place(a, direct_[pick]);
        return true;
    }
    // Repairs are tried only below max_depth, so a chain of relocations reaches at most two levels
    // below the sweep.
    if (depth >= max_depth) return false;

    collect_repairs(a, depth);
    const std::vector<Repair>& repairs = repairs_[depth];
    for (const Repair& r : repairs) {
        // A blocker cannot move if its lesson here is fixed or an enclosing relocate holds it,
        // which stops the search from undoing a move it depends on.
        auto unmovable = [&](std::int32_t b) { return ctx_.fixed[ctx_.cell(b, r.slot)] || lock_[b] > 0; };
        if (unmovable(r.first) || (r.second >= 0 && unmovable(r.second))) continue;
        // Everything this repair does, nested relocations included, is logged after mark, so
        // undo_to(mark) restores the earlier state when any step fails.
        const std::size_t mark = log_.size();
        remove(r.first, r.slot);
        if (r.second >= 0) remove(r.second, r.slot);
        if (place(a, r.slot)) {
            std::int32_t first = r.first, second = r.second;
            if (second >= 0) {
                const AssignmentInfo& x = ctx_.assignments[first];
                const AssignmentInfo& y = ctx_.assignments[second];
                // With two blockers, the one with the lower relocation hash moves first; on equal
                // hashes, the lower index that collect_repairs put first keeps its place.
                if ((seed_depth_[depth] + y.id_hash + relocate_suffix).hash <
                    (seed_depth_[depth] + x.id_hash + relocate_suffix).hash)
                    std::swap(first, second);
            }
            // Both blockers must find a new slot; a partial success is undone the same way as a
            // failure.
            if (relocate(a, first, depth) && (second < 0 || relocate(a, second, depth))) return true;
        }
        undo_to(mark);
    }
    return false;
}

// Repair slots for a: grid slots where a is not placed, in rank order, that
// pass a's own rules and hold one blocker (first) or two (after), at most 12.
void Attempt::collect_repairs(std::int32_t a, std::int32_t depth) {
    // Works in ranked_[depth] and repairs_[depth], so the nested call at depth+1 does not
    // overwrite the list its caller is still walking.
    const AssignmentInfo& info = ctx_.assignments[a];
    std::vector<std::int32_t>& ranked = ranked_[depth];
    ranked.clear();
    for (std::int32_t s = 0; s < ctx_.grid_slots; ++s)
        if (!is_placed(a, s)) ranked.push_back(s);
    rank_scratch(a, ranked, seed_rearrange_[depth] + info.id_hash + colon);

    std::vector<Repair>& repairs = repairs_[depth];
    repairs.clear();
    std::vector<Repair> doubles;
    for (std::int32_t s : ranked) {
        if (!passes_own_rules(a, s)) continue;
        std::int32_t count = 0, blockers[2] = {-1, -1};
        // Counting stops at a third clashing assignment, because such a slot is no repair.
        for (std::int32_t b : slot_assignments_[s]) {
            if (!clashes(a, b)) continue;
            if (count < 2) blockers[count] = b;
            if (++count > 2) break;
        }
        if (count == 1) repairs.push_back({s, blockers[0], -1});
        if (count == 2)
            doubles.push_back({s, std::min(blockers[0], blockers[1]), std::max(blockers[0], blockers[1])});
    }
    repairs.insert(repairs.end(), doubles.begin(), doubles.end());
    if (repairs.size() > 12) repairs.resize(12);
}

// Locks both assignments for the nested search so it cannot evict either of them, then places one
// more lesson of the blocker one level deeper, which makes up for the lesson just removed.
bool Attempt::relocate(std::int32_t a, std::int32_t blocker, std::int32_t depth) {
    ++lock_[a];
    ++lock_[blocker];
    bool placed = try_place_lesson(blocker, depth + 1);
    --lock_[a];
    --lock_[blocker];
    return placed;
}

// ---- the attempt ----

std::vector<std::int32_t> Attempt::attempt_order() const {
    // Sorts by compare_assignments with ties broken by a hash of the attempt seed and the id, then
    // rotates by the attempt number. For attempt 5 over 3 assignments, the order starts at the
    // third sorted entry.
    std::vector<std::int32_t> order = ctx_.static_order;
    std::vector<std::uint32_t> tie(ctx_.assignments.size());
    for (std::int32_t a = 0; a < ctx_.assignment_count(); ++a)
        tie[a] = (seed_attempt_ + ctx_.assignments[a].id_hash).hash;
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        int c = ctx_.compare_assignments(x, y);
        return c != 0 ? c < 0 : tie[x] < tie[y];
    });
    if (!order.empty()) {
        std::size_t shift = static_cast<std::size_t>(number_) % order.size();
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shift), order.end());
    }
    return order;
}

// Places at most weekly listed slots per assignment and warns about each one can_place refuses.
// info.fixed_slots holds the slot of each listed entry in the same order, so listed[i] names it in
// the warning. Clearing the log afterwards means no later undo can take back a fixed lesson.
void Attempt::place_fixed_lessons(const std::vector<std::int32_t>& order) {
    for (std::int32_t a : order) {
        const AssignmentInfo& info = ctx_.assignments[a];
        const std::vector<TimeSlot>& listed = info.source->fixed_slots;
        const std::size_t count = std::min<std::size_t>(listed.size(), static_cast<std::size_t>(info.weekly));
        for (std::size_t i = 0; i < count; ++i)
            if (!place(a, info.fixed_slots[i]))
                warnings_.push_back("固定授業を配置できませんでした: " + info.source->id + " " +
                                    slot_text(listed[i].day, listed[i].period));
        if (listed.size() > static_cast<std::size_t>(info.weekly))
            warnings_.push_back("固定スロットが週コマ数を超えています: " + info.source->id);
    }
    log_.clear();
}

// Every unfinished assignment gets one period per sweep; one that cannot be
// given one more is given up for this attempt.
void Attempt::sweep(const std::vector<std::int32_t>& order) {
    // Each pass gives every unfinished assignment one try in order, so assignments fill side by
    // side rather than one after another. The loop ends after a pass that finds no unfinished
    // assignment that has not been given up. Clearing the log after each try makes that try final.
    std::vector<std::uint8_t> given_up(ctx_.assignments.size(), 0);
    for (bool any = true; any;) {
        any = false;
        for (std::int32_t a : order) {
            const std::int32_t left = ctx_.assignments[a].weekly - placed_count_[a];
            if (given_up[a] || left <= 0) continue;
            any = true;
            if (!try_place_lesson(a, 0)) {
                warnings_.push_back("未配置の授業があります: " + ctx_.assignments[a].source->id + " (" +
                                    json::decimal(left) + "コマ)");
                given_up[a] = 1;
            }
            log_.clear();
        }
    }
}

// Moves one lesson of teacher t from its busiest day to its lightest; answers
// whether a lesson moved.
bool Attempt::balance_teacher(std::int32_t round, std::int32_t t, const std::string& teacher_id) {
    // Busiest and lightest are the first used days with the highest and lowest counts. A gap of 1
    // or less is left alone, so days of 4 and 3 stay as they are, while 5 and 3 try a move.
    std::int32_t busiest = ctx_.used_days.front(), lightest = busiest;
    for (std::int32_t d : ctx_.used_days) {
        if (teacher_day_[day_cell(t, d)] > teacher_day_[day_cell(t, busiest)]) busiest = d;
        if (teacher_day_[day_cell(t, d)] < teacher_day_[day_cell(t, lightest)]) lightest = d;
    }
    if (teacher_day_[day_cell(t, busiest)] - teacher_day_[day_cell(t, lightest)] <= 1) return false;

    std::vector<std::pair<std::int32_t, std::int32_t>> candidates;  // (assignment, slot)
    // Candidates are the teacher's non-fixed lessons on the busiest day, by slot, then by the
    // teacher's assignment order.
    for (std::int32_t s : ctx_.day_slots[busiest])
        for (std::int32_t a : ctx_.teacher_assignments[t])
            if (is_placed(a, s) && !ctx_.fixed[ctx_.cell(a, s)]) candidates.emplace_back(a, s);

    const Hash31 seed_teacher =
        hash31_of(json::decimal(number_) + ":balance:" + json::decimal(round) + ":" + teacher_id + ":");
    // Only the lightest day's grid slots are tried: from day_first up to its period count.
    const std::int32_t first = ctx_.day_first[lightest], end = first + ctx_.day_periods[lightest];
    for (auto [a, from] : candidates) {
        const std::size_t mark = log_.size();
        remove(a, from);
        const Hash31 seed = seed_teacher + ctx_.assignments[a].id_hash + colon;
        std::int32_t best = -1;
        for (std::int32_t s = first; s < end; ++s) {
            if (!can_place(a, s)) continue;
            prepare_rank(a, s, seed);
            if (best < 0 || compare_ranked(a, s, best) < 0) best = s;
        }
        // The first candidate that finds a slot ends the call; a failed one is put back by
        // undo_to.
        if (best >= 0 && place(a, best)) return true;
        undo_to(mark);
    }
    return false;
}

// Runs up to 300 rounds over the store's teachers and stops after a round with no move. Store
// teachers who teach no assignment have index −1 and are skipped. The round number enters each
// seed, so ties are broken differently each round.
void Attempt::balance() {
    if (!ctx_.balance || ctx_.used_days.empty()) return;
    for (std::int32_t round = 0; round < 300; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < ctx_.balance_teachers.size(); ++i) {
            const std::int32_t t = ctx_.balance_teachers[i];
            if (t < 0) continue;
            if (balance_teacher(round, t, ctx_.balance_teacher_ids[i])) moved = true;
            log_.clear();
        }
        if (!moved) break;
    }
}

// The phases depend on this order: the sweep ranks slots with the fixed lessons already in place,
// and balancing starts from the finished sweep. placed_ and warnings_ are moved into the result.
AttemptResult Attempt::run() {
    const std::vector<std::int32_t> order = attempt_order();
    place_fixed_lessons(order);
    sweep(order);
    balance();

    AttemptResult result;
    result.placed = std::move(placed_);
    result.warnings = std::move(warnings_);
    result.placed_count = total_;
    // Counts only missing lessons; an assignment with more lessons than weekly adds 0, not a
    // negative number.
    for (std::int32_t a = 0; a < ctx_.assignment_count(); ++a)
        result.unplaced +=
            std::max<std::int64_t>(0, std::int64_t(ctx_.assignments[a].weekly) - placed_count_[a]);
    return result;
}

}  // namespace generate
