// The qv-archive command line: pack, list and extract round trips, and
// extraction that never writes outside its target folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "temp_dir.h"

namespace {

// Runs the tool; returns its exit code and keeps its standard output (and,
// when `err` is given, its standard error). `env` goes before the command.
int RunTool(const std::string& args, std::string* out = nullptr, std::string* err = nullptr,
            const std::string& env = "") {
    // The process id keeps test processes running side by side apart, and the counter keeps
    // successive calls within one process apart, so no run reads another's error file.
    static int calls = 0;
    const std::string errFile = testing::TempDir() + "qv-archive-err-" + std::to_string(getpid()) +
                                "-" + std::to_string(calls++);
    // popen hands the whole line to a shell. An assignment in `env` therefore applies to this one
    // command only, and standard error goes to a file because the pipe carries standard output
    // alone.
    const std::string cmd = env + " " + std::string(QV_ARCHIVE_TOOL) + " " + args + " 2>" + errFile;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    // The loop above has drained the pipe to its end first; closing it earlier could cut the tool
    // off while it is still writing.
    const int status = pclose(p);
    if (out) *out = text;
    if (err) {
        auto t = platform::ReadTextFile(errFile);
        *err = t ? *t : "";
    }
    std::remove(errFile.c_str());
    // WEXITSTATUS has a meaning only after a normal exit. A tool killed by a signal yields -1, so
    // it can't pass for the exit codes 0 or 1 that the tests ask for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Inside single quotes the shell leaves backslashes, spaces and newlines alone, which the archive
// names depend on. The text itself must hold no single quote.
std::string Q(const std::string& s) { return "'" + s + "'"; }

// The marker tells a file that is absent from one that is empty, so comparing with "" also proves
// that the empty file was written.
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
    // The position in this list numbers the archives: a0.lmf is the plain 0x200 one and a5.lmf the
    // stored 0x101 one, and both are used again after the loop. Reordering the list changes what
    // those later checks cover.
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
        // The increment sits in the second name, so archive and output folder share a number:
        // a0.lmf goes with out0.
        const std::string out = dir / ("out" + std::to_string(k++));
        // The quoted prefix reaches the tool with a single backslash, so src/map.gnd is packed as
        // data\map.gnd and comes out as data/map.gnd below the output folder.
        ASSERT_EQ(RunTool("pack " + Q(dir / "src") + " " + Q(lmf) + " --prefix 'data\\' " + v), 0) << v;
        std::string listing;
        ASSERT_EQ(RunTool("list " + Q(lmf), &listing), 0) << v;
        // The reader keeps names lower-cased (A to Z), as it looks them up.
        EXPECT_NE(listing.find("data\\sprite\\hero.spr"), std::string::npos) << v << listing;
        EXPECT_NE(listing.find("data\\" + korean + "\\win.bmp"), std::string::npos) << v << listing;

        ASSERT_EQ(RunTool("extract " + Q(lmf) + " " + Q(out)), 0) << v;
        // Comparing inside EXPECT_TRUE keeps a failure from printing 3000 characters twice.
        EXPECT_TRUE(ReadText(out + "/data/sprite/hero.spr") == std::string(3000, 'h')) << v;
        EXPECT_EQ(ReadText(out + "/data/" + korean + "/win.bmp"), "bitmap") << v;
        EXPECT_EQ(ReadText(out + "/data/map.gnd"), "ground") << v;
        EXPECT_EQ(ReadText(out + "/data/empty.txt"), "") << v;

        // The client reads the packed names in CP949 bytes.
        CFileMgr mgr;
        ASSERT_TRUE(mgr.AddPak(lmf)) << v;
        uint32_t size = 0;
        // The four bytes c0 af c0 fa are the same two characters that `korean` spells in UTF-8.
        // The mixed case of WIN.bmp shows that the lookup ignores it.
        FileBlock b = mgr.ReadFromPak("data\\\xc0\xaf\xc0\xfa\\WIN.bmp", &size);
        ASSERT_TRUE(b) << v;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b.get()), size), "bitmap");
    }
    // One entry by name, any case; names as list prints them (UTF-8) or as
    // their CP949 bytes.
    const std::string one = dir / "one";
    ASSERT_EQ(RunTool("extract " + Q(dir / "a0.lmf") + " " + Q(one) + " 'DATA\\MAP.GND'"), 0);
    EXPECT_EQ(ReadText(one + "/data/map.gnd"), "ground");
    for (const std::string& name : {"data\\" + korean + "\\WIN.BMP", std::string("data\\\xc0\xaf\xc0\xfa\\win.bmp")}) {
        // Both names stand for one entry. Without the removal, the file from the first pass would
        // satisfy the check of the second even if nothing had been extracted.
        std::filesystem::remove_all(one + "/data/" + korean);
        ASSERT_EQ(RunTool("extract " + Q(dir / "a5.lmf") + " " + Q(one) + " " + Q(name)), 0) << name;
        EXPECT_EQ(ReadText(one + "/data/" + korean + "/win.bmp"), "bitmap") << name;
    }
    // The archives hold this entry too, but it was not asked for: naming an entry must extract
    // that one alone.
    EXPECT_FALSE(platform::PathExists(one + "/data/empty.txt"));
    // Each failure has its own cause: an entry that isn't there, a file that is no archive, a
    // version that can't be written and an unknown command.
    EXPECT_NE(RunTool("extract " + Q(dir / "a0.lmf") + " " + Q(one) + " 'data\\none'"), 0);
    EXPECT_NE(RunTool("list " + Q(dir / "src/map.gnd")), 0);
    EXPECT_NE(RunTool("pack " + Q(dir / "src") + " " + Q(dir / "x.lmf") + " --version 0x300"), 0);
    EXPECT_NE(RunTool("bogus"), 0);

    // A folder of one empty file: every entry scrambled and empty.
    ASSERT_TRUE(dir.Write("lone/empty.txt", ""));
    for (const char* v : {"--version 0x101 --store", "--version 0x200 --store --scramble full"}) {
        // Without --prefix the entry has no folder, so it lands directly in lone-out.
        ASSERT_EQ(RunTool("pack " + Q(dir / "lone") + " " + Q(dir / "lone.lmf") + " " + v), 0) << v;
        ASSERT_EQ(RunTool("extract " + Q(dir / "lone.lmf") + " " + Q(dir / "lone-out")), 0) << v;
        EXPECT_EQ(ReadText(dir / "lone-out/empty.txt"), "") << v;
    }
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
    // The target lies two levels deep so that escapes land where the test can look. From t/u,
    // data\..\..\evil1.txt would end up as t/evil1.txt, and so would ..\evil2.txt as t/evil2.txt.
    const std::string target = dir / "t/u";
    ASSERT_TRUE(platform::CreateDirectories(target));
    ASSERT_TRUE(platform::CreateDirectories(dir / "elsewhere"));
    // The entry link\inside.txt has a harmless name, but a writer that followed this link would
    // put the file in elsewhere, outside the target.
    std::filesystem::create_directory_symlink(dir / "elsewhere", target + "/link");

    // A refused entry makes the exit code non-zero but doesn't stop the run: good.txt comes after
    // the refused names and must still appear.
    EXPECT_NE(RunTool("extract " + Q(dir / "evil.lmf") + " " + Q(target)), 0); // some refused
    EXPECT_EQ(ReadText(target + "/data/good.txt"), "good");
    for (const char* n : {"evil1.txt", "evil2.txt", "evil3.txt", "evil4.txt", "evil5.txt", "evil6.txt"}) {
        EXPECT_FALSE(platform::PathExists(dir / n)) << n;
        EXPECT_FALSE(platform::PathExists(dir / ("t/" + std::string(n)))) << n;
        EXPECT_FALSE(platform::PathExists("/" + std::string(n))) << n;
    }
    EXPECT_TRUE(platform::ListDirectory(dir / "elsewhere").empty());
}

