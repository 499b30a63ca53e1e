// Small solver problems for the search tests: read from JSON text, or
// generated at random with the hard rules of fixed lessons kept (so that the
// precheck lets the search run).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "solve/compile.hpp"
#include "solve/model.hpp"
#include "solve/rng.hpp"

namespace fixtures {

// A parse failure is only a non-fatal expectation carrying the parser's message; the partly filled
// Problem is still returned and the test goes on.
inline solve::Problem read_problem(const std::string& text) {
    solve::Problem p;
    std::string error;
    EXPECT_TRUE(solve::parse_problem(text, p, error)) << error;
    return p;
}

// Expects both a true result and an empty error list; a failure does not stop the test, and the
// Instance is returned as compile left it.
inline solve::Instance compiled(const solve::Problem& p) {
    solve::Instance in;
    std::vector<std::string> errors;
    EXPECT_TRUE(solve::compile(p, in, errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    return in;
}

// Percent fields are compared against a draw of below(100): fixed_percent decides whether a
// session start is tried as fixed, and proposed_percent decides whether an unfixed session still
// gets a non-fixed proposed placement.
struct Shape {
    int days = 4;
    int periods = 5;
    int teachers = 4;
    int classes = 3;
    int rooms = 1;
    int events = 9;
    int fixed_percent = 10;
    int proposed_percent = 30;
    bool pullouts = false;
    bool rules = false;
};

// A random problem; equal shape and seed give the same problem.
inline solve::Problem generated(const Shape& shape, std::uint64_t seed) {
    solve::Rng rng = solve::seed_rng(seed);
    auto below = [&](int n) {
        return static_cast<int>(solve::index_below(rng, static_cast<std::uint32_t>(n)));
    };
    // All draws come from one rng in a fixed order, so adding or reordering a draw changes every
    // later value for a given seed.
    auto chance = [&](int percent) { return below(100) < percent; };
    auto id = [](const char* prefix, int i) { return std::string(prefix) + json::decimal(i); };

    solve::Problem p;
    // Cells run day by day: cell = day * periods + (period - 1), with 1-based periods; in the
    // default 4 by 5 week, day 2 period 3 is cell 12.
    const int cells = shape.days * shape.periods;
    for (int d = 0; d < shape.days; ++d)
        p.days.push_back({id("d", d), static_cast<std::uint32_t>(shape.periods)});
    auto add_resources = [&](const char* prefix, const char* kind, int count) {
        for (int i = 0; i < count; ++i) {
            solve::Resource r{id(prefix, i), kind, std::nullopt, {}};
            // Only teachers may get a group; unavailable slots are drawn independently and may
            // repeat.
            if (std::string(kind) == "teacher" && chance(60)) r.group = id("g", below(2));
            const int blocked = below(3);
            for (int b = 0; b < blocked; ++b)
                r.unavailable.push_back(
                    {id("d", below(shape.days)), static_cast<std::uint32_t>(1 + below(shape.periods))});
            p.resources.push_back(r);
        }
    };
    add_resources("t", "teacher", shape.teachers);
    add_resources("c", "class", shape.classes);
    add_resources("r", "room", shape.rooms);
    // Linear search by id, returning -1 when the id is absent; callers index with the result
    // directly, relying on each id being built from the same counts as the resources.
    auto resource_index = [&](const std::string& rid) {
        for (std::size_t i = 0; i < p.resources.size(); ++i)
            if (p.resources[i].id == rid) return static_cast<int>(i);
        return -1;
    };
    // Turns a cell back into its day id and 1-based period, e.g. cell 7 with 5 periods is day d1,
    // period 3.
    auto unavailable = [&](int r, int cell) {
        for (const solve::Slot& s : p.resources[r].unavailable)
            if (s.day == p.days[cell / shape.periods].id &&
                s.period == static_cast<std::uint32_t>(cell % shape.periods + 1))
                return true;
        return false;
    };

    // Cells taken by fixed lessons, per resource, so that fixed lessons never clash.
    std::vector<std::vector<bool>> fixed_taken(p.resources.size(), std::vector<bool>(cells, false));
    for (int e = 0; e < shape.events; ++e) {
        solve::Event ev;
        ev.id = id("e", e);
        if (chance(80)) ev.subject = id("s", below(4));
        ev.allow_same_day = chance(15);
        ev.resources.push_back(id("t", below(shape.teachers)));
        // The second teacher, like the second class, is drawn independently and may repeat the
        // first id.
        if (chance(15)) ev.resources.push_back(id("t", below(shape.teachers)));
        ev.resources.push_back(id("c", below(shape.classes)));
        if (chance(10)) ev.resources.push_back(id("c", below(shape.classes)));
        if (shape.rooms > 0 && chance(30)) ev.resources.push_back(id("r", below(shape.rooms)));
        const int sessions = 1 + below(3);
        for (int s = 0; s < sessions; ++s) ev.sessions.push_back(chance(25) ? 2 : 1);
        // A session becomes fixed only if its chance hits, it ends inside the day (a 2-period
        // session at period 5 of 5 does not), and every covered cell of each of its resources is
        // free of earlier fixed lessons and unavailability.
        for (int s = 0; s < sessions; ++s) {
            const int len = static_cast<int>(ev.sessions[s]);
            const int day = below(shape.days);
            const int period = 1 + below(shape.periods);
            solve::Placement pl{ev.id, static_cast<std::uint32_t>(s), id("d", day),
                                static_cast<std::uint32_t>(period), false};
            if (chance(shape.fixed_percent) && period + len - 1 <= shape.periods) {
                const int c = day * shape.periods + period - 1;
                bool fits = true;
                // All cells are checked before any is marked, so a resource listed twice does not
                // block its own session.
                for (const std::string& rid : ev.resources)
                    for (int t = c; t < c + len; ++t)
                        if (fixed_taken[resource_index(rid)][t] || unavailable(resource_index(rid), t))
                            fits = false;
                if (fits) {
                    for (const std::string& rid : ev.resources)
                        for (int t = c; t < c + len; ++t) fixed_taken[resource_index(rid)][t] = true;
                    pl.fixed = true;
                    p.placements.push_back(pl);
                    // Skips the proposed draw, so a fixed session is not added a second time as an
                    // unfixed placement.
                    continue;
                }
            }
            // Unfixed placements are not checked for day length, unavailability or clashes.
            if (chance(shape.proposed_percent)) p.placements.push_back(pl);
        }
        p.events.push_back(ev);
    }
    if (shape.pullouts) {
        // A teacher-only lesson that takes students out of one class's lessons.
        solve::Event ev;
        ev.id = "pull";
        ev.resources.push_back(id("t", below(shape.teachers)));
        ev.sessions = {1, 1};
        p.events.push_back(ev);
        solve::Pullout po{"pull", {{"c0", {}}}};
        // The new pull event is in p.events too, but it lists no class, so it is never allowed; an
        // event listing c0 twice gets two draws.
        for (const solve::Event& other : p.events)
            for (const std::string& rid : other.resources)
                if (rid == "c0" && chance(70)) po.sources[0].allowed.push_back(other.id);
        p.options.pullouts.push_back(po);
    }
    if (shape.rules) {
        for (int i = 0; i < 3; ++i) {
            solve::AdjacencyRule rule;
            rule.kind = chance(50) ? "avoid" : "prefer";
            // Ids drawn from the event count may repeat within a rule.
            rule.first = {id("e", below(shape.events)), id("e", below(shape.events))};
            rule.second = {id("e", below(shape.events))};
            rule.ordered = chance(50);
            p.options.adjacency.push_back(rule);
        }
    }
    if (chance(60)) p.options.lunch_after = static_cast<std::uint32_t>(1 + below(shape.periods - 1));
    p.options.max_consecutive = static_cast<std::uint32_t>(2 + below(3));
    p.options.weights.teacher_gap = 7;
    p.options.weights.moved = 11;
    p.options.weights.group_day_balance = 3;
    // The generator seed also becomes the solver seed.
    p.options.seed = seed;
    p.options.improve_steps = 3000;
    return p;
}

}  // namespace fixtures
