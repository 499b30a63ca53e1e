/*
 * Derives the save dialog's filter from a suggested name. The extension after the last dot of the
 * final path segment becomes the filter name, and each letter of it becomes a bracket pair so the
 * glob ignores case.
 */
#include "save_filter.hpp"

namespace host {

std::optional<SaveFilter> save_filter_for(std::string_view default_name) {
    // With no '/', npos + 1 wraps to 0 and the whole name is kept.
    const std::string_view name = default_name.substr(default_name.find_last_of('/') + 1);
    const std::size_t dot = name.rfind('.');
    // The three rejected cases are: no dot, a leading dot only, and a trailing dot.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    SaveFilter filter;
    filter.name = std::string(name.substr(dot + 1));
    filter.pattern = "*.";
    for (const char c : filter.name) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (lower || upper) {
            const char other = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
            filter.pattern += '[';
            filter.pattern += c;
            filter.pattern += other;
            filter.pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == '\\') {
            // A glob character stands for itself inside brackets.
            filter.pattern += '[';
            filter.pattern += c;
            filter.pattern += ']';
        } else {
            // Digits and other characters go through unchanged: "mp3" gives "*.[mM][pP]3".
            filter.pattern += c;
        }
    }
    return filter;
}

}  // namespace host
