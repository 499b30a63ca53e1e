/*
 * Turns a day key into its label by searching day_keys and returning the label at the same index,
 * so the two arrays must stay in the same order.
 */
#include "generate/week.hpp"

#include "json/write.hpp"

namespace generate {

std::optional<std::string_view> day_label(std::string_view day) {
    static constexpr std::array<std::string_view, 7> labels = {"月", "火", "水", "木", "金", "土", "日"};
    for (std::size_t i = 0; i < day_keys.size(); ++i)
        if (day_keys[i] == day) return labels[i];
    return std::nullopt;
}

std::string day_text(std::string_view day) { return std::string(day_label(day).value_or(day)); }

std::string slot_text(std::string_view day, std::int64_t period) {
    return day_text(day) + json::decimal(period) + "限";
}

}  // namespace generate
