#include "startup_failure.hpp"

#include <cstdio>

namespace desktop {

int startup_failed(const std::string& error) {
    // UTF-8 as it is: g_printerr would turn it into "?" under a C locale.
    std::fprintf(stderr, "アプリを起動できませんでした: %s\n", error.c_str());
    return 1;
}

}  // namespace desktop
