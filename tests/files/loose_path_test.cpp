// Windows-style names to host paths: case, code page, "..", absolute paths.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "files/loose_path.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"
#include "temp_dir.h"

namespace {

using files::LooseScope;

TEST(LoosePath, ResolvesAgainstWhatIsOnDisk) {
    TempDir dir;
    ASSERT_TRUE(dir.Write("Data/Texture/\xec\x9c\xa0\xec\xa0\x80/Win.BMP", "x"));
    ASSERT_TRUE(dir.Write("Data/exact.txt", "x"));
    ASSERT_TRUE(dir.Write("Data/EXACT.txt", "x"));
    const std::string& b = dir.Path();
    const struct {
        const char* name;
        LooseScope scope;
        std::string expect; // empty: refused
    } cases[] = {
        {"data\\texture\\\xc0\xaf\xc0\xfa\\win.bmp", LooseScope::InsideBase, b + "/Data/Texture/\xec\x9c\xa0\xec\xa0\x80/Win.BMP"},
        {"DATA/TEXTURE//.\\\xc0\xaf\xc0\xfa\\WIN.bmp", LooseScope::InsideBase, b + "/Data/Texture/\xec\x9c\xa0\xec\xa0\x80/Win.BMP"},
        {"data\\EXACT.txt", LooseScope::InsideBase, b + "/Data/EXACT.txt"},     // exact name first
        {"data\\Exact.TXT", LooseScope::InsideBase, b + "/Data/EXACT.txt"},     // else the first in byte order
        {"data\\new\\File.txt", LooseScope::InsideBase, b + "/Data/new/File.txt"}, // missing parts kept as written
        {"data\\..\\data\\exact.txt", LooseScope::InsideBase, b + "/Data/exact.txt"},
        {"data\\..\\..\\x", LooseScope::InsideBase, ""},
        {"..\\x", LooseScope::InsideBase, ""},
        {"\\x", LooseScope::InsideBase, ""},
        {"c:\\x", LooseScope::InsideBase, ""},
        {"c:\\x", LooseScope::ProgramPath, ""},
        {"..\\licence.txt", LooseScope::ProgramPath, b + "/../licence.txt"},
        {"/tmp", LooseScope::ProgramPath, "/tmp"},
        {"/../tmp", LooseScope::ProgramPath, "/tmp"},
        {"", LooseScope::ProgramPath, ""},
        {"data\\..", LooseScope::InsideBase, ""}, // names no file
    };
    for (const auto& c : cases) {
        auto got = files::ResolveLoosePath(b, c.name, c.scope);
        EXPECT_EQ(got.value_or(""), c.expect) << c.name;
    }
}

TEST(LoosePath, Cp949Conversion) {
    EXPECT_EQ(files::Cp949ToUtf8("plain\\ascii"), "plain\\ascii");
    EXPECT_EQ(files::Cp949ToUtf8("\xc7\xd1\xb1\xdb"), "\xed\x95\x9c\xea\xb8\x80"); // 한글
    // A trail byte in the A-Z range stays part of its character.
    EXPECT_EQ(files::Cp949ToUtf8("\x81\x41"), "\xea\xb0\x82");
    // Not CP949: kept byte for byte.
    EXPECT_EQ(files::Cp949ToUtf8("\xff\xff"), "\xff\xff");
    EXPECT_TRUE(files::EqualsIgnoreAsciiCase("Data\xea\xb0\x82", "dATA\xea\xb0\x82"));
    EXPECT_FALSE(files::EqualsIgnoreAsciiCase("\xea\xb0\x82", "\xea\xb0\xa2"));
}

// A folder whose entries last changed long enough ago to trust its stamp.
void Settle(const std::string& folder) {
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), past, 0), 0) << folder;
}

