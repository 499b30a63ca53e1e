// libFuzzer target for one engine operation, named by ZORVAN_FUZZ_OPERATION.
// Whatever the bytes, the operation must answer one JSON value: a crash, a
// hang, a sanitizer report or an unreadable answer is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "api/operations.hpp"
#include "json/parse.hpp"

namespace {
const api::Operation* operation = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("ZORVAN_FUZZ_OPERATION");
    operation = name ? api::find_operation(name) : nullptr;
    if (!operation) {
        std::fprintf(stderr, "set ZORVAN_FUZZ_OPERATION to one of the engine's operations\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view request(reinterpret_cast<const char*>(data), size);
    std::string answer = operation->run(request, 2);
    if (!json::parse(answer).ok) {
        std::fprintf(stderr, "answer is not one JSON value: %s\n", answer.c_str());
        std::abort();
    }
    return 0;
}
