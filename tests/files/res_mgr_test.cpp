// The resource cache: loading once and sharing, aliases, lock-aware purges
// on a manual clock, unloads, refused names and concurrent Get.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "archive/pak_writer.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "platform/core/clock.h"
#include "temp_dir.h"

namespace {

struct Counters {
    std::atomic<int> loads{0};     // successful loads
    std::atomic<int> attempts{0};  // every Load call
    std::atomic<int> resets{0};
    std::atomic<int> deletes{0};
    std::vector<std::string> errors;
};

// A resource whose content is the file's text. A file whose text starts with
// "needs:" asks the manager for another resource while it loads, as the
// action reader does for its sprite.
class TextRes : public CRes {
public:
    TextRes(Counters& c, CResMgr& mgr) : m_counters(c), m_mgr(mgr) {}
    ~TextRes() override { ++m_counters.deletes; }
    CRes* Clone() override { return new TextRes(m_counters, m_mgr); }
    bool Load(const char* path) override {
        ++m_counters.attempts;
        CFile f;
        if (!f.Open(path)) return false;
        m_text.assign(reinterpret_cast<const char*>(f.GetData()), f.GetSize());
        if (m_text.rfind("needs:", 0) == 0 && !m_mgr.Get(m_text.substr(6).c_str())) return false;
        ++m_counters.loads;
        return true;
    }
    void Reset() override {
        ++m_counters.resets;
        m_text.clear();
    }
    void OnLoadError(const char* name) override { m_counters.errors.push_back(name); }
    std::string m_text;

private:
    Counters& m_counters;
    CResMgr& m_mgr;
};

class ResMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        SetResClock(&m_clock);
        m_spr = m_mgr.RegisterType("spr", "sprite\\", &m_proto);
        m_gat = m_mgr.RegisterType("gat", "", &m_proto);
        m_ebm = m_mgr.RegisterType("ebm", "..\\_tmpEmblem\\", &m_proto);
    }
    void TearDown() override {
        m_mgr.ReleaseAll();
        SetResClock(nullptr);
        GetFileMgr().SetBaseFolder("");
    }
    static std::string Text(CRes* r) { return r ? static_cast<TextRes*>(r)->m_text : "<null>"; }

    TempDir m_dir;
    platform::ManualClock m_clock{1000};
    Counters m_c;
    CResMgr m_mgr;
    TextRes m_proto{m_c, m_mgr};
    int m_spr = -1, m_gat = -1, m_ebm = -1;
};

TEST_F(ResMgrTest, LoadsOnceAndSharesUnderTheFolderPath) {
    ASSERT_TRUE(m_dir.Write("data/sprite/a.spr", "A"));
    CRes* first = m_mgr.Get("Sprite\\A.SPR");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_mgr.Get("sprite\\a.spr"), first);
    EXPECT_EQ(m_mgr.Get("a.spr"), first); // the folder is added when missing
    EXPECT_EQ(m_c.loads, 1);
    EXPECT_STREQ(first->GetName(), "sprite\\a.spr");
    EXPECT_EQ(first->m_typeIndex, m_spr);
    EXPECT_EQ(Text(first), "A");
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 1u);
}

TEST_F(ResMgrTest, UnknownOrMissingNames) {
    EXPECT_EQ(m_mgr.Get(nullptr), nullptr);
    EXPECT_EQ(m_mgr.Get("noext"), nullptr);
    EXPECT_EQ(m_mgr.Get("a.xyz"), nullptr);
    EXPECT_EQ(m_mgr.Get("a.SPR."), nullptr); // empty extension
    EXPECT_EQ(m_c.attempts, 0);
    EXPECT_TRUE(m_c.errors.empty());

    EXPECT_EQ(m_mgr.Get("Missing.spr"), nullptr);
    ASSERT_EQ(m_c.errors.size(), 1u);
    EXPECT_EQ(m_c.errors[0], "missing.spr"); // the normalised name
    EXPECT_EQ(m_c.attempts, 2);              // the name, then its (identical) alias
    EXPECT_EQ(m_c.deletes, 1);
    // Nothing is cached, so the next request tries again.
    ASSERT_TRUE(m_dir.Write("data/sprite/missing.spr", "now"));
    EXPECT_EQ(Text(m_mgr.Get("missing.spr")), "now");
}

