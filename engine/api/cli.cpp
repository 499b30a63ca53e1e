// zorvan-engine <operation> [attempts]: the request on standard input, the
// answer on standard output, exactly the bytes the export would leave in its
// result buffer. `zorvan-engine --list` names the operations.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "api/operations.hpp"

namespace {

// Prints to standard error. Exit status 2 is shared by every argument error: a wrong count, an
// unknown operation or a bad attempts value.
int usage() {
    std::fputs("usage: zorvan-engine <operation> [attempts]\n       zorvan-engine --list\n", stderr);
    return 2;
}

// Reads in 64 KiB chunks until fread returns 0, at end of input or on a read error, and appends
// the bytes unchanged.
std::string read_all(std::FILE* in) {
    std::string text;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Accepts exactly one operation name and an optional attempts value.
    if (argc < 2 || argc > 3) return usage();
    std::string_view name = argv[1];
    if (name == "--list") {
        for (const api::Operation& op : api::operations())
            std::printf("%.*s\n", int(op.name.size()), op.name.data());
        return 0;
    }
    const api::Operation* op = api::find_operation(name);
    if (!op) {
        std::fprintf(stderr, "zorvan-engine: unknown operation '%s' (see --list)\n", argv[1]);
        return 2;
    }
    // Stays 0 when no attempts value is given. Every operation except generate discards it through
    // without_attempts.
    std::int32_t attempts = 0;
    if (argc == 3) {
        std::string_view a = argv[2];
        auto r = std::from_chars(a.data(), a.data() + a.size(), attempts);
        // The whole argument must be consumed. For "12x" parsing stops at 'x', so r.ptr falls
        // short; "99999999999" gives result_out_of_range; a leading '+' is not accepted by
        // from_chars.
        if (r.ec != std::errc() || r.ptr != a.data() + a.size()) {
            std::fprintf(stderr, "zorvan-engine: attempts must be a 32-bit integer, not '%s'\n", argv[2]);
            return 2;
        }
    }
    std::string answer = op->run(read_all(stdin), attempts);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    // Exit status 1 when the final flush of the answer fails.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