// Names holding control bytes are escaped when listed and never become
// files; the listing keeps one line per entry.
TEST(ArchiveTool, ControlBytesInNamesAreEscapedAndNotExtracted) {
    TempDir dir;
    archive::PakWriter w(0x200);
    w.Add("data\\esc\x1b]0;title\x07.txt", "escape", 1);
    w.Add("data\\new\nline.txt", "newline", 0);
    w.Add("data\\tab\tin\\x.txt", "tab", 0);
    w.Add("data\\plain.txt", "plain", 0);
    ASSERT_TRUE(w.WriteFile(dir / "c.lmf"));

    std::string listing;
    ASSERT_EQ(RunTool("list " + Q(dir / "c.lmf"), &listing), 0);
    // Four entries and one further line make five newlines. A raw newline printed from the second
    // name would make six.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 5) << listing;
    // The unsigned type matters: as a signed char, a byte above 0x7F would be negative and fail
    // the comparison.
    for (unsigned char c : listing) EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
    // The doubled backslashes stand for visible text: the ESC byte is listed as the four
    // characters \x1B, with two upper-case hex digits.
    for (const char* shown : {"data\\esc\\x1B]0;title\\x07.txt", "data\\new\\x0Aline.txt",
                              "data\\tab\\x09in\\x.txt", "data\\plain.txt"})
        EXPECT_NE(listing.find(shown), std::string::npos) << shown << "\n" << listing;

    const std::string out = dir / "out";
    std::string err;
    EXPECT_EQ(RunTool("extract " + Q(dir / "c.lmf") + " " + Q(out), nullptr, &err), 1);
    EXPECT_EQ(ReadText(out + "/data/plain.txt"), "plain");
    size_t files = 0;
    // Counting files at any depth also catches an entry written under some altered name, which
    // checks for particular paths would miss.
    for (const auto& f : std::filesystem::recursive_directory_iterator(out)) files += f.is_regular_file();
    EXPECT_EQ(files, 1u);
    // The tab is in a folder name here, so not even the folder may be created.
    EXPECT_FALSE(platform::PathExists(out + "/data/tab\tin"));
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    // Asking for the entry by its exact name must not get round the refusal.
    EXPECT_EQ(RunTool("extract " + Q(dir / "c.lmf") + " " + Q(out) + " " + Q("data\\new\nline.txt")), 1);
    EXPECT_FALSE(platform::PathExists(out + "/data/new\nline.txt"));
}

