/*
 * Checks the text, folder and time helpers against literal expected values. The text tests feed
 * edge cases through tables or single calls, and some reuse one output object across calls to show
 * that old contents are replaced. The folder tests share a fixture that gives each test a fresh
 * temporary directory and removes it afterwards, so they can create, link and delete real files.
 * The time test fixes the process time zone before it reads any calendar field.
 */
#include "shell/time_stamp.h"
#include "shell/util.h"

#include "platform/core/fs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

TEST(Util, FormatAndParseThousands) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating it would not give an int constant.
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {-99, "-99"}, {1000, "1,000"}, {1234567, "1,234,567"},
                 {-1234, "-1,234"}, {-123456, "-123,456"}, {-999, "-999"},
                 {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
    for (const Case& c : cases) {
        char buffer[kFormatThousandsSize];
        EXPECT_STREQ(FormatThousands(c.n, buffer), c.text) << c.n;
    }
    EXPECT_EQ(ParseThousands("1,234,567"), 1234567);
    EXPECT_EQ(ParseThousands("12,345,678,901"), 123456789);  // the first nine digits
    EXPECT_EQ(ParseThousands("-12"), -12);                    // short: atoi
    EXPECT_EQ(ParseThousands("-1,234"), 1234);                // the sign goes with the commas
    EXPECT_EQ(ParseThousands(""), 0);
}

TEST(Util, ToLowerMbcsKeepsDoubleByteCharacters) {
    // 0xB0 'A' is one two-byte character: its second byte is not a capital.
    std::string s = "ABC\xb0" "AxYZ\xc7";
    ToLowerMbcs(s);
    // The literal is split after \xb0 because a hex escape takes every hex digit that follows, and
    // 'A' is one. The final 0xC7 is a lead byte with nothing after it and stays as it is.
    EXPECT_EQ(s, "abc\xb0" "Axyz\xc7");
    char c[] = "Q\x81Zz\x81";
    ToLowerMbcs(c);
    EXPECT_STREQ(c, "q\x81Zz\x81");
}

TEST(Util, StringFormatCutsAt4095) {
    std::string out;
    EXPECT_EQ(StringFormat(out, "%s=%d", "a", 5), "a=5");
    std::string longText(5000, 'x');
    StringFormat(out, "%s", longText.c_str());
    EXPECT_EQ(out.size(), 4095u);
}

TEST(Util, SplitWords) {
    // A word counts only once a blank or the line's end closes it. In "ab cd//x" the slashes meet
    // "cd" while it is still open, so it is dropped with the remark, while "cd // ef" keeps it.
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"  ab  cd // ef", {"ab", "cd"}},
        {"ab//x", {}},
        {"ab cd//x", {"ab"}},
        {"one\ttwo\r\n", {"one", "two"}},
        {"", {""}},  // the start state is "in a word": an empty line gives one empty word
        {"   ", {}},
        {"\xb0\xa1 \xb0\x20z", {"\xb0\xa1", "\xb0", "z"}},  // high bytes are word bytes; 0x20 still splits
        {"a/b c", {"a/b", "c"}},
    };
    for (const Case& c : cases) {
        // The stale entry proves that the output vector is emptied first, even for a line without
        // words.
        std::vector<std::string> words{"stale"};
        SplitWords(words, c.line);
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    SplitWords(words, std::string(3000, 'w').c_str());
    // The 1977 characters past the limit are dropped; they do not start a second word.
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].size(), 1023u);

    std::istringstream in("first line here\nsecond\n");
    ReadLineWords(words, in);
    EXPECT_EQ(words, (std::vector<std::string>{"first", "line", "here"}));
    ReadLineWords(words, in);
    EXPECT_EQ(words, std::vector<std::string>{"second"});
}

class UtilFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string rather than a
        // literal.
        std::string t = "/tmp/qv-util-XXXXXX";
        m_dir = mkdtemp(t.data());
    }
    void TearDown() override {
        chmod(m_dir.c_str(), 0700);
        platform::RemoveTree(m_dir);
    }
    std::string m_dir;
};

