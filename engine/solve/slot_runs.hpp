// Runs of consecutive periods, and how an event's sessions cover them.
#pragma once

#include <cstdint>
#include <vector>

namespace solve {

// A cell of the converted week: the day's position among the days, and the period.
struct DayPeriod {
    std::uint32_t day = 0;
    std::uint32_t period = 0;
    friend bool operator==(const DayPeriod&, const DayPeriod&) = default;
    friend auto operator<=>(const DayPeriod&, const DayPeriod&) = default;
};

struct Run {
    std::uint32_t day = 0;
    std::uint32_t first = 0;
    std::uint32_t length = 0;
};

// Consecutive periods of one day joined into runs, repeats dropped; longest
// runs first, then by day, then by first period.
std::vector<Run> runs_of(std::vector<DayPeriod> cells);

struct CoveredSession {
    std::uint32_t session = 0;
    std::uint32_t start = 0;
};

struct RunCover {
    std::vector<CoveredSession> sessions;
    std::uint32_t left = 0;  // periods at the run's end that no session covers
};

// Covers a run from its first period with sessions not yet `used` (marking
// them): an exact fit first, else the longest that still fits.
RunCover cover_run(const Run& run, const std::vector<std::uint32_t>& sessions, std::vector<bool>& used);

}  // namespace solve
