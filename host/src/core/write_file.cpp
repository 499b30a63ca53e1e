#include "write_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

WriteOutcome failure(int code) {
    char buffer[256];
    // GNU strerror_r: thread-safe, answers in the user's language.
    return {false, strerror_r(code, buffer, sizeof buffer)};
}

}  // namespace

WriteOutcome write_whole_file(const std::string& path, std::string_view bytes) {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return failure(code);
        }
        written += static_cast<std::size_t>(n);
    }
    // A failed close can mean the data never reached the disk (NFS, full quota).
    if (::close(fd) != 0 && errno != EINTR) return failure(errno);
    return {true, {}};
}

}  // namespace host
