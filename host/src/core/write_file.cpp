#include "write_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

WriteOutcome failure(int code) {
    char buffer[256];
    // GNU strerror_r: thread-safe, answers in the user's language.
    return {false, strerror_r(code, buffer, sizeof buffer)};
}

int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all bytes, retrying interrupted and partial writes; 0 or an errno.
int write_all(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a path names once symbolic links are followed; the path itself
// when it names nothing yet.
std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// Opens a new file beside `target`, named after it with a random suffix.
int open_temporary(const std::string& target, std::string& name) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + "." + std::to_string(random()) + ".tmp";
        const int fd = open_retrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The old way, for targets that cannot be replaced: truncate and write.
WriteOutcome write_in_place(const std::string& path, std::string_view bytes) {
    const int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return failure(errno);
    const int code = write_all(fd, bytes);
    if (code != 0) {
        ::close(fd);
        return failure(code);
    }
    if (::close(fd) != 0 && errno != EINTR) return failure(errno);
    return {true, {}};
}

void sync_folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);  // the rename reaches the disk too; a folder that cannot be flushed is no failure
    ::close(fd);
}

}  // namespace

WriteOutcome write_whole_file(const std::string& path, std::string_view bytes) {
    const std::string target = resolved(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return write_in_place(target, bytes);

    std::string temporary;
    const int fd = open_temporary(target, temporary);
    if (fd < 0) return failure(errno);
    int code = 0;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) code = errno;
    if (code == 0) code = write_all(fd, bytes);
    // A failed flush or close can mean the data never reached the disk (NFS, full quota).
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    if (code == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temporary.c_str());
        return failure(code);
    }
    sync_folder_of(target);
    return {true, {}};
}

}  // namespace host
