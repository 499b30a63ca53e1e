// What the WebAssembly build needs in place of a C++ runtime with exceptions
// and stdio: allocation that traps instead of returning null, aborts that trap,
// and no exit handlers. Together they keep the module free of imports.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

void* allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) __builtin_trap();
    return p;
}

void* allocate_aligned(std::size_t n, std::align_val_t a) {
    std::size_t align = static_cast<std::size_t>(a);
    std::size_t size = ((n ? n : 1) + align - 1) / align * align;
    void* p = std::aligned_alloc(align, size);
    if (!p) __builtin_trap();
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

extern "C" {

void abort_message(const char*, ...) { __builtin_trap(); }
void __assert_fail(const char*, const char*, int, const char*) { __builtin_trap(); }

// The builtins library's 128-bit division is compiled with stack protection.
std::uintptr_t __stack_chk_guard = 0x5a6f7276u;
void __stack_chk_fail() { __builtin_trap(); }

// Nothing is ever torn down: the instance lives as long as its page.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

}  // extern "C"
