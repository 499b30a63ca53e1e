#pragma once
#include <string_view>

#include "asset_table.hpp"

namespace host {

// The asset served for a request path: the file itself, or the entry page
// for a history path (one whose last segment has no dot), or nothing.
const Asset* resolve_asset(const AssetTable& table, std::string_view path);

const Asset* find_asset(const AssetTable& table, std::string_view path);

inline constexpr std::string_view entry_page_path = "/index.html";

}  // namespace host
