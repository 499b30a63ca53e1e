#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "write_file.hpp"

namespace {

namespace fs = std::filesystem;

class WriteFile : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zorvan-write-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(WriteFile, CreatesTheFileWithModeLessTheUmask) {
    const mode_t old_mask = umask(027);
    const fs::path path = dir / "new.json";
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
    std::ofstream(path) << std::string(100000, 'x');
    ASSERT_TRUE(host::write_whole_file(path, "short").ok);
    EXPECT_EQ(read(path), "short");
    ASSERT_TRUE(host::write_whole_file(path, "").ok);
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(WriteFile, WritesLargeContentsCompletely) {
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

}  // namespace