// An entry's claimed size is checked before anything is allocated for it: a
// tiny archive claiming gigabytes is refused, even under a memory cap.
TEST(ArchiveTool, ClaimedSizesAreCheckedBeforeAllocating) {
    TempDir dir;
    archive::PakWriter w(0x200);
    const std::vector<uint8_t> junk(32, 0x55);
    // Each of these entries carries 32 bytes of data but claims far more: just under 4 GiB here,
    // then 400 MiB and 300 MiB.
    w.AddRaw("data\\huge", junk, 32, 0xFFFFFFF0u, 1);
    w.AddRaw("data\\large", junk, 32, 400u << 20, 1);
    w.AddRaw("data\\plain", junk, 32, 300u << 20, 0);
    w.Add("data\\fine.txt", "fine", 1);
    ASSERT_TRUE(w.WriteFile(dir / "b.lmf"));
    // Under the sanitizers an allocation above the cap aborts the tool.
    const std::string capped = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=64\"";
    const std::string out = dir / "out";
    std::string err;
    EXPECT_EQ(RunTool("extract " + Q(dir / "b.lmf") + " " + Q(out), nullptr, &err, capped), 1);
    EXPECT_EQ(ReadText(out + "/data/fine.txt"), "fine");
    for (const char* name : {"huge", "large", "plain"}) {
        EXPECT_NE(err.find(std::string("cannot read entry data\\") + name), std::string::npos) << err;
        EXPECT_FALSE(platform::PathExists(out + "/data/" + name)) << name;
        std::string one;
        // Extracting each entry alone shows that its refusal doesn't depend on the entries before
        // it.
        EXPECT_EQ(RunTool("extract " + Q(dir / "b.lmf") + " " + Q(out) + " 'data\\" + name + "'", nullptr,
                          &one, capped), 1) << name;
        EXPECT_NE(one.find("cannot read entry"), std::string::npos) << one;
    }
    // A sanitizer report here would mean that the allocation was tried before the claim was
    // checked.
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

} // namespace
