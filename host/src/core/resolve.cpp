/*
 * Maps a request path to an entry of the asset table: the query and fragment are cut off, percent
 * escapes are decoded, and the result is looked up by binary search. A path that is not found and
 * whose last segment has no dot falls back to the entry page.
 */
#include "resolve.hpp"

#include <algorithm>
#include <string>

namespace host {
namespace {

// Gives 0 to 15 for a hex digit in either case, or -1.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" → " "; a broken escape stays as it is.
std::string percent_decoded(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // An escape needs two characters after the '%', so a trailing "%4" is copied as it is.
        if (path[i] == '%' && i + 2 < path.size()) {
            const int high = hex_value(path[i + 1]);
            const int low = hex_value(path[i + 2]);
            if (high >= 0 && low >= 0) {
                // For example "%41" gives 4 * 16 + 1 = 65, the byte 'A'.
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += path[i];
    }
    return out;
}

}  // namespace

const Asset* find_asset(const AssetTable& table, std::string_view path) {
    const Asset* end = table.assets + table.count;
    // lower_bound needs table.assets sorted by path in this same order. It returns the first entry
    // not less than the path, so the equality check below tells a match from a neighbour.
    const Asset* it = std::lower_bound(table.assets, end, path,
                                       [](const Asset& a, std::string_view p) { return a.path < p; });
    return it != end && it->path == path ? it : nullptr;
}

const Asset* resolve_asset(const AssetTable& table, std::string_view request_path) {
    // With neither character present, cut is npos and substr keeps the whole path.
    const std::size_t cut = request_path.find_first_of("?#");
    const std::string decoded = percent_decoded(request_path.substr(0, cut));
    const std::string_view path = decoded;
    if (path.empty() || path.front() != '/') return nullptr;
    if (const Asset* asset = find_asset(table, path)) return asset;
    // The leading '/' guarantees rfind succeeds: "/week" gives "week", which falls back to the
    // entry page, while "/a.js" gives nullptr.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    if (last.find('.') != std::string_view::npos) return nullptr;
    return find_asset(table, entry_page_path);
}

}  // namespace host