// A folder is read once for any number of lookups of names it lacks, and
// read again once its entries change: a file the client writes there is
// found at the next lookup, under any case.
TEST(LoosePath, AFolderIsReadOnceWhileItsEntriesStay) {
    TempDir dir;
    ASSERT_TRUE(dir.Write("Data/Known.txt", "x"));
    Settle(dir / "Data");
    Settle(dir.Path());
    const std::string& b = dir.Path();
    const size_t first = files::LooseFolderReads();
    EXPECT_EQ(files::ResolveLoosePath(b, "data\\known.TXT", LooseScope::InsideBase).value_or(""), b + "/Data/Known.txt");
    EXPECT_EQ(files::LooseFolderReads() - first, 2u) << "the base folder and Data";
    const size_t before = files::LooseFolderReads();
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(files::ResolveLoosePath(b, "data\\missing.bmp", LooseScope::InsideBase).value_or(""),
                  b + "/Data/missing.bmp");
        EXPECT_EQ(files::ResolveLoosePath(b, "DATA\\KNOWN.txt", LooseScope::InsideBase).value_or(""), b + "/Data/Known.txt");
    }
    EXPECT_EQ(files::LooseFolderReads() - before, 0u) << "both folders were read already";

    ASSERT_TRUE(platform::WriteFileAtomic(dir / "Data/Written.LUA", "x", 1));
    EXPECT_EQ(files::ResolveLoosePath(b, "data\\written.lua", LooseScope::InsideBase).value_or(""),
              b + "/Data/Written.LUA");
    ASSERT_TRUE(platform::RemoveFile(dir / "Data/Written.LUA"));
    EXPECT_EQ(files::ResolveLoosePath(b, "data\\written.lua", LooseScope::InsideBase).value_or(""),
              b + "/Data/written.lua");
}

// The saved options' folder keeps one spelling: an older client's
// "savedata" becomes "SaveData" with its files, and when both are there the
// files only the other holds move over; a link is never taken for it.
TEST(LoosePath, TheSavedOptionsFolderIsTakenOverUnderItsName) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> before;  // file, content
        std::vector<std::pair<std::string, std::string>> after;
        std::vector<std::string> gone;
    } cases[] = {
        {"none yet", {}, {}, {"savedata"}},
        {"the older spelling", {{"savedata/OptionInfo.lua", "old"}}, {{"SaveData/OptionInfo.lua", "old"}}, {"savedata"}},
        {"both", {{"savedata/UserKeys.lua", "keys"}, {"savedata/OptionInfo.lua", "old"}, {"SaveData/OptionInfo.lua", "new"}},
         {{"SaveData/UserKeys.lua", "keys"}, {"SaveData/OptionInfo.lua", "new"}, {"savedata/OptionInfo.lua", "old"}},
         {}},
        {"already so", {{"SaveData/OptionInfo.lua", "new"}}, {{"SaveData/OptionInfo.lua", "new"}}, {"savedata"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const auto& [file, content] : c.before) ASSERT_TRUE(dir.Write(file, content));
        const std::string was = platform::CurrentDirectory();
        ASSERT_TRUE(platform::SetCurrentDirectory(dir.Path()));
        EXPECT_TRUE(files::AdoptFolderSpelling("SaveData"));
        platform::SetCurrentDirectory(was);
        EXPECT_TRUE(platform::DirectoryExists(dir / "SaveData"));
        struct stat st{};
        ASSERT_EQ(::lstat((dir / "SaveData").c_str(), &st), 0);
        if (c.before.empty()) EXPECT_EQ(st.st_mode & 0777, 0700u) << "made private";
        for (const auto& [file, content] : c.after) EXPECT_EQ(platform::ReadTextFile(dir / file).value_or("<none>"), content) << file;
        for (const std::string& gone : c.gone) EXPECT_FALSE(platform::PathExists(dir / gone)) << gone;
    }

    // A link of the other spelling is not followed: the folder is made beside it.
    TempDir dir, elsewhere;
    ASSERT_TRUE(elsewhere.Write("OptionInfo.lua", "theirs"));
    ASSERT_EQ(::symlink(elsewhere.Path().c_str(), (dir / "savedata").c_str()), 0);
    const std::string was = platform::CurrentDirectory();
    ASSERT_TRUE(platform::SetCurrentDirectory(dir.Path()));
    EXPECT_TRUE(files::AdoptFolderSpelling("SaveData"));
    platform::SetCurrentDirectory(was);
    EXPECT_TRUE(platform::IsSymbolicLink(dir / "savedata"));
    EXPECT_FALSE(platform::PathExists(dir / "SaveData/OptionInfo.lua"));
    EXPECT_EQ(platform::ReadTextFile(elsewhere / "OptionInfo.lua").value_or(""), "theirs");
}

} // namespace
