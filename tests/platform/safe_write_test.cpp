/*
 * Checks that writes below a base folder stay there, whatever links, pipes or odd names stand in
 * the way. Each test gets a fresh scratch tree, plants its obstacles, calls the opening or
 * atomic-write functions, then looks at the outside folder as well as the result, since a refused
 * call could still have done damage. The remaining tests cover ordinary files: the three write
 * modes, private permissions and atomic replacement.
 */
#include "platform/core/safe_write.h"

#include "platform/core/fs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::WriteMode;

// A scratch folder holding "outside/victim" (what nothing may touch) and
// "base", below which the writes go.
class SafeWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a string of its own
        // that can be changed.
        std::string t = "/tmp/qv-safe-write-XXXXXX";
        ASSERT_TRUE(::mkdtemp(t.data()));
        m_dir = t;
        ASSERT_TRUE(platform::CreateDirectories(Outside()));
        ASSERT_TRUE(platform::CreateDirectories(Base()));
        ASSERT_TRUE(platform::WriteFile(Outside() + "/victim", "keep", 4));
    }
    void TearDown() override { platform::RemoveTree(m_dir); }

    std::string Base() const { return m_dir + "/base"; }
    std::string Outside() const { return m_dir + "/outside"; }
    // symlink does not look at its target, so the same helper makes dangling links too.
    void Link(const std::string& target, const std::string& at) const {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
    }
    // The outside folder holds exactly the victim, unchanged.
    void ExpectOutsideUntouched() const {
        // The listing catches a file created through a dangling link; the text below catches a
        // victim truncated or appended to through a live one.
        EXPECT_EQ(platform::ListDirectory(Outside()), std::vector<std::string>{"victim"});
        EXPECT_EQ(platform::ReadTextFile(Outside() + "/victim").value_or(""), "keep");
    }
    // lstat reports on a link itself rather than its target. A path that is missing gives 0, which
    // matches neither 0600 nor 0700.
    static mode_t ModeOf(const std::string& path) {
        struct stat st{};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::string m_dir;
};

TEST_F(SafeWrite, RefusesEveryLinkAndEveryNameLeavingTheFolder) {
    struct Case {
        const char* what;
        std::string folder, name;
        // Run after the base folder is rebuilt, just before the open. It does nothing where the
        // name or folder is itself the obstacle.
        std::function<void()> plant;
    };
    // The names that climb do reach the victim if merely joined to the base: in
    // shots/../../outside/victim the first .. cancels shots and the second leaves base. The pipe
    // has no reader, so a plain blocking open for writing would hang there instead of failing.
    const std::vector<Case> cases = {
        {"dangling link at the name", "shots", "a.jpg",
         [&] { ASSERT_TRUE(platform::CreateDirectories(Base() + "/shots")); Link(Outside() + "/new", Base() + "/shots/a.jpg"); }},
        {"link to a file outside", "shots", "a.jpg",
         [&] { ASSERT_TRUE(platform::CreateDirectories(Base() + "/shots")); Link(Outside() + "/victim", Base() + "/shots/a.jpg"); }},
        {"link standing for the folder", "shots", "victim", [&] { Link(Outside(), Base() + "/shots"); }},
        {"link standing for a folder above it", "shots/deep", "victim", [&] { Link(Outside(), Base() + "/shots"); }},
        {"dangling link standing for the folder", "shots", "a.jpg", [&] { Link(Outside() + "/gone", Base() + "/shots"); }},
        {"name going up", "shots", "..", [] {}},
        {"name with a separator", "", "shots/../../outside/victim", [] {}},
        {"empty name", "shots", "", [] {}},
        {"folder going up", "../outside", "victim", [] {}},
        {"absolute folder", "/tmp", "victim", [] {}},
        {"folder with an empty part", "a//b", "victim", [] {}},
        {"hard link to a file outside", "", "hard",
         [&] { ASSERT_EQ(::link((Outside() + "/victim").c_str(), (Base() + "/hard").c_str()), 0); }},
        {"pipe at the name", "", "pipe", [&] { ASSERT_EQ(::mkfifo((Base() + "/pipe").c_str(), 0600), 0); }},
    };
    // Each mode has its own way to do harm: kNew could create a file through a link, kTruncate
    // could empty the victim and kAppend could add to it.
    for (const WriteMode mode : {WriteMode::kNew, WriteMode::kTruncate, WriteMode::kAppend}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(int(mode)));
            // The last case's links must be gone, or they would cause the next refusal. Removing
            // the tree must delete a link without entering its target, which the outside check
            // would also notice.
            platform::RemoveTree(Base());
            ASSERT_TRUE(platform::CreateDirectories(Base()));
            c.plant();
            const int fd = platform::OpenFileForWriting(Base(), c.folder, c.name, mode);
            EXPECT_LT(fd, 0);
            if (fd >= 0) ::close(fd);
            ExpectOutsideUntouched();
        }
    }
}

