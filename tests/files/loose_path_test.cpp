// Windows-style names to host paths: case, code page, "..", absolute paths.
#include <gtest/gtest.h>

#include "files/loose_path.h"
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

} // namespace
