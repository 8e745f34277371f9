// The qv-archive command line: pack, list and extract round trips, and
// extraction that never writes outside its target folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "temp_dir.h"

namespace {

// Runs the tool; returns its exit code and keeps its standard output.
int RunTool(const std::string& args, std::string* out = nullptr) {
    const std::string cmd = std::string(QV_ARCHIVE_TOOL) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    const int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Q(const std::string& s) { return "'" + s + "'"; }

std::string ReadText(const std::string& path) {
    auto t = platform::ReadTextFile(path);
    return t ? *t : "<missing>";
}

TEST(ArchiveTool, PackListExtractEveryVersionAndKind) {
    TempDir dir;
    const std::string korean = "\xec\x9c\xa0\xec\xa0\x80"; // 유저 in UTF-8
    ASSERT_TRUE(dir.Write("src/Sprite/Hero.SPR", std::string(3000, 'h')));
    ASSERT_TRUE(dir.Write("src/" + korean + "/win.bmp", "bitmap"));
    ASSERT_TRUE(dir.Write("src/map.gnd", "ground"));
    ASSERT_TRUE(dir.Write("src/empty.txt", ""));
    const char* variants[] = {
        "--version 0x200",
        "--version 0x200 --store",
        "--version 0x2FF --scramble full",
        "--version 0x200 --scramble head --store",
        "--version 0x100",
        "--version 0x101 --store",
        "--version 0x103",
    };
    int k = 0;
    for (const char* v : variants) {
        const std::string lmf = dir / ("a" + std::to_string(k) + ".lmf");
        const std::string out = dir / ("out" + std::to_string(k++));
        ASSERT_EQ(RunTool("pack " + Q(dir / "src") + " " + Q(lmf) + " --prefix 'data\\' " + v), 0) << v;
        std::string listing;
        ASSERT_EQ(RunTool("list " + Q(lmf), &listing), 0) << v;
        // The reader keeps names lower-cased (A to Z), as it looks them up.
        EXPECT_NE(listing.find("data\\sprite\\hero.spr"), std::string::npos) << v << listing;
        EXPECT_NE(listing.find("data\\" + korean + "\\win.bmp"), std::string::npos) << v << listing;

        ASSERT_EQ(RunTool("extract " + Q(lmf) + " " + Q(out)), 0) << v;
        EXPECT_TRUE(ReadText(out + "/data/sprite/hero.spr") == std::string(3000, 'h')) << v;
        EXPECT_EQ(ReadText(out + "/data/" + korean + "/win.bmp"), "bitmap") << v;
        EXPECT_EQ(ReadText(out + "/data/map.gnd"), "ground") << v;
        EXPECT_EQ(ReadText(out + "/data/empty.txt"), "") << v;

        // The client reads the packed names in CP949 bytes.
        CFileMgr mgr;
        ASSERT_TRUE(mgr.AddPak(lmf)) << v;
        uint32_t size = 0;
        FileBlock b = mgr.ReadFromPak("data\\\xc0\xaf\xc0\xfa\\WIN.bmp", &size);
        ASSERT_TRUE(b) << v;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b.get()), size), "bitmap");
    }
    // One entry by name, any case.
    const std::string one = dir / "one";
    ASSERT_EQ(RunTool("extract " + Q(dir / "a0.lmf") + " " + Q(one) + " 'DATA\\MAP.GND'"), 0);
    EXPECT_EQ(ReadText(one + "/data/map.gnd"), "ground");
    EXPECT_FALSE(platform::PathExists(one + "/data/empty.txt"));
    EXPECT_NE(RunTool("extract " + Q(dir / "a0.lmf") + " " + Q(one) + " 'data\\none'"), 0);
    EXPECT_NE(RunTool("list " + Q(dir / "src/map.gnd")), 0);
    EXPECT_NE(RunTool("pack " + Q(dir / "src") + " " + Q(dir / "x.lmf") + " --version 0x300"), 0);
    EXPECT_NE(RunTool("bogus"), 0);
}

TEST(ArchiveTool, ExtractionStaysInsideItsTarget) {
    TempDir dir;
    archive::PakWriter w(0x200);
    for (const char* evil : {"data\\..\\..\\evil1.txt", "..\\evil2.txt", "\\evil3.txt", "/evil4.txt",
                             "c:\\evil5.txt", "data/../../evil6.txt"})
        w.Add(evil, "evil", 1);
    w.Add("data\\good.txt", "good", 1);
    w.Add("link\\inside.txt", "through a link", 0);
    ASSERT_TRUE(w.WriteFile(dir / "evil.lmf"));
    const std::string target = dir / "t/u";
    ASSERT_TRUE(platform::CreateDirectories(target));
    ASSERT_TRUE(platform::CreateDirectories(dir / "elsewhere"));
    std::filesystem::create_directory_symlink(dir / "elsewhere", target + "/link");

    EXPECT_NE(RunTool("extract " + Q(dir / "evil.lmf") + " " + Q(target)), 0); // some refused
    EXPECT_EQ(ReadText(target + "/data/good.txt"), "good");
    for (const char* n : {"evil1.txt", "evil2.txt", "evil3.txt", "evil4.txt", "evil5.txt", "evil6.txt"}) {
        EXPECT_FALSE(platform::PathExists(dir / n)) << n;
        EXPECT_FALSE(platform::PathExists(dir / ("t/" + std::string(n)))) << n;
        EXPECT_FALSE(platform::PathExists("/" + std::string(n))) << n;
    }
    EXPECT_TRUE(platform::ListDirectory(dir / "elsewhere").empty());
}

} // namespace