TEST_F(SafeWrite, ThePathFormRefusesTheSameLinks) {
    Link(Outside(), Base() + "/shots");
    EXPECT_LT(platform::OpenFileForWriting(Base() + "/shots/victim", WriteMode::kTruncate), 0);
    // Nothing called new.txt exists, so kNew has only the linked folder as a reason to refuse.
    EXPECT_EQ(platform::OpenStreamForWriting(Base() + "/shots/new.txt", WriteMode::kNew), nullptr);
    EXPECT_FALSE(platform::CreatePrivateFolder(Base() + "/shots"));
    Link(Outside() + "/victim", Base() + "/log.txt");
    EXPECT_EQ(platform::OpenStreamForWriting(Base() + "/log.txt", WriteMode::kAppend), nullptr);
    ExpectOutsideUntouched();
}

TEST_F(SafeWrite, NewTruncateAndAppendOnARealFile) {
    const std::string path = Base() + "/log.txt";
    ASSERT_TRUE(platform::WriteFile(path, "abc", 3));
    // Cleared so that the EEXIST below can only come from this open.
    errno = 0;
    EXPECT_LT(platform::OpenFileForWriting(Base(), "", "log.txt", WriteMode::kNew), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(platform::ReadTextFile(path).value_or(""), "abc");

    int fd = platform::OpenFileForWriting(Base(), "", "log.txt", WriteMode::kAppend);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "de", 2), 2);
    ::close(fd);
    EXPECT_EQ(platform::ReadTextFile(path).value_or(""), "abcde");

    // The five bytes of abcde must go before the write, or the file would read xbcde.
    fd = platform::OpenFileForWriting(Base(), "", "log.txt", WriteMode::kTruncate);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    EXPECT_EQ(platform::ReadTextFile(path).value_or(""), "x");
}

TEST_F(SafeWrite, MakesFilesAndFoldersPrivateWhateverTheUmask) {
    // With a umask of 0 the modes asked for arrive unmasked, so a file requested as 0666 would
    // show as such. The umask belongs to the whole process, so it is put back before the first
    // assertion that could leave the test.
    const mode_t old = ::umask(0);
    const int fd = platform::OpenFileForWriting(Base() + "/made/above", "a/b", "f.txt", WriteMode::kNew);
    const bool atomic = platform::WriteFileAtomic(Base() + "/c/saved.lua", "x", 1);
    const bool folder = platform::CreatePrivateFolder(Base() + "/d");
    ::umask(old);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(atomic);
    EXPECT_TRUE(folder);
    EXPECT_EQ(ModeOf(Base() + "/made/above/a/b/f.txt"), 0600u);
    EXPECT_EQ(ModeOf(Base() + "/c/saved.lua"), 0600u);
    // Missing parents count as well, both those inside the base path given and those the atomic
    // write makes on its way.
    for (const char* made : {"/made", "/made/above", "/made/above/a", "/made/above/a/b", "/c", "/d"})
        EXPECT_EQ(ModeOf(Base() + made), 0700u) << made;
}

TEST_F(SafeWrite, AtomicWriteReplacesALinkAndNeverWritesThroughIt) {
    Link(Outside() + "/victim", Base() + "/saved.lua");
    // One link has a live target and the other a missing one; in both cases the link itself is
    // replaced by a regular file.
    Link(Outside() + "/gone", Base() + "/other.lua");
    EXPECT_TRUE(platform::WriteFileAtomic(Base() + "/saved.lua", "new", 3));
    EXPECT_TRUE(platform::WriteFileAtomic(Base() + "/other.lua", "new", 3));
    EXPECT_FALSE(platform::IsSymbolicLink(Base() + "/saved.lua"));
    EXPECT_EQ(platform::ReadTextFile(Base() + "/saved.lua").value_or(""), "new");
    EXPECT_EQ(platform::ReadTextFile(Base() + "/other.lua").value_or(""), "new");
    // A link in the folder part cannot be replaced this way: the new file would land outside, so
    // the write is refused.
    Link(Outside(), Base() + "/folder");
    EXPECT_FALSE(platform::WriteFileAtomic(Base() + "/folder/victim", "new", 3));
    ExpectOutsideUntouched();
}

// The temporary name is hidden and short: a target name near the file
// system's limit is still saved, and a listing sees only the target.
TEST_F(SafeWrite, AtomicWriteTakesLongNamesAndLeavesNoTemporaryFile) {
    // With the common limit of 255 bytes for a name, 250 leaves room for five more, so a temporary
    // name made by adding a longer suffix would fail.
    const std::string name(250, 'n');
    ASSERT_TRUE(platform::WriteFileAtomic(Base() + "/" + name, "x", 1));
    // The second write covers replacing a file that already exists.
    ASSERT_TRUE(platform::WriteFileAtomic(Base() + "/" + name, "y", 1));
    EXPECT_EQ(platform::ListDirectory(Base()), std::vector<std::string>{name});
    EXPECT_EQ(platform::ReadTextFile(Base() + "/" + name).value_or(""), "y");
}

}  // namespace
