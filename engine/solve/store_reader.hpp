// Reading the project data ("store") generically: every key is looked up by
// name, and a value of an unexpected type counts as absent, never as a fault.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"

namespace solve {

// A slot as the store writes it. The period is kept wide, so that an absurd
// period is reported as it was given rather than wrapped into range.
struct StoreSlot {
    std::string day;
    std::uint64_t period = 0;
};

// One lesson of the project, read from one assignment.
struct StoreItem {
    std::string id;
    std::vector<std::string> teacher_ids;
    std::vector<std::string> class_ids;
    std::vector<std::string> room_ids;
    std::uint32_t weekly = 0;
    bool weekly_cut = false;  // the stored count exceeded max_weekly_periods
    std::vector<std::uint32_t> sessions;
    std::string subject;  // the subject's name, else its id, else empty
    std::vector<StoreSlot> fixed_slots;
    std::string link_group;  // empty: not linked
    bool allow_same_day = false;
};

// Weekly counts are clipped here: a week holds at most 128 cells, and this
// bound keeps an absurd count from turning into millions of sessions.
constexpr std::uint32_t max_weekly_periods = 1024;

// The member `key` of `object`, or nullptr when `object` is absent or not an object.
const json::Value* member_of(const json::Value* object, std::string_view key);

// The value of a JSON number, or nothing for any other value.
std::optional<double> number_of(const json::Value* v);

// A number that is whole and at least 1.
bool is_whole_positive(double x);

// floor(x) for x > 0 as a period count, held within u32; 0 otherwise.
std::uint32_t whole_count(double x);

// A slot whose day is a string and whose period is whole and at least 1.
std::optional<StoreSlot> read_slot(const json::Value* v);

// Elements whose day is a string and whose period is whole and at least 1.
std::vector<StoreSlot> read_slot_list(const json::Value* v);

// String elements in order, repeats dropped.
std::vector<std::string> read_string_list(const json::Value* v);

// Cuts `weekly` periods into sessions by the given lengths, then fills up with
// single periods: 5 and [2, 2, 2] give [2, 2, 1].
std::vector<std::uint32_t> split_sessions(const json::Value* lengths, std::uint32_t weekly);

// The lesson of one assignment; nothing when its id is not a string.
// `subject_names` maps subject ids to their names.
std::optional<StoreItem> read_store_item(const json::Value& assignment,
                                         const std::map<std::string, std::string>& subject_names);

}  // namespace solve
