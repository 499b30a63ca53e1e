/*
 * Picks a Content-Type by exact, case-sensitive match of the file extension against a fixed table.
 * Anything unmatched, or a name without a dot, falls back to application/octet-stream.
 */
#include "content_type.hpp"

#include <array>
#include <utility>

namespace host {

std::string_view content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> types{{
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"map", "application/json"},
        {"webmanifest", "application/manifest+json"},
        {"wasm", "application/wasm"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"ico", "image/x-icon"},
        {"woff2", "font/woff2"},
        {"woff", "font/woff"},
        {"ttf", "font/ttf"},
        {"txt", "text/plain; charset=utf-8"},
        {"xml", "application/xml"},
    }};
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name. Only
    // the last segment is searched, so "/a.b/c" has no extension.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    const std::string_view extension = name.substr(dot + 1);
    // "x.tar.gz" checks only "gz", and "PNG" or a trailing "file." find no entry.
    for (const auto& [known, type] : types)
        if (known == extension) return type;
    return "application/octet-stream";
}

}  // namespace host
