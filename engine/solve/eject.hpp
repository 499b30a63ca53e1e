// Moving one session with everything in its way: ejection chains (evicted
// sessions are settled elsewhere, evicting others in turn up to a depth) and
// Kempe swaps of single-period sessions between two cells.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "solve/state.hpp"

namespace solve {

// Lists reused from call to call, one per nesting level, so that a search
// move allocates nothing once the pool has grown to its depth.
template <class T>
class ListPool {
  public:
    std::vector<T>& take() {
        if (used_ == lists_.size()) lists_.emplace_back();
        std::vector<T>& l = lists_[used_++];
        l.clear();
        return l;
    }
    void give_back() { --used_; }

  private:
    std::deque<std::vector<T>> lists_;  // a deque keeps handed-out lists in place
    std::size_t used_ = 0;
};

// One start and what it costs to take it.
struct ScoredStart {
    std::int64_t score = 0;
    int start = none;
};

// The per-session flags of one move (all clear between calls) and the
// working lists the moves share.
struct Marks {
    std::vector<std::uint8_t> in_chain;
    std::vector<std::uint8_t> kempe;
    std::vector<std::pair<int, int>> kempe_chain;  // (session, target cell)
    ListPool<int> sessions;
    ListPool<ScoredStart> candidates;

    explicit Marks(int session_count) : in_chain(session_count, 0), kempe(session_count, 0) {}
};

// Budget: search nodes shared by the whole move; each settle attempt uses one.
bool move_with_ejection(State& st, int s, int c, int depth, Marks& marks, std::int32_t& budget);
bool settle(State& st, int x, int depth, Marks& marks, std::int32_t& budget);
bool kempe(State& st, int s, int t, Marks& marks, int limit);
// The chain that kempe would swap, left in marks.kempe_chain; nothing moves.
bool kempe_chain(State& st, int s, int t, Marks& marks, int limit);
// Moves every session of a chain to its target (logged).
void swap_chain(State& st, const std::vector<std::pair<int, int>>& chain);

}  // namespace solve
