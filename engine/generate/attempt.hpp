// One attempt of the generator: greedy placement of every lesson with a
// shallow repair search, then optional balancing of teachers' days. Changes
// are made in place on flat counters and taken back through an undo log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generate/context.hpp"
#include "generate/string_hash.hpp"

namespace generate {

struct AttemptResult {
    std::vector<std::uint8_t> placed;  // [assignment × slot count + slot]
    std::vector<std::string> warnings;
    std::int64_t placed_count = 0;
    std::int64_t unplaced = 0;  // Σ max(0, weekly − placed) over the assignments
};

class Attempt {
  public:
    Attempt(const Context& ctx, std::int32_t number);
    AttemptResult run();

    void apply_delta(std::int32_t a, std::int32_t s, std::int32_t delta);
    bool place(std::int32_t a, std::int32_t s);
    void remove(std::int32_t a, std::int32_t s);
    void undo_to(std::size_t mark);

    std::int32_t consecutive_length(std::int32_t a, std::int32_t s) const;
    bool passes_own_rules(std::int32_t a, std::int32_t s) const;
    bool can_place(std::int32_t a, std::int32_t s) const;

    void prepare_rank(std::int32_t a, std::int32_t s, Hash31 seed);
    void rank_scratch(std::int32_t a, std::vector<std::int32_t>& slots, Hash31 seed);
    int compare_ranked(std::int32_t a, std::int32_t s1, std::int32_t s2) const;

    bool try_place_lesson(std::int32_t a, std::int32_t depth);

  private:
    struct Change {
        std::int32_t assignment, slot, delta;
    };
    struct Repair {
        std::int32_t slot, first, second;  // second −1 with one blocker
    };
    static constexpr std::int32_t max_depth = 2;

    std::vector<std::int32_t> attempt_order() const;
    void place_fixed_lessons(const std::vector<std::int32_t>& order);
    void sweep(const std::vector<std::int32_t>& order);
    void balance();
    bool balance_teacher(std::int32_t round, std::int32_t t, const std::string& teacher_id);
    bool clashes(std::int32_t a, std::int32_t b) const;
    void collect_repairs(std::int32_t a, std::int32_t depth);
    bool relocate(std::int32_t a, std::int32_t blocker, std::int32_t depth);
    double rank_value(std::int32_t a, std::int32_t s) const;
    bool is_placed(std::int32_t a, std::int32_t s) const { return placed_[ctx_.cell(a, s)] != 0; }
    std::size_t day_cell(std::int32_t row, std::int32_t day) const {
        return static_cast<std::size_t>(row) * day_count_ + day;
    }
    static std::size_t slot_cell(std::int32_t s, std::int32_t width, std::int32_t index) {
        return static_cast<std::size_t>(s) * width + index;
    }

    const Context& ctx_;
    std::int32_t number_;
    std::int32_t day_count_, class_count_, teacher_count_, room_count_, subject_count_;

    std::vector<std::int32_t> busy_class_, busy_teacher_, busy_room_;     // [slot × n + index]
    std::vector<std::int32_t> teacher_day_, class_day_, assignment_day_;  // [index × days + day]
    std::vector<std::int32_t> slot_lessons_, class_day_subject_;          // […][subject]
    std::vector<std::uint8_t> placed_;
    std::vector<std::int32_t> placed_count_;
    std::vector<std::vector<std::int32_t>> slot_assignments_;
    std::int64_t total_ = 0;
    std::vector<std::int32_t> lock_;
    std::vector<Change> log_;
    std::vector<std::string> warnings_;

    // Seed prefixes "{A}:", and per depth "{A}:direct:{d}:", "{A}:rearrange:{d}:", "{A}:{d}:".
    Hash31 seed_attempt_;
    std::array<Hash31, max_depth + 1> seed_direct_, seed_rearrange_, seed_depth_;

    std::vector<double> rank_;          // per slot
    std::vector<std::uint32_t> tie_;    // per slot
    std::vector<std::int32_t> direct_;  // direct candidates (not kept across recursion)
    std::array<std::vector<std::int32_t>, max_depth + 1> ranked_;
    std::array<std::vector<Repair>, max_depth + 1> repairs_;
};

}  // namespace generate