// A picture a window draws every frame is asked for every frame: while its
// file is missing it is tried at each request and reported once per name,
// for a bounded number of names; once found and gone again it is reported
// anew.
TEST_F(ResMgrTest, AMissingFileIsTriedEachTimeAndReportedOncePerName) {
    for (const char* name : {"gone.spr", "Gone.SPR", "sprite\\gone.spr", "other.spr", "gone.spr"})
        EXPECT_EQ(m_mgr.Get(name), nullptr) << name;
    EXPECT_EQ(m_c.attempts, 10);
    EXPECT_EQ(m_c.errors, (std::vector<std::string>{"gone.spr", "other.spr"}));

    ASSERT_TRUE(m_dir.Write("data/sprite/gone.spr", "here"));
    CRes* found = m_mgr.Get("gone.spr");
    ASSERT_NE(found, nullptr);
    m_mgr.Unload(found);
    ASSERT_TRUE(platform::RemoveFile(m_dir / "data/sprite/gone.spr"));
    EXPECT_EQ(m_mgr.Get("gone.spr"), nullptr);
    EXPECT_EQ(m_mgr.Get("gone.spr"), nullptr);
    EXPECT_EQ(m_c.errors.size(), 3u) << "gone again, told once more";

    // The record is bounded: past it, a new name is reported at each request.
    m_c.errors.clear();
    for (size_t i = 0; m_c.errors.size() < CResMgr::kMostMissingNames; ++i)
        ASSERT_EQ(m_mgr.Get(("n" + std::to_string(i) + ".spr").c_str()), nullptr);
    const size_t recorded = m_c.errors.size();
    EXPECT_EQ(m_mgr.Get("past.spr"), nullptr);
    EXPECT_EQ(m_mgr.Get("past.spr"), nullptr);
    EXPECT_EQ(m_mgr.Get("gone.spr"), nullptr);
    EXPECT_EQ(m_c.errors.size(), recorded + 2) << "a recorded name stays told once";
}

TEST_F(ResMgrTest, NamesOutsideTheDataFolderAreRefused) {
    ASSERT_TRUE(m_dir.Write("data/secret.spr", "S"));
    ASSERT_TRUE(m_dir.Write("_tmpEmblem/g_1.ebm", "E"));
    for (const char* bad : {"..\\secret.spr", "sprite\\..\\..\\data\\secret.spr", "/etc/x.spr",
                            "c:\\x.spr", "\\x.gat"})
        EXPECT_EQ(m_mgr.Get(bad), nullptr) << bad;
    EXPECT_EQ(m_c.attempts, 0);
    EXPECT_FALSE(m_mgr.Exists("..\\secret.spr"));
    // The emblem folder itself lies beside the data folder; that is allowed.
    EXPECT_EQ(Text(m_mgr.Get("g_1.ebm")), "E");
    EXPECT_TRUE(m_mgr.Exists("G_1.EBM"));
}

TEST_F(ResMgrTest, TrustedBasesReachTheWorkingFolderAndNothingAboveIt) {
    ASSERT_TRUE(m_dir.Write("skin/Blue/pic.spr", "B"));
    ASSERT_TRUE(m_dir.Write("data/secret.spr", "S"));
    // Before the program registers its base the name is a climbing name.
    EXPECT_EQ(m_mgr.Get("..\\..\\skin\\Blue\\pic.spr"), nullptr);
    m_mgr.AddTrustedBase("..\\..\\skin");  // the trailing backslash is added
    m_mgr.AddTrustedBase("..\\..\\skin\\"); // registered once
    EXPECT_EQ(Text(m_mgr.Get("..\\..\\skin\\Blue\\pic.spr")), "B");
    EXPECT_TRUE(m_mgr.Exists("sprite\\..\\..\\SKIN\\blue\\PIC.spr"));
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"..\\..\\skin\\..\\..\\secret.spr", "climbs again below the base"},
                          Case{"..\\..\\skin\\..\\data\\secret.spr", "leaves the base"},
                          Case{"x\\..\\..\\skin\\Blue\\pic.spr", "the base not at the start"},
                          Case{"..\\..\\skin\\", "the base alone"},
                          Case{"..\\..\\skins\\Blue\\pic.spr", "another folder"},
                          Case{"..\\..\\skin/../../secret.spr", "other separators"}}) {
        EXPECT_EQ(m_mgr.Get(c.name), nullptr) << c.why;
        EXPECT_FALSE(m_mgr.Exists(c.name)) << c.why;
    }
}

