/*
 * Reports why session s stayed unplaced: the event's resources with their free cells, the number
 * of starts left to it, and the first reason that fits. Reasons are tested from no run of the
 * needed length in the resources' common availability down to no cell free for all of them at
 * once.
 */
#include "solve/explain.hpp"

#include <algorithm>

#include "json/write.hpp"

namespace solve {

Unplaced explain_unplaced(const State& st, int s) {
    const Instance& in = *st.in;
    const int e = in.session_event[s];
    const int len = in.session_length[s];
    Unplaced u;
    u.event_id = in.event_ids[e];
    u.session = static_cast<std::uint32_t>(in.session_ordinal[s]);
    u.length = static_cast<std::uint32_t>(len);

    for (int r : in.event_resources[e])
        u.tightest.push_back({in.resource_ids[r], static_cast<std::uint32_t>(popcount(st.free_cells[r]))});
    // The stable sort keeps resource order among equal counts.
    std::stable_sort(u.tightest.begin(), u.tightest.end(),
                     [](const ResourceRoom& a, const ResourceRoom& b) { return a.free < b.free; });
    if (u.tightest.size() > 5) u.tightest.resize(5);

    const bool pullout = in.has_pullouts() && in.event_pull[e] != none;
    // Pull-out events count their site starts.
    const Mask starts = pullout ? site_starts(st, s) : static_starts(st, s);
    u.static_starts = static_cast<std::uint32_t>(popcount(starts));

    Mask available = st.all_cells;
    for (int r : in.event_resources[e]) available &= in.resource_availability[r];
    const std::string periods = json::decimal(len);
    if (!run_starts(in, available, len)) {
        u.reason = "noPlace";
        u.message =
            u.event_id + ": 資源の使えないコマだけで、" + periods + "コマ続きを置ける場所がありません";
    } else if (!starts) {
        u.reason = "blockedByFixed";
        u.message = u.event_id + ": 固定の配置で、" + periods + "コマ続きを置ける場所がなくなっています";
    } else if (in.event_pull[e] != none) {
        u.reason = "pulloutNoCover";
        u.message = u.event_id +
                    ": 対象のクラスすべてが、抜けてよい授業になるコマを作れませんでした（取り出しの決まり）";
    } else if (!u.tightest.empty() && u.tightest.front().free < static_cast<std::uint32_t>(len)) {
        u.reason = "resourceFull";
        u.message = u.event_id + ": " + u.tightest.front().resource_id + " の空きコマが " +
                    json::decimal(u.tightest.front().free) + " で、" + periods + "コマに足りません";
    } else {
        u.reason = "noCommonSlot";
        u.message = u.event_id +
                    ": "
                    "資源それぞれには空きがありますが、同時に空くコマがありません（玉突きでも、決めた手数では"
                    "作れませんでした）";
    }
    return u;
}

}  // namespace solve
