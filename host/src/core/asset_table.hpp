#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// One file of the interface, brotli-compressed at build time.
struct Asset {
    std::string_view path;  // "/index.html", "/assets/…"
    const unsigned char* data;
    std::uint32_t compressed_size;
    std::uint32_t size;
};

// Sorted by path. `entry_script_hashes` are the CSP sources ('sha256-…')
// of the inline scripts of "/index.html", separated by blanks.
struct AssetTable {
    const Asset* assets;
    std::size_t count;
    std::string_view entry_script_hashes;
};

// Defined by the generated source packed from the interface's build.
extern const AssetTable packed_assets;

}  // namespace host