TEST_F(ResMgrTest, LongNamesAreCutAndNeverLoadedUnderACutKey) {
    const std::string name = std::string(255, 'x') + ".gat" + "tail";
    EXPECT_EQ(m_mgr.Get(name.c_str()), nullptr);
    ASSERT_EQ(m_c.errors.size(), 1u);
    EXPECT_EQ(m_c.errors[0], std::string(255, 'x') + ".gat"); // cut to 259 bytes
    EXPECT_EQ(m_c.attempts, 0); // too long for a cache key
}

TEST_F(ResMgrTest, AliasTableParsing) {
    m_mgr.ParseNameTable(
        "a.spr#b.spr#\r\n"
        "#c.spr#d.spr#\n"       // an empty field is no name
        "dup.spr#first.spr#\n"
        "dup.spr#second.spr#\n" // the first pair counts
        "no hash on this line\n"
        "e.spr#f.spr#trailing text\n"
        "split.spr#\r\nacross.spr#\n" // a line end keeps the pair going
        "empty.spr##\n"
        "Upper.SPR#kept.spr#\n");
    const struct {
        const char* name;
        const char* alias;
    } cases[] = {{"a.spr", "b.spr"},      {"c.spr", "d.spr"},          {"dup.spr", "first.spr"},
                 {"e.spr", "f.spr"},      {"split.spr", "across.spr"}, {"empty.spr", ""},
                 {"upper.spr", "upper.spr"}, {"Upper.SPR", "kept.spr"}, {"zzz.spr", "zzz.spr"},
                 {"trailing text", "trailing text"}};
    for (const auto& c : cases) EXPECT_EQ(m_mgr.GetAlias(c.name), c.alias) << c.name;
}

TEST_F(ResMgrTest, AliasLoadsAndCachesUnderTheAliasPath) {
    ASSERT_TRUE(m_dir.Write("data/ResNameTable.txt", "a.spr#b.spr#\nmapone.gat#maptwo.gat#\nodd.gat#odd.rsw#\n"
                                                     "ab_1@q.spr#b.spr#\n"));
    ASSERT_TRUE(m_dir.Write("data/sprite/b.spr", "B"));
    m_mgr.LoadNameTable("resNameTable.txt");
    CRes* a = m_mgr.Get("a.spr");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetName(), "sprite\\b.spr");
    EXPECT_EQ(m_mgr.Get("b.spr"), a);
    EXPECT_EQ(m_mgr.Get("A.SPR"), a);
    EXPECT_EQ(m_c.loads, 1);

    // A variant mark: three characters four places before the last "@" go.
    EXPECT_EQ(m_mgr.GetAlias("ab_xyz1@q.spr"), "b.spr");
    EXPECT_EQ(m_mgr.GetAlias("b@x.spr"), "b@x.spr"); // "@" too early

    EXPECT_EQ(m_mgr.ResolveMapName("mapone"), "maptwo");
    EXPECT_EQ(m_mgr.ResolveMapName("other"), "other");
    EXPECT_EQ(m_mgr.ResolveMapName("odd"), "odd.rsw");

    // A missing table leaves the map empty.
    platform::RemoveFile(m_dir / "data/ResNameTable.txt");
    m_mgr.LoadNameTable(nullptr);
    EXPECT_EQ(m_mgr.ResolveMapName("mapone"), "mapone");
}

TEST_F(ResMgrTest, PurgeHonoursLocksAndTheTimeOut) {
    for (const char* f : {"data/sprite/old.spr", "data/sprite/held.spr", "data/sprite/fresh.spr"})
        ASSERT_TRUE(m_dir.Write(f, "x"));
    CRes* held = m_mgr.Get("held.spr");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Lock(), 1);
    ASSERT_NE(m_mgr.Get("old.spr"), nullptr);

    m_clock.Advance(kResUnusedTimeoutMs);
    ASSERT_NE(m_mgr.Get("fresh.spr"), nullptr);
    m_mgr.PurgeUnused(); // exactly the time-out: kept
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 3u);
    m_clock.Advance(1);
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 2u);
    EXPECT_EQ(m_mgr.FindCached(m_spr, "sprite\\old.spr"), nullptr);
    EXPECT_EQ(m_c.resets, 1); // Reset before delete
    EXPECT_EQ(m_c.deletes, 1);

    m_clock.Advance(100000); // locked: survives any age
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.FindCached(m_spr, "sprite\\held.spr"), held);
    EXPECT_EQ(held->Unlock(), 0);
    EXPECT_EQ(held->m_lastUse, m_clock.NowMs());
    m_clock.Advance(kResUnusedTimeoutMs);
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.FindCached(m_spr, "sprite\\held.spr"), held); // 15 s more at least
    m_clock.Advance(1);
    m_mgr.PurgeUnused();
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 0u);
}

