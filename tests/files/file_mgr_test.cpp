// CFileMgr choosing between archives and loose files.
#include <gtest/gtest.h>

#include <string>

#include "archive/pak_writer.h"
#include "files/data_path.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "pak_fixture.h"
#include "temp_dir.h"

namespace {

using archive::PakWriter;

std::string AsText(const FileBlock& b, uint32_t size) {
    return b ? std::string(reinterpret_cast<const char*>(b.get()), size) : std::string("<none>");
}

class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        m_mgr.SetBaseFolder(m_dir.Path());
    }
    // An archive holding each (name, text) pair, written below the folder.
    void MakePak(const std::string& file, std::initializer_list<std::pair<const char*, const char*>> entries,
                 uint32_t version = 0x200, uint8_t flags = 1) {
        PakWriter w(version);
        for (auto& [name, text] : entries) w.Add(name, text, flags);
        // A failed ASSERT leaves just this helper, not the test that called it; the test then
        // stops at its own AddPak check.
        ASSERT_TRUE(w.WriteFile(m_dir / file));
    }
    // Takes names without the leading folder, since MakeDataPath adds it: "a.txt" asks for
    // "data\\a.txt". Exists and GetData are called with the full name instead.
    std::string Get(const char* path, bool looseOnly = false) {
        uint32_t size = 0;
        FileBlock b = m_mgr.GetData(MakeDataPath(path), &size, looseOnly);
        return AsText(b, size);
    }
    // Declared before the manager, so the folder is still there while the manager and its archives
    // are destroyed.
    TempDir m_dir;
    CFileMgr m_mgr;
};

TEST_F(FileMgrTest, LastAddedArchiveWinsAndLooseFirstSwitch) {
    MakePak("data.lmf", {{"data\\a.txt", "from data"}, {"data\\only.txt", "data only"}});
    // The same entry in upper case and in an older archive version: it must still hide the one in
    // data.lmf.
    MakePak("Event.LMF", {{"data\\A.TXT", "from event"}}, 0x101);
    ASSERT_TRUE(m_mgr.AddPak("data.lmf"));
    ASSERT_TRUE(m_mgr.AddPak("event.lmf")); // found ignoring case
    ASSERT_TRUE(m_dir.Write("data/a.txt", "loose"));
    ASSERT_TRUE(m_dir.Write("data/loose.txt", "loose only"));

    EXPECT_EQ(Get("a.txt"), "from event");
    EXPECT_EQ(Get("only.txt"), "data only");
    EXPECT_EQ(Get("loose.txt"), "loose only"); // falls through to the folder
    EXPECT_EQ(Get("a.txt", true), "loose");    // loose only never asks the archives
    // This name exists in an archive alone, so a loose-only request finds nothing.
    EXPECT_EQ(Get("only.txt", true), "<none>");

    // The switch changes the order, not the set of places: a.txt now comes from the folder, and
    // only.txt, which has no loose copy, still comes from the archive.
    m_mgr.m_looseFirst = true;
    EXPECT_EQ(Get("a.txt"), "loose");
    EXPECT_EQ(Get("only.txt"), "data only");

    EXPECT_TRUE(m_mgr.Exists("data\\ONLY.txt", false));
    EXPECT_FALSE(m_mgr.Exists("data\\only.txt", true));
    EXPECT_TRUE(m_mgr.Exists("data\\loose.txt", true));
    EXPECT_FALSE(m_mgr.Exists("data\\none.txt", false));
}

TEST_F(FileMgrTest, MissingOrBrokenArchiveStaysEmpty) {
    EXPECT_FALSE(m_mgr.AddPak("nothing.lmf"));
    ASSERT_TRUE(m_dir.Write("junk.lmf", "not an archive at all, just text of some length"));
    EXPECT_FALSE(m_mgr.AddPak("junk.lmf"));
    // Archives that could not be opened are counted too, and the lookup below has to pass over
    // both of them to reach the folder.
    EXPECT_EQ(m_mgr.GetPakCount(), 2u);
    ASSERT_TRUE(m_dir.Write("data/x.txt", "loose"));
    EXPECT_EQ(Get("x.txt"), "loose");
}