TEST_F(UtilFolders, MakeDirectoriesAlongABackslashPath) {
    EXPECT_FALSE(MakeDirectories(""));
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/a/b"));
    // Only "c" is new here: folders that already exist on the way are no failure.
    EXPECT_TRUE(MakeDirectories(m_dir + "\\a\\b\\c"));
    EXPECT_TRUE(platform::DirectoryExists(m_dir + "/a/b/c"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/file", "x", 1));
    EXPECT_FALSE(MakeDirectories(m_dir + "\\file\\sub"));  // a file stands in the way
}

TEST_F(UtilFolders, ListAndDeleteTree) {
    ASSERT_TRUE(MakeDirectories(m_dir + "/t/sub/deeper"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/t/one.txt", "1", 1));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/t/two.LUA", "2", 1));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/t/sub/deeper/ro", "3", 1));
    chmod((m_dir + "/t/sub/deeper/ro").c_str(), 0400);

    std::vector<std::string> names;
    // "*.*" also matches "sub", a folder with no dot in its name. The names are sorted before
    // comparing so that the test does not depend on directory order.
    ListFilesToVector(names, m_dir + "\\t", "*.*");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.txt", "sub", "two.LUA"}));
    std::list<std::string> lua;
    // The pattern ignores case, so "*.lua" finds "two.LUA".
    ListFiles(lua, m_dir + "/t/", "*.lua");
    EXPECT_EQ(lua, std::list<std::string>{"two.LUA"});

    // A link to a folder outside is removed, never followed.
    ASSERT_TRUE(MakeDirectories(m_dir + "/outside"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/outside/keep", "k", 1));
    ASSERT_EQ(symlink((m_dir + "/outside").c_str(), (m_dir + "/t/link").c_str()), 0);

    DeleteFolderTree(m_dir + "/t");
    EXPECT_FALSE(platform::PathExists(m_dir + "/t"));
    EXPECT_TRUE(platform::FileExists(m_dir + "/outside/keep"));
}

// A link given as the folder itself is removed; what it points to stays.
TEST_F(UtilFolders, DeleteTreeOfALinkRemovesOnlyTheLink) {
    ASSERT_TRUE(MakeDirectories(m_dir + "/outside/sub"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/outside/keep", "k", 1));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/outside/sub/keep", "k", 1));
    // The second spelling ends in a separator, which POSIX path lookup would resolve to the link's
    // target. The link is made anew each round because the deletion before removed it.
    for (const char* given : {"/link", "\\link\\"}) {
        ASSERT_EQ(symlink((m_dir + "/outside").c_str(), (m_dir + "/link").c_str()), 0);
        DeleteFolderTree(m_dir + given);
        EXPECT_FALSE(platform::IsSymbolicLink(m_dir + "/link")) << given;
        EXPECT_TRUE(platform::FileExists(m_dir + "/outside/keep")) << given;
        EXPECT_TRUE(platform::FileExists(m_dir + "/outside/sub/keep")) << given;
    }
}

TEST(Util, TimeStampInLocalTime) {
    // The fields are in local time, so the zone must be fixed, and tzset makes the C library take
    // it up.
    setenv("TZ", "UTC", 1);
    tzset();
    // 86400 is one day, 3600 * 5 is five hours and 61 is a minute and a second: 2 January 1970,
    // 05:01:01.
    CTimeStamp t(86400 + 3600 * 5 + 61);
    EXPECT_EQ(t.GetYear(), 1970);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 2);
    EXPECT_EQ(t.GetHour(), 5);
    EXPECT_EQ(t.GetMinute(), 1);
    EXPECT_EQ(t.GetSecond(), 1);
    EXPECT_TRUE(t.IsPast());

    CTimeStamp d;
    d.SetDate(2030, 6, 15, 13);
    EXPECT_EQ(d.GetHour(), 13);
    EXPECT_EQ(d.GetMinute(), 0);
    EXPECT_FALSE(d.IsPast());

    // A negative time is held at 0, so its date is the epoch itself, not the last seconds of 1969.
    CTimeStamp negative(-5);
    DateRecord r{};
    negative.GetDateRecord(r);
    EXPECT_EQ(r.year, 1970);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(negative.Value(), 0);
    unsetenv("TZ");
    tzset();
}

} // namespace