TEST_F(ResMgrTest, PurgeAcrossTheClockWrapAndNearZero) {
    ASSERT_TRUE(m_dir.Write("data/sprite/w.spr", "x"));
    for (uint32_t start : {0xFFFFF000u, 5u}) {
        m_clock.Set(start);
        ASSERT_NE(m_mgr.Get("w.spr"), nullptr);
        m_clock.Advance(0x2000); // wrapped past zero (or still young)
        m_mgr.PurgeUnused();
        EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 1u) << start;
        m_clock.Advance(kResUnusedTimeoutMs);
        m_mgr.PurgeUnused();
        EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 0u) << start;
    }
}

TEST_F(ResMgrTest, UnloadOperations) {
    for (const char* f : {"data/sprite/s1.spr", "data/sprite/s2.spr", "data/m1.gat", "data/m2.gat"})
        ASSERT_TRUE(m_dir.Write(f, "x"));
    CRes* s1 = m_mgr.Get("s1.spr");
    CRes* s2 = m_mgr.Get("s2.spr");
    CRes* m1 = m_mgr.Get("m1.gat");
    CRes* m2 = m_mgr.Get("m2.gat");
    ASSERT_TRUE(s1 && s2 && m1 && m2);
    s1->Lock();
    m1->Lock();

    m_mgr.UnloadByExt("gat");
    EXPECT_EQ(m_mgr.GetCachedCount(m_gat), 1u);
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 2u);
    m_mgr.UnloadByExt("nope");
    m_mgr.UnloadUnlocked();
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 1u);
    EXPECT_EQ(m_mgr.FindCached(m_spr, "sprite\\s1.spr"), s1);

    TextRes stranger(m_c, m_mgr); // not cached: left alone
    stranger.SetNameAndType("sprite\\s1.spr", m_spr);
    m_mgr.Unload(&stranger);
    EXPECT_EQ(m_mgr.FindCached(m_spr, "sprite\\s1.spr"), s1);

    m_mgr.Unload(s1); // locked or not
    EXPECT_EQ(m_mgr.GetCachedCount(m_spr), 0u);
    m_mgr.ReleaseAll();
    EXPECT_EQ(m_mgr.GetCachedCount(m_gat), 0u);
    EXPECT_EQ(m_c.deletes, 4);
    EXPECT_EQ(m_c.resets, 4);
}

TEST_F(ResMgrTest, ExistsWithoutAliasesAndTouchesCachedResources) {
    ASSERT_TRUE(m_dir.Write("data/sprite/e.spr", "x"));
    m_mgr.ParseNameTable("alias.spr#e.spr#");
    EXPECT_TRUE(m_mgr.Exists("E.spr"));
    EXPECT_FALSE(m_mgr.Exists("alias.spr"));
    EXPECT_FALSE(m_mgr.Exists("e.zzz"));
    CRes* e = m_mgr.Get("e.spr");
    ASSERT_NE(e, nullptr);
    m_clock.Advance(10000);
    EXPECT_TRUE(m_mgr.Exists("e.spr"));
    EXPECT_EQ(e->m_lastUse, m_clock.NowMs());
}

TEST_F(ResMgrTest, RegistryKeepsFirstRegistrationOfAnExtension) {
    EXPECT_EQ(m_mgr.GetTypeIndex("spr"), m_spr);
    EXPECT_EQ(m_mgr.GetTypeIndex("SPR"), -1); // extensions match with case
    EXPECT_EQ(m_mgr.RegisterType("gat", "other\\", &m_proto), -1);
    EXPECT_EQ(m_mgr.GetTypeCount(), 3u);
    EXPECT_EQ(m_mgr.GetFolder(m_gat), "");
    EXPECT_EQ(m_mgr.RegisterType("wav", "wav\\", &m_proto), 3);
    EXPECT_EQ(CResMgr::MakeResPath("sprite\\x.spr", "sprite\\"), "sprite\\x.spr");
    EXPECT_EQ(CResMgr::MakeResPath("x.spr", "sprite\\"), "sprite\\x.spr");
    EXPECT_EQ(CResMgr::MakeResPath("sprit", "sprite\\"), "sprite\\sprit");
}

