// CFile and the loose-file side of CFileMgr.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "files/data_path.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "temp_dir.h"

namespace {

// Exercises CFile on files in a temporary folder: how names turn into paths, what may be opened,
// how the position moves, and what write mode does. CFile finds its files through the shared
// manager from GetFileMgr, so the fixture points that at the folder before a test and empties it
// afterwards. ReadAll takes the whole content from GetData and GetSize and so does not depend on
// the current position. The link and outside-folder tests place real files beyond the allowed
// place, so that a wrong path would have something to find.
std::string ReadAll(CFile& f) {
    return std::string(reinterpret_cast<const char*>(f.GetData()), f.GetSize());
}

class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().m_looseFirst = false;
        GetFileMgr().SetBaseFolder(m_dir.Path());
    }
    // Leaves the shared manager without a folder that is about to be deleted.
    void TearDown() override {
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    TempDir m_dir;
};

TEST(MakeDataPath, Cases) {
    // The function works on the text alone: a drive path stays as it is, a run of slashes becomes
    // one, and ".." is kept, so keeping a name inside the base folder is left to other code.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"sprite\\a.spr", "data\\sprite\\a.spr"},
        {"C:\\x\\y.txt", "C:\\x\\y.txt"},
        {"a//b", "data\\a/b"},
        {"a///b", "data\\a/b"},
        {"..\\ftwrk.lex", "data\\..\\ftwrk.lex"},
        {":x", "\\:x"}, // one character before the first ":"
    };
    for (const Case& c : cases) EXPECT_EQ(MakeDataPath(c.in), c.out) << c.in;
}

TEST(IsSafeDataName, RefusesNamesThatLeaveTheDataFolder) {
    // A ".." between separators of either kind is refused even where the path would end up inside,
    // as in "a/../b"; so are a leading separator, a drive letter and the empty name.
    for (const char* bad : {"..\\x.spr", "a\\..\\..\\x", "a/../b", "\\abs.bmp", "/etc/passwd",
                            "C:\\win.ini", "d:x.bmp", ""})
        EXPECT_FALSE(IsSafeDataName(bad)) << bad;
    // Dots are fine when the part is not exactly "..", as in "a..b.spr" or "...".
    for (const char* good : {"sprite\\a.spr", "a..b.spr", "...\\x", "\xc0\xaf\xc0\xfa\\a.bmp"})
        EXPECT_TRUE(IsSafeDataName(good)) << good;
}

TEST_F(FileLayerTest, ReadsLooseFileIgnoringAsciiCaseAndCp949Names) {
    // 유저인터페이스 in UTF-8 on disk, requested in CP949 bytes.
    ASSERT_TRUE(m_dir.Write("data/\xec\x9c\xa0\xec\xa0\x80\xec\x9d\xb8\xed\x84\xb0\xed\x8e\x98"
                            "\xec\x9d\xb4\xec\x8a\xa4/Basic.BMP",
                            "hello"));
    CFile f;
    ASSERT_TRUE(f.Open("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic.bmp"));
    EXPECT_EQ(f.GetSize(), 5u);
    EXPECT_EQ(ReadAll(f), "hello");
    // The name is the one asked for with the data folder in front, in CP949 and with the caller's
    // case, not the spelling on disk.
    EXPECT_EQ(f.GetName(), "data\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic.bmp");
    EXPECT_TRUE(FileExists("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\BASIC.bmp"));
    EXPECT_FALSE(FileExists("missing.bmp"));
}

TEST_F(FileLayerTest, DataNamesCannotClimbOutOfTheBaseFolder) {
    ASSERT_TRUE(m_dir.Write("inside/data/a.txt", "in"));
    ASSERT_TRUE(m_dir.Write("secret.txt", "no"));
    // The base lies one level down, so that secret.txt is a real file just above it.
    GetFileMgr().SetBaseFolder(m_dir / "inside");
    CFile f;
    EXPECT_TRUE(f.Open("a.txt"));
    // Becomes "data\\..\\data\\a.txt", which ends inside the base folder. Open judges where the
    // path ends and is thus less strict than IsSafeDataName.
    EXPECT_TRUE(f.Open("..\\data\\a.txt")); // stays inside
    EXPECT_FALSE(f.Open("..\\..\\secret.txt"));
    EXPECT_FALSE(f.Open("/etc/hostname"));
    EXPECT_FALSE(FileExists("..\\..\\secret.txt"));
    // The program's own paths may name the folder above (the licence text).
    EXPECT_TRUE(f.Open("..\\secret.txt", CFile::kRead, false));
    EXPECT_EQ(ReadAll(f), "no");
}

