/*
 * Builds the answer to a request on the app's own origin. It resolves the path to an asset and
 * attaches a content security policy that carries the entry script hashes only when the entry page
 * is served. It then either Brotli-decompresses the asset into the body or answers 404 or 500 with
 * a plain-text message.
 */
#include "respond.hpp"

#include <brotli/decode.h>

#include "content_type.hpp"
#include "csp.hpp"
#include "resolve.hpp"

namespace host {

bool decompress_asset(const Asset& asset, std::string& out) {
    // The body is pre-sized to the known decompressed size so that the decoder writes straight
    // into it; size goes in as capacity and comes back as bytes written.
    out.assign(asset.size, '\0');
    std::size_t size = asset.size;
    const BrotliDecoderResult result = BrotliDecoderDecompress(asset.compressed_size, asset.data, &size,
                                                               reinterpret_cast<std::uint8_t*>(out.data()));
    // Output shorter than asset.size counts as damage too.
    return result == BROTLI_DECODER_RESULT_SUCCESS && size == asset.size;
}

Response respond(const AssetTable& table, std::string_view path) {
    Response response;
    const Asset* asset = resolve_asset(table, path);
    // History paths resolve to the entry page as well, so they also get the script hashes.
    const bool entry = asset && asset->path == entry_page_path;
    response.content_security_policy = content_security_policy(entry ? table.entry_script_hashes : "");
    if (!asset) {
        response.status = 404;
        response.content_type = "text/plain; charset=utf-8";
        response.body = "見つかりません: " + std::string(path);
        return response;
    }
    if (!decompress_asset(*asset, response.body)) {
        response.status = 500;
        response.content_type = "text/plain; charset=utf-8";
        response.body = "ファイルを展開できませんでした: " + std::string(asset->path);
        return response;
    }
    response.content_type = content_type_for(asset->path);
    return response;
}

}  // namespace host
