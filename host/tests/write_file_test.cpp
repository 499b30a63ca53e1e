/*
 * Tests host::write_whole_file, which writes a byte string to a path and returns a WriteOutcome
 * with ok and an error text. Each test runs in its own fresh directory under /tmp, which the
 * fixture creates and deletes. The tests check the written bytes, the file mode and the error
 * texts, and that the directory holds only the expected names afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <vector>
#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

#include "write_file.hpp"

namespace {

namespace fs = std::filesystem;

class WriteFile : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the X characters in place, so the pattern must be a writable array, not
        // a literal.
        char pattern[] = "/tmp/zorvan-write-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Only the named files, no temporary ones left behind.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename());
        // Sorted so comparisons do not depend on directory iteration order.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(WriteFile, CreatesTheFileWithModeLessTheUmask) {
    // 027 removes group write and all access for others; the old mask is put back right after the
    // call so other tests are unaffected.
    const mode_t old_mask = umask(027);
    const fs::path path = dir / "new.json";
    // Nine bytes with a NUL inside, so a write that stopped at the first zero byte would fail the
    // comparison.
    const host::WriteOutcome outcome = host::write_whole_file(path, std::string("{\"a\":1}\0x", 9));
    umask(old_mask);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(read(path), std::string("{\"a\":1}\0x", 9));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(WriteFile, ReplacesALongerFileWhole) {
    const fs::path path = dir / "old.json";
    // The 100000-byte file must be cut to the new length, not just overwritten at the start.
    std::ofstream(path) << std::string(100000, 'x');
    ASSERT_TRUE(host::write_whole_file(path, "short").ok);
    EXPECT_EQ(read(path), "short");
    ASSERT_TRUE(host::write_whole_file(path, "").ok);
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(WriteFile, WritesLargeContentsCompletely) {
    // Three MiB of varied bytes: i*131%251 gives 0, 131, 11 for i of 0, 1, 2, so a dropped or
    // repeated chunk changes the data.
    std::string bytes(3 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const fs::path path = dir / "large.bin";
    ASSERT_TRUE(host::write_whole_file(path, bytes).ok);
    EXPECT_EQ(read(path), bytes);
}

TEST_F(WriteFile, ReportsTheSystemErrorText) {
    const struct {
        fs::path path;
        const char* error;
    } cases[] = {
        {dir, "Is a directory"},
        {dir / "missing" / "file.json", "No such file or directory"},
        {"/dev/full", "No space left on device"},  // opens fine, the write fails
    };
    for (const auto& c : cases) {
        const host::WriteOutcome outcome = host::write_whole_file(c.path, "contents");
        EXPECT_FALSE(outcome.ok) << c.path;
        EXPECT_EQ(outcome.error, c.error) << c.path;
    }
}

TEST_F(WriteFile, AFailedWriteLeavesTheReplacedFileWholeAndNoTemporaryFile) {
    const fs::path path = dir / "backup.timetable.json";
    const std::string old_contents(4096, 'o');
    std::ofstream(path) << old_contents;
    // A file-size limit makes the write fail part way, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past the limit fails with EFBIG instead of killing the test
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const host::WriteOutcome outcome = host::write_whole_file(path, std::string(5000, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "File too large");
    EXPECT_EQ(read(path), old_contents);
    EXPECT_EQ(names(), std::vector<std::string>{"backup.timetable.json"});
}

TEST_F(WriteFile, KeepsTheReplacedFilesModeAndFollowsALink) {
    const fs::path path = dir / "shared.json";
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, dir / "link.json");
    ASSERT_TRUE(host::write_whole_file(dir / "link.json", "new").ok);
    EXPECT_EQ(read(path), "new");
    // The link stays a link, so the write went through to its target rather than replacing it.
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.json", "shared.json"}));
}

}  // namespace
