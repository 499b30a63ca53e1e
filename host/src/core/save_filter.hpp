#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The save dialog's one file-type filter: named after the suggested name's
// extension and matching it in any letter case. None when the name has no
// extension ("notes", ".profile", "draft.").
struct SaveFilter {
    std::string name;     // "json"
    std::string pattern;  // "*.[jJ][sS][oO][nN]"
};

std::optional<SaveFilter> save_filter_for(std::string_view default_name);

}  // namespace host
