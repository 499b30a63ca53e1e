#pragma once
#include <string>
#include <string_view>

namespace host {

struct WriteOutcome {
    bool ok = false;
    std::string error;  // the system's text for the failure
};

// Writes every byte to `path` so that a failure never harms the file it
// replaces: the bytes go to a temporary file in the same folder (created
// with mode 0666 less the umask, or the replaced file's mode), which is
// flushed to the disk and then renamed over the target; on any failure the
// temporary file is removed and the target is untouched. A symbolic link is
// followed to the file it names. A target that exists but is not a regular
// file (a device, a pipe) cannot be replaced and is written in place.
WriteOutcome write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace host
