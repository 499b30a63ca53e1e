#pragma once
#include <string>
#include <string_view>

namespace host {

struct WriteOutcome {
    bool ok = false;
    std::string error;  // the system's text for the failure
};

// Creates the file or truncates it (mode 0666 less the umask) and writes
// every byte, retrying interrupted and partial writes.
WriteOutcome write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace host
