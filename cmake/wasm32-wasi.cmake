# WebAssembly build of the engine: Debian's clang-14 and lld-14 with wasi-libc
# and libc++ for wasm32. CMake has no WASI platform, so this is a generic one.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr")
set(CMAKE_EXE_LINKER_FLAGS_INIT "--sysroot=/usr -fuse-ld=lld")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(ZORVAN_WASM ON)
