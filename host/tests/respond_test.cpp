/*
 * Tests path resolution, responses, the content security policy and content types against a small
 * in-memory table. PackedTable Brotli-compresses each file and builds host::Asset records that
 * point into its own buffers, and interface() keeps one such table alive for every test. The tests
 * check which request reaches which asset, and what respond returns for a found, missing or
 * damaged asset. They also check the exact default policy and the type for each extension.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <map>
#include <string>
#include <vector>

#include "content_type.hpp"
#include "csp.hpp"
#include "resolve.hpp"
#include "respond.hpp"

namespace {

// A small table packed as pack_assets packs one.
class PackedTable {
  public:
    PackedTable(std::map<std::string, std::string> files, std::string hashes) : hashes_(std::move(hashes)) {
        for (auto& [path, bytes] : files) {
            // The buffer is sized to Brotli's worst case plus slack, then cut to the size the
            // encoder writes back.
            std::string packed(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
            std::size_t size = packed.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                                  reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                                  reinterpret_cast<std::uint8_t*>(packed.data()));
            packed.resize(size);
            paths_.push_back(path);
            data_.push_back(std::move(packed));
            // sizes_ keeps each file's unpacked length, which each Asset records next to its
            // packed bytes.
            sizes_.push_back(static_cast<std::uint32_t>(bytes.size()));
        }
        // The records are built only after every string is in data_, because growing the vectors
        // can move short strings and leave earlier pointers dangling. For the same reason, a
        // PackedTable has to stay where it was built.
        for (std::size_t i = 0; i < paths_.size(); ++i)
            assets_.push_back({paths_[i], reinterpret_cast<const unsigned char*>(data_[i].data()),
                               static_cast<std::uint32_t>(data_[i].size()), sizes_[i]});
    }
    host::AssetTable table() const { return {assets_.data(), assets_.size(), hashes_}; }

  private:
    std::string hashes_;
    std::vector<std::string> paths_, data_;
    std::vector<std::uint32_t> sizes_;
    std::vector<host::Asset> assets_;
};

// This is a function-local static, so the pointers in every table it hands out stay valid across
// tests.
const PackedTable& interface() {
    static const PackedTable packed(
        {
            {"/index.html", "<!doctype html><title>Zorvan</title>"},
            {"/assets/index-3f2a.js", "export const a = 1;"},
            {"/assets/zorvan_core-9b1c.wasm", std::string("\0asm\1\0\0\0", 8)},
            {"/fonts/manrope/manrope latin.woff2", "wOF2"},
            {"/qx/qx.css", ".qx-page{}"},
        },
        "'sha256-abc='");
    return packed;
}

// The cases expect the following. Query and fragment are dropped and percent escapes are decoded.
// A last segment without an extension falls back to the entry page, even with a bad escape like
// "/%zz". A segment with an extension must match exactly. A path with "..", an empty path and a
// path without the leading slash are refused.
TEST(Resolve, FilesHistoryPathsAndMisses) {
    const host::AssetTable table = interface().table();
    const struct {
        const char* request;
        const char* served;  // nullptr: 404
    } cases[] = {
        {"/index.html", "/index.html"},
        {"/assets/index-3f2a.js", "/assets/index-3f2a.js"},
        {"/assets/index-3f2a.js?v=2#top", "/assets/index-3f2a.js"},
        {"/fonts/manrope/manrope%20latin.woff2", "/fonts/manrope/manrope latin.woff2"},
        {"/", "/index.html"},
        {"/setup/basic", "/index.html"},
        {"/timetable/class?class=1-1", "/index.html"},
        {"/start/%E6%95%99%E8%82%B2", "/index.html"},
        {"/assets/", "/index.html"},
        {"/assets/index-0000.js", nullptr},  // a stale chunk name is a miss, not the page
        {"/favicon.ico", nullptr},
        {"/setup.v2/basic", "/index.html"},  // only the last segment decides
        {"/setup/basic.json", nullptr},
        {"/qx/../index.html", nullptr},
        {"", nullptr},
        {"index.html", nullptr},
        {"/%zz", "/index.html"},
    };
    for (const auto& c : cases) {
        const host::Asset* asset = host::resolve_asset(table, c.request);
        if (c.served) {
            ASSERT_NE(asset, nullptr) << c.request;
            EXPECT_EQ(asset->path, c.served) << c.request;
        } else {
            // The message after EXPECT_EQ is evaluated only when the check fails, so asset->path
            // is read only when asset is not null.
            EXPECT_EQ(asset, nullptr) << c.request << " gave " << asset->path;
        }
    }
}

TEST(Respond, DecompressesTheAssetWithItsTypeAndThePolicy) {
    const host::AssetTable table = interface().table();
    const host::Response wasm = host::respond(table, "/assets/zorvan_core-9b1c.wasm");
    EXPECT_EQ(wasm.status, 200);
    EXPECT_EQ(wasm.body, std::string("\0asm\1\0\0\0", 8));
    EXPECT_EQ(wasm.content_type, "application/wasm");
    // Assets other than the entry page get content_security_policy(""), the policy without the
    // hash list.
    EXPECT_EQ(wasm.content_security_policy, host::content_security_policy(""));

    const host::Response page = host::respond(table, "/timetable/room");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html><title>Zorvan</title>");
    EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
    // Only the entry page lets its inline scripts run.
    EXPECT_NE(page.content_security_policy.find("script-src 'self' 'wasm-unsafe-eval' 'sha256-abc='; "),
              std::string::npos);

    const host::Response missing = host::respond(table, "/logo512.png");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "見つかりません: /logo512.png");
    EXPECT_EQ(missing.content_security_policy, host::content_security_policy(""));
}

TEST(Respond, DamagedDataIsAnErrorNotGarbage) {
    const unsigned char junk[] = {1, 2, 3, 4};
    const host::Asset asset{"/index.html", junk, 4, 10};
    const host::AssetTable table{&asset, 1, ""};
    // Four junk bytes that claim to unpack to 10 bytes must give status 500 rather than a body.
    EXPECT_EQ(host::respond(table, "/").status, 500);
}

// The directives come in alphabetical order, and the empty hash list leaves script-src with only
// 'self' and 'wasm-unsafe-eval'.
TEST(Csp, EveryDirectiveOfThePolicy) {
    EXPECT_EQ(
        host::content_security_policy(""),
        "base-uri 'self'; connect-src 'self'; default-src 'self'; font-src 'self' data:; "
        "form-action 'none'; img-src 'self' data: blob:; object-src 'none'; "
        "script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; worker-src 'self' blob:");
}

TEST(ContentType, ByExtension) {
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/assets/index-3f2a.js", "text/javascript; charset=utf-8"},
        {"/assets/storeSolver.worker-1a2b.js", "text/javascript; charset=utf-8"},
        {"/assets/index-77aa.css", "text/css; charset=utf-8"},
        {"/qx/qx.css", "text/css; charset=utf-8"},
        {"/assets/zorvan_core-9b1c.wasm", "application/wasm"},
        {"/fonts/manrope/manrope-latin-400.woff2", "font/woff2"},
        {"/fonts/manrope/LICENSE.txt", "text/plain; charset=utf-8"},
        {"/favicon.ico", "image/x-icon"},
        {"/logo192.png", "image/png"},
        {"/assets/icon.svg", "image/svg+xml"},
        {"/manifest.json", "application/json"},
        {"/fonts/manrope/LICENSE", "application/octet-stream"},
        {"/data.bin", "application/octet-stream"},
        {"/dir.js/file", "application/octet-stream"},
    };
    // Only the last segment's extension counts: "/dir.js/file" and "LICENSE" have none, so they
    // get application/octet-stream.
    for (const auto& c : cases) EXPECT_EQ(host::content_type_for(c.path), c.type) << c.path;
}

}  // namespace
