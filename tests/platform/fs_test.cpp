/*
 * Runs the file helpers against real temporary directories: atomic replacement, folder creation,
 * tree removal and file mapping. Each test makes its own directory with MakeTempDir and removes it
 * at the end with RemoveTree, which is itself under test here.
 */
#include "platform/core/fs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string MakeTempDir() {
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer and not a
    // literal.
    std::string t = "/tmp/qv-fs-XXXXXX";
    return mkdtemp(t.data());
}

TEST(Fs, AtomicWriteReplacesAndSetsMode) {
    std::string dir = MakeTempDir();
    std::string path = dir + "/settings";
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old", 3, 0600));
    ASSERT_TRUE(platform::WriteFileAtomic(path, "newer", 5, 0600));
    auto text = platform::ReadTextFile(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "newer");
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary files are left behind.
    EXPECT_EQ(platform::ListDirectory(dir).size(), 1u);
    platform::RemoveTree(dir);
}

TEST(Fs, FoldersAndMissingFiles) {
    std::string dir = MakeTempDir();
    EXPECT_TRUE(platform::CreateDirectories(dir + "/a/b/c"));
    EXPECT_TRUE(platform::DirectoryExists(dir + "/a/b/c"));
    // A directory exists but does not count as a file.
    EXPECT_FALSE(platform::FileExists(dir + "/a/b/c"));
    EXPECT_TRUE(platform::CreateDirectory(dir + "/a"));  // already there counts
    EXPECT_FALSE(platform::ReadFile(dir + "/missing"));
    EXPECT_FALSE(platform::FileSize(dir + "/missing"));
    EXPECT_TRUE(platform::RemoveTree(dir));
    EXPECT_FALSE(platform::PathExists(dir));
}

// Removing a tree never reaches through a link, wherever the link stands:
// the link goes, what it points to stays.
TEST(Fs, RemoveTreeRemovesLinksNotWhatTheyPointTo) {
    std::string dir = MakeTempDir();
    ASSERT_TRUE(platform::CreateDirectories(dir + "/outside/sub"));
    ASSERT_TRUE(platform::WriteFile(dir + "/outside/keep", "k", 1));
    ASSERT_TRUE(platform::WriteFile(dir + "/outside/sub/keep", "k", 1));
    // Looks at both levels, so a removal that went only partly through the link still shows.
    auto outsideIntact = [&] {
        return platform::FileExists(dir + "/outside/keep") && platform::FileExists(dir + "/outside/sub/keep");
    };

    // The link as the top of the tree, with and without trailing slashes.
    for (const char* suffix : {"", "/", "//"}) {
        // Each pass needs a new link because the one before was removed. A trailing slash makes
        // POSIX path lookup follow a link, so these spellings could lead the removal into the
        // target.
        ASSERT_EQ(symlink((dir + "/outside").c_str(), (dir + "/top").c_str()), 0);
        EXPECT_TRUE(platform::RemoveTree(dir + "/top" + suffix)) << suffix;
        EXPECT_FALSE(platform::IsSymbolicLink(dir + "/top")) << suffix;
        EXPECT_TRUE(outsideIntact()) << suffix;
    }

    // A link deep inside, next to a read-only file.
    ASSERT_TRUE(platform::CreateDirectories(dir + "/tree/inner"));
    ASSERT_TRUE(platform::WriteFile(dir + "/tree/inner/ro", "r", 1));
    // On POSIX, deleting a file takes write permission on its directory, not on the file, so mode
    // 0400 must not stop the removal.
    ASSERT_EQ(chmod((dir + "/tree/inner/ro").c_str(), 0400), 0);
    ASSERT_EQ(symlink((dir + "/outside").c_str(), (dir + "/tree/inner/link").c_str()), 0);
    EXPECT_TRUE(platform::RemoveTree(dir + "/tree/"));
    EXPECT_FALSE(platform::PathExists(dir + "/tree"));
    EXPECT_TRUE(outsideIntact());

    EXPECT_FALSE(platform::RemoveTree(dir + "/missing"));
    platform::RemoveTree(dir);
}

TEST(Fs, MappedFileSeesContentAndEmptyFiles) {
    std::string dir = MakeTempDir();
    ASSERT_TRUE(platform::WriteFile(dir + "/f", "abcdef", 6));
    // mmap refuses a length of zero, which makes the empty file a case of its own: it must open
    // with size 0.
    ASSERT_TRUE(platform::WriteFile(dir + "/empty", "", 0));
    platform::MappedFile m;
    ASSERT_TRUE(m.Open(dir + "/f"));
    ASSERT_EQ(m.Size(), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Data()), 6), "abcdef");
    platform::MappedFile moved = std::move(m);
    // The move hands the mapping over, leaving one owner.
    EXPECT_FALSE(m.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    platform::MappedFile e;
    EXPECT_TRUE(e.Open(dir + "/empty"));
    EXPECT_EQ(e.Size(), 0u);
    // A failed Open on an object already in use leaves it closed and does not keep the earlier
    // file.
    EXPECT_FALSE(e.Open(dir + "/missing"));
    EXPECT_FALSE(e.IsOpen());
    platform::RemoveTree(dir);
}

} // namespace
