/*
 * Checks a store of typed values under registry-style key paths, which lives in memory and reaches
 * its text file only through Save. Each test gets a temporary folder of its own, and the usual
 * path is to fill one store, save it, then load a second store from the same path and compare.
 * Other tests damage the file, plant links or make writing fail, and check what is left on disk.
 * Some change state of the whole process, such as the environment, the file size limit or the
 * process-wide store, and must put it back before later tests run.
 */
#include "platform/core/settings.h"
#include "platform/core/fs.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using platform::SettingsLoad;
using platform::SettingsStore;

// The key most tests share. Its four parts also serve to show that creating a key creates its
// parents.
constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane";

// The test framework builds a new fixture for each test, so no files carry over between them.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer rather than a
        // string literal.
        std::string t = "/tmp/qv-settings-XXXXXX";
        m_dir = mkdtemp(t.data());
        // The quorvane folder is only named here, not made. Save has to create it, and tests that
        // write the file themselves create it first.
        m_path = m_dir + "/quorvane/settings.reg";
    }
    // Runs even when an ASSERT has ended the test early, so the folder does not stay behind.
    void TearDown() override { platform::RemoveTree(m_dir); }

    // A store with one value of every type, including awkward string bytes.
    static void Fill(SettingsStore& s) {
        // The largest 32-bit number. One more, 4294967296, is among the damaged inputs below.
        s.SetNumber(kKey, "ISVOODOO", 0xFFFFFFFFu);
        // The quote, backslash, line break, control byte and bytes above 0x7f must all survive a
        // text format that is itself made of lines and quotes.
        s.SetString(kKey, "PROVIDERNAME", std::string("q\"uote\\back\nline\x01\xc3\xa9 end", 21));
        const uint8_t guid[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xff};
        s.SetBinary(kKey, "GUIDDEVICE", guid, sizeof guid);
        // A value with no bytes is still a value, and must not come back as missing.
        s.SetBinary(kKey, "EMPTY", nullptr, 0);
        // A key without values has to be written too, or it would be lost on the next load.
        s.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup");
    }

    std::string m_dir;
    std::string m_path;
};

