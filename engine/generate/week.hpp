// The seven day keys of the week and how messages show a day.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace generate {

inline constexpr std::array<std::string_view, 7> day_keys = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// "月" … "日" for the seven day keys; nothing for any other key.
std::optional<std::string_view> day_label(std::string_view day);

// The label, or the key itself where it names no day of the week.
std::string day_text(std::string_view day);

// "月3限".
std::string slot_text(std::string_view day, std::int64_t period);

}  // namespace generate