TEST_F(FileMgrTest, EntryThatFailsFallsBackToNextArchiveThenLooseFile) {
    MakePak("good.lmf", {{"data\\x.txt", "good"}});
    // The front archive holds an entry whose stream is not zlib.
    PakWriter bad;
    // In a zlib stream the low four bits of the first byte give the method, and it must be 8. 0x77
    // gives 7, so the entry is found by name but fails when it is unpacked.
    bad.AddRaw("data\\x.txt", std::vector<uint8_t>(16, 0x77), 16, 4, 1);
    bad.AddRaw("data\\y.txt", std::vector<uint8_t>(16, 0x77), 16, 4, 1);
    ASSERT_TRUE(bad.WriteFile(m_dir / "bad.lmf"));
    ASSERT_TRUE(m_mgr.AddPak("good.lmf"));
    // Added last, so it is asked first; in the other order x.txt would come from good.lmf without
    // touching the broken entry.
    ASSERT_TRUE(m_mgr.AddPak("bad.lmf"));
    ASSERT_TRUE(m_dir.Write("data/y.txt", "loose y"));
    EXPECT_EQ(Get("x.txt"), "good");
    // good.lmf has no y.txt, so the search runs through both archives and ends at the loose file.
    EXPECT_EQ(Get("y.txt"), "loose y");
}

TEST_F(FileMgrTest, MaxEntrySizeRefusesLargeEntries) {
    MakePak("data.lmf", {{"data\\big.txt", "0123456789012345678901234567890123456789"}});
    ASSERT_TRUE(m_mgr.AddPak("data.lmf"));
    // The text is 40 bytes long: 16 refuses it, and a limit of exactly 40 lets it through. The
    // limit is set after AddPak and still counts for the next request.
    m_mgr.SetMaxEntrySize(16);
    EXPECT_EQ(Get("big.txt"), "<none>");
    m_mgr.SetMaxEntrySize(40);
    EXPECT_EQ(Get("big.txt"), "0123456789012345678901234567890123456789");
}

TEST_F(FileMgrTest, BlocksEndInEightZeroBytes) {
    // The archive entry uses flags 0 here, and the second file is loose, so two ways of filling a
    // block are covered.
    MakePak("data.lmf", {{"data\\t.txt", "abc"}}, 0x200, 0);
    ASSERT_TRUE(m_mgr.AddPak("data.lmf"));
    ASSERT_TRUE(m_dir.Write("data/l.txt", "xyz"));
    for (const char* name : {"data\\t.txt", "data\\l.txt"}) {
        uint32_t size = 0;
        FileBlock b = m_mgr.GetData(name, &size, false);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(size, 3u);
        // The size stays 3 and does not count the zeros, which are bytes 3 to 10 of the block.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(b[3 + i], 0) << name;
    }
}

// CFile goes through the program's one file manager.
TEST(FileThroughArchives, OpenReadsArchiveEntriesUnlessLooseOnly) {
    TempDir dir;
    CFileMgr& mgr = GetFileMgr();
    // The manager is shared by the whole program, so archives from an earlier test could otherwise
    // answer.
    mgr.Clear();
    mgr.SetBaseFolder(dir.Path());
    PakWriter w(0x103);
    w.Add("data\\texture\\\xC0\xAF\xC0\xFA.bmp", "packed", 1);
    ASSERT_TRUE(w.WriteFile(dir / "data.lmf"));
    ASSERT_TRUE(mgr.AddPak("data.lmf"));
    {
        CFile f;
        // ASCII letters match in either case, while the bytes from 0x80 up are the same in both
        // names.
        ASSERT_TRUE(f.Open("TEXTURE\\\xC0\xAF\xC0\xFA.BMP"));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.GetData()), f.GetSize()), "packed");
        // The last argument asks for loose files only, and this name exists just in the archive.
        EXPECT_FALSE(f.Open("texture\\\xC0\xAF\xC0\xFA.bmp", CFile::kRead, true, true));
        EXPECT_TRUE(FileExists("texture\\\xC0\xAF\xC0\xFA.bmp"));
        EXPECT_FALSE(FileExists("texture\\\xC0\xAF\xC0\xFA.bmp", true));
    }
    // The temporary folder goes away at the end of the test, so the shared manager must not keep
    // its archive or its path.
    mgr.Clear();
    mgr.SetBaseFolder("");
}

} // namespace