TEST_F(FileLayerTest, ReadAndSeekBounds) {
    ASSERT_TRUE(m_dir.Write("data/big.bin", std::string(4000, 'x')));
    CFile f;
    ASSERT_TRUE(f.Open("big.bin"));
    char buf[8];
    // 4000 - 1024 = 2976.
    EXPECT_TRUE(f.Seek(-1024, CFile::kEnd));
    EXPECT_EQ(f.GetPosition(), 2976u);
    // A seek past the end reports false but still moves, to the end of the file.
    EXPECT_FALSE(f.Seek(10, CFile::kEnd));
    EXPECT_EQ(f.GetPosition(), 4000u);
    EXPECT_TRUE(f.Seek(3996, CFile::kBegin));
    EXPECT_TRUE(f.Read(buf, 4)); // exactly the bytes left
    EXPECT_TRUE(f.Seek(3996, CFile::kBegin));
    EXPECT_FALSE(f.Read(buf, 5)); // one more fails and does not move
    EXPECT_EQ(f.GetPosition(), 3996u);
    EXPECT_FALSE(f.Seek(-4001, CFile::kCurrent)); // before the start wraps and clamps
    EXPECT_EQ(f.GetPosition(), 4000u);
    EXPECT_TRUE(f.Seek(0, 7)); // unknown origin keeps the position
    EXPECT_EQ(f.GetPosition(), 4000u);
}

// The handler is a plain function without context, so the text it gets is passed on through a
// global.
std::string g_lastError;
void CatchError(const std::string& text) { g_lastError = text; }

TEST_F(FileLayerTest, WriteModeCreatesAndReportsFailure) {
    ASSERT_TRUE(platform::CreateDirectory(m_dir / "SaveData"));
    {
        // The block ends the writing CFile before the file is opened again for reading.
        CFile f;
        // The folder is found although its case differs. The path has no data folder added, which
        // the read below confirms by passing false as its third argument.
        ASSERT_TRUE(f.Open("savedata\\OptionInfo.lua", CFile::kWrite));
        EXPECT_EQ(f.GetSize(), 0u);
        EXPECT_TRUE(f.Write("abc", 3));
        char c;
        EXPECT_FALSE(f.Read(&c, 1)); // at the end
    }
    CFile r;
    ASSERT_TRUE(r.Open("SaveData\\OptionInfo.lua", CFile::kRead, false, true));
    EXPECT_EQ(ReadAll(r), "abc");

    FileErrorHandler old = SetFileErrorHandler(&CatchError);
    CFile bad;
    // The parent folder does not exist, so nothing can be created, and the handler gets the name
    // just as the caller wrote it.
    EXPECT_FALSE(bad.Open("nofolder\\x.txt", 0x1001));
    EXPECT_EQ(g_lastError, "nofolder\\x.txt");
    SetFileErrorHandler(old);
    EXPECT_FALSE(bad.Open("x.txt", 2)); // neither read nor write
    // No open has succeeded on this object, so even a read of zero bytes fails; the pointer is
    // merely a valid address.
    EXPECT_FALSE(bad.Read(&g_lastError, 0));
}

// Write mode never goes through a link: neither one at the name (dangling or
// to a file elsewhere) nor one standing for the folder.
TEST_F(FileLayerTest, WriteModeNeverGoesThroughALink) {
    const std::string outside = m_dir / "outside";
    ASSERT_TRUE(m_dir.Write("outside/victim", "keep"));
    ASSERT_TRUE(platform::CreateDirectory(m_dir / "SaveData"));
    ASSERT_EQ(::symlink((outside + "/victim").c_str(), (m_dir / "SaveData/a.lua").c_str()), 0);
    // The target does not exist yet: opening through this link would create it, which the
    // directory listing below would show.
    ASSERT_EQ(::symlink((outside + "/made").c_str(), (m_dir / "SaveData/b.lua").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (m_dir / "Linked").c_str()), 0);
    FileErrorHandler old = SetFileErrorHandler(&CatchError);
    for (const char* name : {"SaveData\\a.lua", "SaveData\\b.lua", "Linked\\victim"}) {
        CFile f;
        EXPECT_FALSE(f.Open(name, CFile::kWrite)) << name;
    }
    SetFileErrorHandler(old);
    // One entry means that "made" was not created, and the content check after it that "victim"
    // was not truncated.
    EXPECT_EQ(platform::ListDirectory(outside), std::vector<std::string>{"victim"});
    EXPECT_EQ(platform::ReadTextFile(outside + "/victim").value_or(""), "keep");
}

} // namespace
