#pragma once
#include <string>
#include <string_view>

#include "asset_table.hpp"

namespace host {

struct Response {
    int status = 200;
    std::string content_type;
    std::string body;
    std::string content_security_policy;
};

// The answer to a request for `path` of the app's own origin: the asset
// decompressed, the entry page for history paths, 404 otherwise. Every
// answer carries the page policy.
Response respond(const AssetTable& table, std::string_view path);

// Brotli-decompresses an asset whose size is known; false when the data is damaged.
bool decompress_asset(const Asset& asset, std::string& out);

}  // namespace host
