// The module's exports. Every operation copies its request out of the block
// the caller filled, releases the block, and leaves its answer in the one
// result buffer, which replaces the previous answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "api/operations.hpp"

extern "C" void __wasm_call_ctors(void);

namespace {

// The one answer buffer. It is created after constructors run and is never freed; tt_result_ptr
// and tt_result_len describe it only until the next operation replaces it.
std::string* result = nullptr;

// Linked without start files, so constructors run here, once, on first use.
void ensure_ready() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    __wasm_call_ctors();
    result = new std::string();
}

void run(std::string_view name, std::int32_t address, std::int32_t length, std::int32_t attempts) {
    ensure_ready();
    // Releasing the old answer before copying the request keeps a large previous result from
    // staying allocated, and it invalidates any pointer taken from tt_result_ptr.
    result->clear();
    result->shrink_to_fit();
    // The address arrives as a signed 32-bit value. Widening it through uint32 keeps addresses at
    // or above 2^31 from sign-extending, and length is treated the same way.
    char* block = reinterpret_cast<char*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(address)));
    std::string request(block, static_cast<std::uint32_t>(length));
    // The block is freed here, so the caller must have obtained it from tt_alloc and must not
    // touch it after the call.
    std::free(block);
    const api::Operation* op = api::find_operation(name);
    if (!op) __builtin_trap();
    *result = op->run(request, attempts);
}

}  // namespace

#define ZORVAN_EXPORT(name) extern "C" __attribute__((export_name(#name)))

ZORVAN_EXPORT(tt_api_version) std::int32_t tt_api_version() { return 1; }

// A zero-byte request still gets a 1-byte block, so the caller always receives a usable address;
// allocation failure traps.
ZORVAN_EXPORT(tt_alloc) std::int32_t tt_alloc(std::int32_t n) {
    ensure_ready();
    std::size_t size = static_cast<std::uint32_t>(n);
    void* p = std::malloc(size ? size : 1);
    if (!p) __builtin_trap();
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p));
}

ZORVAN_EXPORT(tt_result_ptr) std::int32_t tt_result_ptr() {
    ensure_ready();
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(result->data()));
}

ZORVAN_EXPORT(tt_result_len) std::int32_t tt_result_len() {
    ensure_ready();
    return static_cast<std::int32_t>(result->size());
}

// Each of these exports passes attempts as 0; only tt_generate takes attempts from the caller.
#define ZORVAN_OPERATION(name)                                                           \
    ZORVAN_EXPORT(tt_##name) void tt_##name(std::int32_t address, std::int32_t length) { \
        run(#name, address, length, 0);                                                  \
    }

ZORVAN_OPERATION(solve)
ZORVAN_OPERATION(solve_precheck)
ZORVAN_OPERATION(solve_score)
ZORVAN_OPERATION(solve_moves)
ZORVAN_OPERATION(conflicts)
ZORVAN_OPERATION(problem_from_store)
ZORVAN_OPERATION(problem_from_exchange)
ZORVAN_OPERATION(validate)
ZORVAN_OPERATION(verify)

ZORVAN_EXPORT(tt_generate)
void tt_generate(std::int32_t address, std::int32_t length, std::int32_t attempts) {
    run("generate", address, length, attempts);
}
