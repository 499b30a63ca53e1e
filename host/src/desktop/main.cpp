// zorvan-desktop: the desktop window, or with --serve the same interface
// over loopback HTTP for a browser.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "application.hpp"
#include "serve.hpp"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--serve", 7) != 0) continue;
        std::setlocale(LC_ALL, "");
        unsigned port = 8765;
        if (argv[i][7] == '=') port = static_cast<unsigned>(std::strtoul(argv[i] + 8, nullptr, 10));
        return desktop::serve_on_loopback(port);
    }
    return desktop::run_application(argc, argv);
}
