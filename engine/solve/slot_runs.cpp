/*
 * Groups day/period cells into runs of consecutive periods and fills those runs with an event's
 * sessions. runs_of sorts the cells and drops repeats. It extends the last run while the next cell
 * is the next period of the same day, then orders the runs longest first. cover_run fills one run
 * from its first period with sessions chosen by pick_session and marks them in the caller's `used`
 * vector, so across calls each session covers at most one run.
 */
#include "solve/slot_runs.hpp"

#include <algorithm>

namespace solve {

std::vector<Run> runs_of(std::vector<DayPeriod> cells) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    std::vector<Run> runs;
    for (const DayPeriod& c : cells) {
        if (!runs.empty()) {
            Run& last = runs.back();
            // Example: cells (0,2),(0,3),(0,3),(1,1) give runs {day 0, first 2, length 2} and {day
            // 1, first 1, length 1}.
            if (last.day == c.day && last.first + last.length == c.period) {
                ++last.length;
                continue;
            }
        }
        runs.push_back({c.day, c.period, 1});
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        if (a.length != b.length) return a.length > b.length;
        if (a.day != b.day) return a.day < b.day;
        return a.first < b.first;
    });
    return runs;
}

namespace {

// The unused session for `remaining` periods, or sessions.size() when none fits.
std::size_t pick_session(const std::vector<std::uint32_t>& sessions, const std::vector<bool>& used,
                         std::uint32_t remaining) {
    for (std::size_t s = 0; s < sessions.size(); ++s)
        if (!used[s] && sessions[s] == remaining) return s;
    std::size_t best = sessions.size();
    // Otherwise take the longest unused session that is no longer than what is left; the strict
    // comparison keeps the lowest index among equal lengths.
    for (std::size_t s = 0; s < sessions.size(); ++s)
        if (!used[s] && sessions[s] <= remaining && (best == sessions.size() || sessions[s] > sessions[best]))
            best = s;
    return best;
}

}  // namespace

RunCover cover_run(const Run& run, const std::vector<std::uint32_t>& sessions, std::vector<bool>& used) {
    RunCover cover;
    std::uint32_t at = run.first;
    std::uint32_t remaining = run.length;
    while (remaining > 0) {
        std::size_t s = pick_session(sessions, used, remaining);
        // A session of length 0 never occurs here: the conversion makes none.
        if (s == sessions.size() || sessions[s] == 0) break;
        used[s] = true;
        cover.sessions.push_back({static_cast<std::uint32_t>(s), at});
        at += sessions[s];
        remaining -= sessions[s];
    }
    cover.left = remaining;
    return cover;
}

}  // namespace solve