TEST_F(ResMgrTest, ConcurrentGetLoadsEachResourceOnce) {
    constexpr int kNames = 40;
    for (int i = 0; i < kNames; ++i) {
        ASSERT_TRUE(m_dir.Write("data/sprite/n" + std::to_string(i) + ".spr", "x"));
        // Loading an action-like file asks for its sprite from inside the lock.
        ASSERT_TRUE(m_dir.Write("data/m" + std::to_string(i) + ".gat", "needs:n" + std::to_string(i) + ".spr"));
    }
    std::vector<CRes*> seen[2];
    auto worker = [&](int t) {
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < kNames; ++i) {
                const int k = t ? kNames - 1 - i : i;
                CRes* r = m_mgr.Get(((round % 2) ? "m" + std::to_string(k) + ".gat"
                                                 : "N" + std::to_string(k) + ".SPR").c_str());
                seen[t].push_back(r);
            }
    };
    std::thread other(worker, 1);
    worker(0);
    other.join();
    for (auto& v : seen)
        for (CRes* r : v) EXPECT_NE(r, nullptr);
    EXPECT_EQ(m_c.loads, 2 * kNames);
    for (int i = 0; i < kNames; ++i)
        EXPECT_EQ(m_mgr.Get(("n" + std::to_string(i) + ".spr").c_str()),
                  m_mgr.FindCached(m_spr, "sprite\\n" + std::to_string(i) + ".spr"));
}

// A resource that reports failures the standard way.
class PlainRes : public CRes {
public:
    CRes* Clone() override { return new PlainRes; }
    bool Load(const char* path) override {
        CFile f;
        return f.Open(path);
    }
};

std::vector<std::string> g_shown;
void Catch(const std::string& text) { g_shown.push_back(text); }

// An entry that cannot be read reaches the player as the resource's own
// error text, and nothing is cached.
TEST(ResMgrWithArchive, UnreadableEntryShowsTheResourceError) {
    TempDir dir;
    archive::PakWriter w(0x200);
    w.AddRaw("data\\sprite\\odd.spr", std::vector<uint8_t>(13, 1), 13, 13, 2); // not whole blocks
    w.Add("data\\sprite\\fine.spr", "fine", 3);
    ASSERT_TRUE(w.WriteFile(dir / "data.lmf"));
    CFileMgr& files = GetFileMgr();
    files.Clear();
    files.SetBaseFolder(dir.Path());
    ASSERT_TRUE(files.AddPak("data.lmf"));

    PlainRes proto;
    CResMgr mgr;
    mgr.RegisterType("spr", "sprite\\", &proto);
    g_shown.clear();
    FileErrorHandler old = SetFileErrorHandler(&Catch);
    EXPECT_EQ(mgr.Get("ODD.spr"), nullptr);
    EXPECT_NE(mgr.Get("fine.spr"), nullptr);
    SetFileErrorHandler(old);
    EXPECT_EQ(g_shown, std::vector<std::string>{"ResourceError : Can't find file odd.spr\n"});
    EXPECT_EQ(mgr.GetCachedCount(0), 1u);
    mgr.ReleaseAll();
    files.Clear();
    files.SetBaseFolder("");
}

// Every caller reaches the same cache: what one call loads, a later call
// finds without loading it again.
TEST(ResMgrSingleton, WhatOneCallerLoadsTheNextFinds) {
    TempDir dir;
    ASSERT_TRUE(dir.Write("data/sprite/kept.qvt", "kept"));
    CFileMgr& files = GetFileMgr();
    files.Clear();
    files.SetBaseFolder(dir.Path());
    static PlainRes proto;  // registered for the rest of the run
    GetResMgr()->RegisterType("qvt", "sprite\\", &proto);
    CRes* first = GetResMgr()->Get("kept.qvt");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(platform::RemoveFile(dir / "data/sprite/kept.qvt"));
    EXPECT_EQ(GetResMgr()->Get("kept.qvt"), first);
    GetResMgr()->ReleaseAll();
    files.Clear();
    files.SetBaseFolder("");
}

} // namespace
