// Packs the interface's files into a C++ source: one brotli-compressed
// entry per path, sorted by path, plus the CSP hashes of the entry page's
// inline scripts.
//
//   pack_assets OUT.cpp ROOT_DIR [FILE=/table/path …]
#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string compress(const std::string& bytes) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                               reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data())))
        throw std::runtime_error("brotli failed");
    out.resize(size);
    return out;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The value of attribute `name` in an opening tag, or "" when it is missing.
bool has_attribute(const std::string& tag, const std::string& name, std::string& value) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t end = at + name.size();
        while (end < tag.size() && std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
        if (starts && (end == tag.size() || tag[end] == '=' || tag[end] == '>' || tag[end] == '/' ||
                       std::isspace(static_cast<unsigned char>(tag[at + name.size()])))) {
            value.clear();
            if (end < tag.size() && tag[end] == '=') {
                ++end;
                while (end < tag.size() && std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
                const char quote = end < tag.size() ? tag[end] : ' ';
                if (quote == '"' || quote == '\'') {
                    const std::size_t close = tag.find(quote, end + 1);
                    value = tag.substr(end + 1, close - end - 1);
                } else {
                    const std::size_t close = tag.find_first_of(" \t\r\n>", end);
                    value = tag.substr(end, close - end);
                }
            }
            return true;
        }
        at = end;
    }
    return false;
}

// 'sha256-…' for every inline script of the page that the browser runs.
std::string inline_script_hashes(const std::string& html) {
    const std::string folded = lower(html);
    std::string hashes;
    std::size_t at = 0;
    while ((at = folded.find("<script", at)) != std::string::npos) {
        const std::size_t tag_end = folded.find('>', at);
        if (tag_end == std::string::npos) break;
        const std::string tag = folded.substr(at, tag_end - at + 1);
        const std::size_t close = folded.find("</script", tag_end);
        if (close == std::string::npos) break;
        std::string value;
        const bool external = has_attribute(tag, "src", value);
        const bool typed = has_attribute(tag, "type", value);
        const bool runs = !typed || value.empty() || value == "module" || value == "text/javascript" ||
                          value == "application/javascript";
        if (!external && runs) {
            const std::string body = html.substr(tag_end + 1, close - tag_end - 1);
            guint8 digest[32];
            gsize length = sizeof digest;
            GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
            g_checksum_update(checksum, reinterpret_cast<const guchar*>(body.data()), body.size());
            g_checksum_get_digest(checksum, digest, &length);
            g_checksum_free(checksum);
            gchar* encoded = g_base64_encode(digest, length);
            if (!hashes.empty()) hashes += ' ';
            hashes += "'sha256-";
            hashes += encoded;
            hashes += "'";
            g_free(encoded);
        }
        at = close;
    }
    return hashes;
}

std::string cpp_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_assets OUT.cpp ROOT_DIR [FILE=/table/path …]\n");
        return 2;
    }
    std::map<std::string, fs::path> files;  // table path → source file
    const fs::path root = argv[2];
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        files["/" + fs::relative(entry.path(), root).generic_string()] = entry.path();
    }
    for (int i = 3; i < argc; ++i) {
        const std::string extra = argv[i];
        const std::size_t eq = extra.find('=');
        if (eq == std::string::npos || extra[eq + 1] != '/')
            throw std::runtime_error("bad extra file " + extra);
        files[extra.substr(eq + 1)] = extra.substr(0, eq);
    }

    std::ostringstream out;
    out << "// Generated by pack_assets from " << root.generic_string() << ". Do not edit.\n"
        << "#include \"asset_table.hpp\"\n\nnamespace host {\nnamespace {\n";
    std::string hashes;
    std::size_t index = 0;
    std::ostringstream table;
    for (const auto& [path, source] : files) {
        const std::string bytes = read_file(source);
        if (path == "/index.html") hashes = inline_script_hashes(bytes);
        const std::string packed = compress(bytes);
        out << "const unsigned char a" << index << "[] = {";
        for (std::size_t i = 0; i < packed.size(); ++i) {
            if (i % 24 == 0) out << "\n";
            out << static_cast<unsigned>(static_cast<unsigned char>(packed[i])) << ',';
        }
        out << "};\n";
        table << "    {" << cpp_string(path) << ", a" << index << ", " << packed.size() << "u, "
              << bytes.size() << "u},\n";
        ++index;
    }
    out << "const Asset assets[] = {\n"
        << table.str() << "};\n} // namespace\n\n"
        << "const AssetTable packed_assets{assets, " << index << ", " << cpp_string(hashes) << "};\n\n"
        << "} // namespace host\n";

    const std::string text = out.str();
    // Leave an unchanged file alone so that nothing recompiles.
    if (fs::exists(argv[1]) && read_file(argv[1]) == text) return 0;
    std::ofstream(argv[1], std::ios::binary) << text;
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "pack_assets: %s\n", error.what());
    return 1;
}