TEST_F(SettingsTest, KeysExistOnlyWhenCreatedAndParentsCome) {
    SettingsStore s(m_path);
    EXPECT_FALSE(s.KeyExists(kKey));
    s.CreateKey(kKey);
    EXPECT_TRUE(s.KeyExists(kKey));
    EXPECT_TRUE(s.KeyExists("hkey_local_machine\\software\\LUMETRA SOFT\\quorvane\\"));
    EXPECT_TRUE(s.KeyExists("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_FALSE(s.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup"));
    EXPECT_FALSE(s.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Lumetra"));  // a prefix, not a parent
    EXPECT_FALSE(s.KeyExists(""));

    // Setting a value creates its missing key, here a child that must go when its parent is
    // deleted.
    s.SetNumber("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane\\Sub", "X", 1);
    EXPECT_TRUE(s.DeleteKey(kKey));
    EXPECT_FALSE(s.KeyExists(kKey));
    EXPECT_FALSE(s.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane\\Sub"));
    EXPECT_TRUE(s.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft"));
    // The second delete finds nothing and says so.
    EXPECT_FALSE(s.DeleteKey(kKey));
}

TEST_F(SettingsTest, TypedValuesAndCaseInsensitiveNames) {
    SettingsStore s(m_path);
    s.SetNumber(kKey, "SoundMode", 3);
    // Names match in any case, so this reads the value written as SoundMode.
    EXPECT_EQ(s.GetNumber(kKey, "SOUNDMODE"), 3u);
    EXPECT_FALSE(s.GetString(kKey, "SOUNDMODE"));  // wrong type
    s.SetString(kKey, "soundmode", "now text");    // replaces, whatever the type
    EXPECT_FALSE(s.GetNumber(kKey, "SOUNDMODE"));
    EXPECT_EQ(s.GetString(kKey, "SOUNDMODE"), "now text");
    EXPECT_TRUE(s.DeleteValue(kKey, "SOUNDMODE"));
    EXPECT_FALSE(s.HasValue(kKey, "SOUNDMODE"));
    EXPECT_TRUE(s.KeyExists(kKey));  // the key stays
}

TEST_F(SettingsTest, QueryCopiesAnyTypeIntoABufferThatFits) {
    SettingsStore s(m_path);
    // Each byte of the number differs, so the checks below fix the byte order: lowest first, with
    // 1 at index 0 and 4 at index 3.
    s.SetNumber(kKey, "N", 0x04030201);
    s.SetString(kKey, "S", "abc");
    const uint8_t guid[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    s.SetBinary(kKey, "G", guid, 16);

    uint8_t buf[16] = {};
    EXPECT_EQ(s.Query(kKey, "N", buf, 4), 4u);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[3], 4);
    // Three letters and the terminator fill the four bytes exactly, so a fit with no room to spare
    // is accepted.
    EXPECT_EQ(s.Query(kKey, "S", buf, 4), 4u);  // with its terminator
    EXPECT_STREQ(reinterpret_cast<char*>(buf), "abc");
    EXPECT_EQ(s.Query(kKey, "G", buf, 16), 16u);
    EXPECT_EQ(0, memcmp(buf, guid, 16));

    uint8_t small[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_FALSE(s.Query(kKey, "G", small, sizeof small));  // too big: untouched
    EXPECT_EQ(small[0], 0xAA);
    EXPECT_FALSE(s.Query(kKey, "MISSING", buf, sizeof buf));
    EXPECT_FALSE(s.Query("HKEY_LOCAL_MACHINE\\Nowhere", "N", buf, sizeof buf));
}

TEST_F(SettingsTest, SaveAndLoadRoundTripWithPrivateModeAndNoLeftovers) {
    SettingsStore a(m_path);
    // A missing file is a result of its own, not damage, and the store can be used afterwards.
    EXPECT_EQ(a.Load(), SettingsLoad::Missing);
    Fill(a);
    std::string error;
    ASSERT_TRUE(a.Save(&error)) << error;

    struct stat st{};
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    // The mask leaves only the permission bits, since st_mode also holds the file type. File and
    // folder must be open to their owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_dir + "/quorvane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    SettingsStore b(m_path);
    ASSERT_EQ(b.Load(), SettingsLoad::Loaded);
    // Equal text alone would not notice a value that the writer drops on both sides, so the typed
    // reads below check the values as well.
    EXPECT_EQ(b.Serialize(), a.Serialize());
    EXPECT_EQ(b.GetNumber(kKey, "ISVOODOO"), 0xFFFFFFFFu);
    EXPECT_EQ(b.GetString(kKey, "PROVIDERNAME"), a.GetString(kKey, "PROVIDERNAME"));
    EXPECT_EQ(b.GetBinary(kKey, "GUIDDEVICE"), a.GetBinary(kKey, "GUIDDEVICE"));
    EXPECT_EQ(b.GetBinary(kKey, "EMPTY"), std::vector<uint8_t>{});
    EXPECT_TRUE(b.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup"));

    // Replacing keeps exactly one file in the folder and the new content.
    b.SetNumber(kKey, "ISVOODOO", 1);
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(platform::ListDirectory(m_dir + "/quorvane").size(), 1u);
    SettingsStore c(m_path);
    ASSERT_EQ(c.Load(), SettingsLoad::Loaded);
    EXPECT_EQ(c.GetNumber(kKey, "ISVOODOO"), 1u);
}

TEST_F(SettingsTest, SavingClosesAFolderOthersCouldRead) {
    // An older client made the folder readable by everyone.
    const std::string folder = m_dir + "/quorvane";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // mkdir's mode is cut by the process umask; chmod makes sure the folder really starts out as
    // 0755.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    SettingsStore a(m_path);
    Fill(a);
    std::string error;
    ASSERT_TRUE(a.Save(&error)) << error;
    struct stat st{};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link standing for the folder is not followed, and nothing is written.
    ASSERT_EQ(rename(folder.c_str(), (m_dir + "/elsewhere").c_str()), 0);
    // The save above left the folder at 0700. Opening it again makes a change of mode made through
    // the link visible at the end.
    ASSERT_EQ(chmod((m_dir + "/elsewhere").c_str(), 0755), 0);
    // A relative target is resolved from the folder holding the link, so this leads to the renamed
    // folder beside it.
    ASSERT_EQ(symlink("elsewhere", folder.c_str()), 0);
    SettingsStore b(m_path);
    b.SetNumber(kKey, "ISVOODOO", 3);
    EXPECT_FALSE(b.Save());
    ASSERT_EQ(stat((m_dir + "/elsewhere").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(SettingsTest, SavingWhatTheFileHoldsLeavesItAlone) {
    SettingsStore a(m_path);
    Fill(a);
    ASSERT_TRUE(a.Save());
    struct stat first{};
    ASSERT_EQ(stat(m_path.c_str(), &first), 0);

    // Nothing changed: the same file stays (a rewrite would be a new one).
    SettingsStore b(m_path);
    ASSERT_EQ(b.Load(), SettingsLoad::Loaded);
    // Writes back the number just read. A store that counted any call to a setter as a change
    // would rewrite the file here.
    b.SetNumber(kKey, "ISVOODOO", *b.GetNumber(kKey, "ISVOODOO"));
    ASSERT_TRUE(b.Save());
    struct stat same{};
    ASSERT_EQ(stat(m_path.c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, first.st_ino);

    // A change, or a file others may read, is written anew.
    struct Case {
        const char* what;
        // The steps act on the same store and file in turn, so their effects add up: the 7 set by
        // the first case is still there in the last.
        std::function<void()> before;
    } cases[] = {
        {"changed value", [&] { b.SetNumber(kKey, "ISVOODOO", 7); }},
        {"readable by others", [&] { chmod(m_path.c_str(), 0644); }},
        {"edited on disk", [&] { platform::WriteFile(m_path, "x", 1); }},
    };
    for (const Case& c : cases) {
        struct stat before{};
        ASSERT_EQ(stat(m_path.c_str(), &before), 0);
        c.before();
        // In the last case the store has not changed since its previous save; only the file has.
        // Save must therefore look at the disk and not rely on what it last wrote.
        ASSERT_TRUE(b.Save()) << c.what;
        struct stat after{};
        ASSERT_EQ(stat(m_path.c_str(), &after), 0);
        // A different inode shows that a new file took the old one's place instead of the old one
        // being written over.
        EXPECT_NE(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode & 0777, 0600u) << c.what;
        EXPECT_EQ(*platform::ReadTextFile(m_path), b.Serialize()) << c.what;
    }
}

TEST_F(SettingsTest, FailedSaveLeavesTheOldFile) {
    SettingsStore a(m_path);
    Fill(a);
    ASSERT_TRUE(a.Save());
    std::string before = *platform::ReadTextFile(m_path);
    // The disk "fills up" part way through the new file (works as root too).
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that Save can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit drops, so it can be raised again without privileges. The first line of
    // the format takes 20 bytes, so a 16-byte limit stops the write within it.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The change is needed: with nothing new to store, Save would leave the file alone and succeed
    // without writing.
    a.SetNumber(kKey, "ISVOODOO", 5);
    std::string error;
    // The result is kept and judged only after the limit and signal are restored, so an early exit
    // cannot leave them in force and a failure message is not cut by the limit.
    bool saved = a.Save(&error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(m_path), std::string::npos) << error;
    EXPECT_EQ(*platform::ReadTextFile(m_path), before);
    EXPECT_EQ(platform::ListDirectory(m_dir + "/quorvane").size(), 1u);  // no temporary left
}

// Every cut-off prefix of a valid file and a few corrupt ones load as damaged:
// a clear message naming the file, an empty store, nothing crashes.
TEST_F(SettingsTest, DamagedFilesGiveAMessageAndDefaults) {
    SettingsStore full(m_path);
    Fill(full);
    const std::string good = full.Serialize();
    // The whole text must parse, or the cut-off versions below could be refused for some other
    // reason.
    ASSERT_TRUE(full.Parse(good, nullptr));

    std::vector<std::string> bad;
    // Runs from the empty text, which counts as damaged and not as missing, to the text lacking
    // only its last line break.
    for (size_t n = 0; n < good.size(); ++n) bad.push_back(good.substr(0, n));
    const std::string header = "quorvane-settings 1\n";
    // Backslashes are escaped twice, once for C++ and once for the file: four here are two in the
    // file and one in the key path.
    const std::string key = "key \"HKEY_LOCAL_MACHINE\\\\X\"\n";
    // The first literal is split because E is a hex digit and would otherwise be read as part of
    // the \x7f escape.
    bad.insert(bad.end(), {
        "\x7f" "ELF binary junk",
        "quorvane-settings 2\nend\n",
        header + "number \"A\" 1\nend\n",                 // value before any key
        header + key + "number \"A\" 4294967296\nend\n",  // over 32 bits
        header + key + "number \"A\" -1\nend\n",
        header + key + "number \"A\" 12 13\nend\n",
        header + key + "string \"A\" \"unterminated\nend\n",
        header + key + "string \"A\" \"bad \\q escape\"\nend\n",
        header + key + "string \"A\" \"\\x4\"\nend\n",
        header + key + "binary \"A\" abc\nend\n",
        header + key + "binary \"A\" zz\nend\n",
        header + key + "dword \"A\" 1\nend\n",
        header + "key \"\\\\\"\nend\n",                 // empty key path
        header + "end\nkey \"X\"\n",                     // text after the end
    });

    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(platform::CreateDirectories(m_dir + "/quorvane"));
        ASSERT_TRUE(platform::WriteFile(m_path, text.data(), text.size()));
        SettingsStore s(m_path);
        // Set before loading, to show that a damaged load also clears what the store already held.
        s.SetNumber(kKey, "STALE", 1);
        std::string message;
        EXPECT_EQ(s.Load(&message), SettingsLoad::Damaged);
        EXPECT_NE(message.find(m_path), std::string::npos) << message;
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        EXPECT_FALSE(s.KeyExists(kKey));
        // An empty store still writes its header and end line, which is the smallest valid file.
        EXPECT_EQ(s.Serialize(), "quorvane-settings 1\nend\n");
    }
}

TEST_F(SettingsTest, SavingOverADamagedFileKeepsItAside) {
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/quorvane"));
    ASSERT_TRUE(platform::WriteFile(m_path, "garbage", 7));
    SettingsStore s(m_path);
    ASSERT_EQ(s.Load(), SettingsLoad::Damaged);
    s.SetNumber(kKey, "SOUNDMODE", 1);
    // The damaged content must be moved to its side name before the new file takes the path, or it
    // would be lost.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(platform::ReadTextFile(m_path + ".damaged"), "garbage");
    SettingsStore again(m_path);
    EXPECT_EQ(again.Load(), SettingsLoad::Loaded);
}

// Each damaged file is kept under a name of its own; the earliest copies stay.
// Past the last numbered name only the newest copy replaces the last one.
TEST_F(SettingsTest, EveryDamagedFileIsKeptUpToALimit) {
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/quorvane"));
    // An ASSERT in here leaves only the lambda, not the test, so the checks after the loop still
    // run.
    auto damageAndSave = [&](const std::string& content) {
        ASSERT_TRUE(platform::WriteFile(m_path, content.data(), content.size()));
        SettingsStore s(m_path);
        ASSERT_EQ(s.Load(), SettingsLoad::Damaged);
        ASSERT_TRUE(s.Save());
    };
    // Twelve damaged files meet ten names. Numbers 0 to 8 keep the first nine, then 9, 10 and 11
    // take the last name in turn, so .damaged.9 ends with "garbage 11".
    for (int i = 0; i < 12; ++i) damageAndSave("garbage " + std::to_string(i));

    EXPECT_EQ(platform::ReadTextFile(m_path + ".damaged"), "garbage 0");
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(platform::ReadTextFile(m_path + ".damaged." + std::to_string(i)), "garbage " + std::to_string(i));
    EXPECT_EQ(platform::ReadTextFile(m_path + ".damaged.9"), "garbage 11");
    EXPECT_FALSE(platform::PathExists(m_path + ".damaged.10"));
    EXPECT_EQ(platform::ListDirectory(m_dir + "/quorvane").size(), 11u);  // ten copies and the file
}

TEST_F(SettingsTest, DefaultPathFollowsXdgThenHome) {
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    const char* oldHome = getenv("HOME");
    // The text is copied because setenv may invalidate what getenv returned. The old pointers are
    // used later only to tell unset from empty.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), m_dir + "/quorvane/settings.reg");
    // An empty variable counts as unset, so the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/home/someone/.config/quorvane/settings.reg");

    // The process-wide store loads from the default path on first use.
    setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    SettingsStore w(m_path);
    w.SetNumber(kKey, "TRILINEARFILTER", 1);
    ASSERT_TRUE(w.Save());
    // Drops any store an earlier use had loaded, so that the next call reads the file just saved.
    platform::ResetProcessSettings();
    EXPECT_EQ(platform::ProcessSettings().GetNumber(kKey, "TRILINEARFILTER"), 1u);
    // Without this, later users in the process would get a store tied to this test's folder, which
    // is about to be removed.
    platform::ResetProcessSettings();

    // A variable that was unset is removed again rather than left empty.
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

// Links planted for the settings folder or the settings file are never
// written through: a link at the file is replaced, a folder that is a link
// refuses the save.
TEST_F(SettingsTest, SavingNeverGoesThroughALink) {
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/outside"));
    // The target has the same file name as the settings file, so a save that followed either link
    // would overwrite "keep".
    ASSERT_TRUE(platform::WriteFile(m_dir + "/outside/settings.reg", "keep", 4));
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/quorvane"));
    ASSERT_EQ(symlink((m_dir + "/outside/settings.reg").c_str(), m_path.c_str()), 0);
    SettingsStore a(m_path);
    Fill(a);
    EXPECT_TRUE(a.Save());
    EXPECT_FALSE(platform::IsSymbolicLink(m_path));

    ASSERT_TRUE(platform::RemoveTree(m_dir + "/quorvane"));
    ASSERT_EQ(symlink((m_dir + "/outside").c_str(), (m_dir + "/quorvane").c_str()), 0);
    EXPECT_FALSE(a.Save());
    // The exact listing also rules out a temporary file left behind the link.
    EXPECT_EQ(platform::ListDirectory(m_dir + "/outside"), std::vector<std::string>{"settings.reg"});
    EXPECT_EQ(platform::ReadTextFile(m_dir + "/outside/settings.reg").value_or(""), "keep");
}

} // namespace
