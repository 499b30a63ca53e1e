// Include before any RapidJSON header: failures must trap, never hang or
// write through a null pointer (the stock allocator loops on exhausted memory
// in WebAssembly).
#pragma once

#include <cstdlib>

#define RAPIDJSON_ASSERT(x)         \
    do {                            \
        if (!(x)) __builtin_trap(); \
    } while (0)
#define RAPIDJSON_NOEXCEPT_ASSERT(x) RAPIDJSON_ASSERT(x)

namespace json {

// RapidJSON's CrtAllocator, except that running out of memory traps.
class TrappingAllocator {
  public:
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size) {
        if (!size) return nullptr;
        void* p = std::malloc(size);
        if (!p) __builtin_trap();
        return p;
    }
    void* Realloc(void* original, std::size_t, std::size_t new_size) {
        if (new_size == 0) {
            std::free(original);
            return nullptr;
        }
        void* p = std::realloc(original, new_size);
        if (!p) __builtin_trap();
        return p;
    }
    static void Free(void* p) { std::free(p); }
    bool operator==(const TrappingAllocator&) const { return true; }
    bool operator!=(const TrappingAllocator&) const { return false; }
};

}  // namespace json
