/*
 * Runs the client's whole start-up and shut-down through RunClient against one fake that plays all
 * its neighbours, and checks the exit code, the message boxes, the files left behind and the order
 * of steps. The fake writes the steps it is asked for into a log owned by the fixture, and the
 * mode that runs in between writes into the same log through a global pointer, so one list of
 * strings shows the full sequence. A test makes a step fail by putting its log text into the
 * fake's set before the run. The fixture gives each of its tests a temporary working folder and
 * resets the shared globals, since RunClient works on process-wide state. The command-line tests
 * at the end need no fixture and call the parsing functions directly.
 */
#include "app/startup.h"

#include "platform/core/fs.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "platform/window/null_backend.h"
#include "shell/command_line.h"
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/registry_settings.h"
#include "shell/startup_neighbours.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Modes are built by plain function pointers that carry no context, so a mode can reach the test's
// log only through this global. SetUp points it at the fixture's vector and TearDown clears it; a
// ClosingMode that runs outside that span would dereference null.
std::vector<std::string>* g_log = nullptr;
// Copied during the run because the window is gone and g_mainWindow is null again by the time
// RunClient returns.
std::string g_titleSeen;  // the window's title while the mode ran

// A mode that runs a few frames and then closes the window, like a player.
class ClosingMode : public CMode {
public:
    void OnInit(const char* world) override {
        g_log->push_back(std::string("mode init ") + world);
        // The cast holds only because Wire hands RunClient a NullBackend, whose windows are
        // NullWindow objects. The config keeps what the window was created with, so the title can
        // be read back.
        g_titleSeen = static_cast<platform::NullWindow*>(g_mainWindow)->config.title;
    }
    int Run() override { return RunLoop(true, 0); }
    void OnUpdate() override {
        PumpWindowMessages();
        // The push comes after this frame's pump, so the close request waits in the queue for a
        // later pump. Comparing for equality ties the push to a single frame count, and the null
        // test covers a window that is already gone.
        if (m_frameCount == 2 && g_mainWindow) {
            platform::Event close;
            close.type = platform::EventType::CloseRequested;
            static_cast<platform::NullWindow*>(g_mainWindow)->PushEvent(close);
        }
    }
    void OnExit() override { g_log->push_back("mode exit"); }
};

// The mode number is ignored: whichever mode the manager asks for, it gets the one that closes
// itself, so the run always has an end.
std::unique_ptr<CMode> MakeClosingMode(int) { return std::make_unique<ClosingMode>(); }

// --- log-in failure at exit ---
// The login mode after a refused log-in: it marks the failure and quits.
class RefusedMode : public CMode {
public:
    // Overriding Run itself skips the frame loop, so this mode needs no window events to end. It
    // writes nothing to the log; its only traces are the mark and the quit request, which
    // RunClient has to turn into an exit code.
    int Run() override {
        g_modeMgr.m_loginFailed = 1;
        g_modeMgr.Quit();
        return 0;
    }
};
std::unique_ptr<CMode> MakeRefusedMode(int) { return std::make_unique<RefusedMode>(); }
// --- end of log-in failure at exit ---

const char* ManagerName(Manager m) {
    // Indexed by the enumerator's value, so the order here must follow the declaration of Manager.
    // A manager inserted in the middle of the enum without a name here would shift the later
    // names, and with them the log texts that the tests expect and put into the fail set. There is
    // no bounds check.
    static const char* names[] = {"ReassemblyPacket", "Effect", "EffectMemory", "EntryQueue", "TimeScheduler",
                                  "UIResource",       "TownInfo", "Cooltimer",  "Quest",      "ClanInfo",
                                  "ChampionMonster",  "SpriteDataInfo", "MapProperty"};
    return names[static_cast<int>(m)];
}

// Every neighbour of start-up, logging what it is asked in order.
class FakeServices final : public ICrashHandler,
                           public IReplayState,
                           public IFileLayer,
                           public IClientInformation,
                           public ISession,
                           public ISoundSystem,
                           public IManagers,
                           public IRenderSystem,
                           public INetwork,
                           public IWindowLayout,
                           public IPreloads,
                           public IOpeningMovie,
                           public IModeFactory,
                           public ILanguageInput,
                           public IWindowInput,
                           public IInputOptions,
                           public IDisplayDevice {
public:
    // The log is held by reference and belongs to the fixture, so it outlives the fake and a test
    // can replace the fake and keep logging into the same vector. The constructor does not load
    // the settings; a test that wants the values already on disk calls Load itself.
    explicit FakeServices(std::vector<std::string>& log, const std::string& settingsPath)
        : m_log(log), m_settings(settingsPath) {}

    // A key must equal the log text exactly, argument included, such as "add pak data.lmf" or
    // "table Quest". A misspelt key matches nothing, and the step then succeeds without a word.
    std::set<std::string> fail;  // steps that fail, by their log name
    int serviceType = 0, serverType = 0;
    std::string productName = "Quorvane Test Realm";
    std::string homePage;
    std::pair<std::string, std::string> launcher{"Quorvane.exe", "Quorvane.upd"};
    // Part of the fake, so a window made by it has to be destroyed before the fake is replaced. It
    // also collects the message boxes, which means a new fake starts with none.
    platform::NullBackend backend;

    platform::SettingsStore& Settings() { return m_settings; }
    StartupNeighbours Wire() {
        // The same object is passed once for each interface, and the type of each slot picks the
        // role it plays. The result refers back to this fake, so the fake must stay alive for as
        // long as RunClient uses it.
        return {backend, m_settings, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this,
                *this, *this, WindowNeighbours{*this, *this, *this, *this, *this}};
    }

    void Log(const std::string& s) { m_log.push_back(s); }
    bool Step(const std::string& s) {
        // Logged before the outcome is decided, so a failing step still appears. That is why the
        // tests can take the last log entry as the step that stopped start-up.
        Log(s);
        return !fail.count(s);
    }
    // The reason is written only on failure, and then without a null check, so the caller must
    // pass a valid string. Its fixed text lets a test find the reason again inside a longer
    // message.
    bool Step(const std::string& s, std::string* why) {
        if (Step(s)) return true;
        *why = "the fake says no";
        return false;
    }

    bool InstallCrashHandler() override { return Step("crash handler"); }
    void RemoveCrashHandler() override { Log("remove crash handler"); }
    void SetReplayState(int s) override { Log("replay state " + std::to_string(s)); }
    bool AddPak(const std::string& n, std::string* why) override { return Step("add pak " + n, why); }
    bool CanRead(const std::string& n) override { return Step("can read " + n); }
    void LoadNameTable(const std::string& n) override { Log("name table " + n); }
    void ReleaseResources() override { Log("release resources"); }
    // Failing "client info <file>" makes it missing; failing "client info
    // malformed" as well makes it malformed.
    ClientInfoRead LoadClientInfo(const std::string& f, std::string* why) override {
        // The reason is filled in for both kinds of failure. The malformed key alone changes
        // nothing, because it is looked at only after the step for the file itself has failed.
        if (Step("client info " + f, why)) return ClientInfoRead::kRead;
        return fail.count("client info malformed") ? ClientInfoRead::kMalformed : ClientInfoRead::kMissing;
    }
    int ServiceType() override { return serviceType; }
    int ServerType() override { return serverType; }
    std::string ProductRegKey() override { return kDefaultProductRegKey; }
    std::string ProductName() override { return productName; }
    std::pair<std::string, std::string> LauncherFiles() override { return launcher; }
    void SessionInit() override { Log("session init"); }
    void SessionStartUp() override { Log("session start"); }
    WindowPlacement SavedWindowPlacement() override {
        Log("window");
        return {};
    }
    bool IsMouseExclusive() override { return false; }
    void LoadMapInfoTable() override { Log("map info table"); }
    void SaveOptionFile() override { Log("save options"); }
    bool CreateSoundMgr() override { return Step("sound"); }
    void DestroySoundMgr() override { Log("destroy sound"); }
    bool CreateManager(Manager m) override { return Step(std::string("create ") + ManagerName(m)); }
    // Answers from the fail set, not from what was created or destroyed: it is true even before
    // CreateManager, and false exactly when creation is set to fail. It does not log, so the
    // sequences show creations and table loads but not these queries.
    bool ManagerExists(Manager m) override { return !fail.count(std::string("create ") + ManagerName(m)); }
    bool LoadManagerTable(Manager m) override { return Step(std::string("table ") + ManagerName(m)); }
    void DestroyManager(Manager m) override { Log(std::string("destroy ") + ManagerName(m)); }
    bool CreateDevice() override { return Step("device"); }
    void CreateRenderer() override { Log("renderer"); }
    bool IsFullScreen() override { return false; }
    // These are the numbers that come back in the log as "window manager 800x600", which shows
    // that the size asked for here reaches the window manager.
    void ScreenSize(int& w, int& h) override { w = 800, h = 600; }
    void ReleaseTextures() override { Log("release textures"); }
    void DestroyRendererAndDevice() override { Log("destroy renderer and device"); }
    bool StartWinsock() override { return Step("winsock"); }
    void Disconnect() override { Log("disconnect"); }
    void StopWinsock() override { Log("stop winsock"); }
    void SetupWindowManager(int w, int h) override {
        Log("window manager " + std::to_string(w) + "x" + std::to_string(h));
    }
    void ReleaseWallpaper() override { Log("release wallpaper"); }
    void DestroyAllWindowsAndSaveLayout() override { Log("destroy windows, save layout"); }
    void Preload() override { Log("preload"); }
    void PlayOpeningMovie(int mode) override { Log("movie " + std::to_string(mode)); }
    bool IsMoviePlaying() override { return false; }
    void PauseMovie(bool) override {}
    void MovieKey(const KeyInput&) override {}
    CModeMgr::ModeFactory ModeFactory() override { return modeFactory; }
    // Public so that a test can swap the mode between two runs; the getter above returns whatever
    // is set at that moment.
    CModeMgr::ModeFactory modeFactory = &MakeClosingMode;

    // The window's neighbours: only the home page matters here; it is asked
    // for as the window goes.
    void OnTextEvent(const platform::Event&, bool) override {}
    void OnKeyDown(const KeyInput&) override {}
    bool HandleKeyInput(const KeyInput&) override { return false; }
    void SetHeldModifiers(uint16_t) override {}
    bool IsTextInputOn() override { return false; }
    void ClearChatInput() override {}
    bool IsChatEditFocused() override { return false; }
    bool HandleShortcutKey(const KeyInput&) override { return false; }
    int SendKeyToFocusWindow(const KeyInput&) override { return 0; }
    std::string HomePageAddress() override {
        // The window has no log of its own, so this query marks the moment of its destruction in
        // the sequence. It is what lets the expected list place the window after the renderer and
        // device but before the managers.
        Log("window goes");
        return homePage;
    }
    bool IsLetterKeyShortcutOn() override { return false; }
    bool IsShortcutPaused() override { return false; }
    void PresentLastFrame() override {}

private:
    std::vector<std::string>& m_log;
    platform::SettingsStore m_settings;
};

// Each test runs in a fresh working folder with settings already present.
class StartupTest : public ::testing::Test {
protected:
    // The old folder is remembered before the change so that TearDown can go back. Making the new
    // folder the working one matters because start-up and the tests use relative names such as
    // SaveData and Setup.exe. mkdtemp rewrites the X characters in place, so it needs a writable
    // string and not a literal.
    void SetUp() override {
        m_oldDir = platform::CurrentDirectory();
        std::string t = "/tmp/qv-startup-XXXXXX";
        m_dir = mkdtemp(t.data());
        ASSERT_TRUE(platform::SetCurrentDirectory(m_dir));
        g_log = &m_log;
        m_services = std::make_unique<FakeServices>(m_log, m_dir + "/config/settings.reg");
        WriteDefaultRegistrySettings(m_services->Settings());
        g_isQuitRequested = 0;
        g_modeMgr = CModeMgr{};
    }
    // The window goes first, while the fake and the log still exist, because its destruction asks
    // the fake for the home page and that writes to the log. The working folder is left before it
    // is removed, and the globals are put back so that the next test does not inherit a quit
    // request or a login mark.
    void TearDown() override {
        DestroyMainWindow();  // a failed start-up leaves it to the process's end
        platform::SetCurrentDirectory(m_oldDir);
        platform::RemoveTree(m_dir);
        g_isQuitRequested = 0;
        g_modeMgr = CModeMgr{};
        g_log = nullptr;
        ResetRegistrySettings();
    }
    // Joins caption and text as "caption: text" in the order shown, so one comparison checks
    // wording, order and number of boxes together.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : m_services->backend.messageBoxes) out.push_back(b.caption + ": " + b.text);
        return out;
    }
    // Compares whole entries, not parts of them. Take care with negative checks: a text that is
    // never logged in that exact form makes them pass for the wrong reason.
    bool Logged(const std::string& s) const { return std::find(m_log.begin(), m_log.end(), s) != m_log.end(); }

    std::string m_oldDir, m_dir;
    std::vector<std::string> m_log;
    std::unique_ptr<FakeServices> m_services;
};

// The complete log is compared, so a step that is added, dropped or moved fails here and the list
// must be changed with it. Managers go in the reverse order of their creation with one exception:
// Effect was created before EffectMemory and is also destroyed before it. Sound is created before
// the managers and outlives them, and the crash handler is first in and last out.
TEST_F(StartupTest, NormalRunInOrderThenTeardownInOrder) {
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    std::vector<std::string> expected = {
        "crash handler", "replay state 1", "add pak data.lmf", "client info clientinfo.xml", "session init",
        "sound", "session start", "name table resNameTable.txt", "can read cursors.spr", "can read cursors.act",
        "window",
        "create ReassemblyPacket", "create Effect", "create EffectMemory", "create EntryQueue",
        "create TimeScheduler", "create UIResource", "create TownInfo", "table TownInfo", "create Cooltimer",
        "create Quest", "table Quest", "create ClanInfo", "create ChampionMonster", "table ChampionMonster",
        "create SpriteDataInfo", "table SpriteDataInfo", "create MapProperty", "map info table",
        "device", "renderer", "winsock", "window manager 800x600", "preload", "movie 1",
        "mode init login.rsw", "mode exit",
        "release wallpaper", "disconnect", "stop winsock", "destroy windows, save layout", "save options",
        // The texture cache, renderer and device go before the window.
        "release resources", "release textures", "destroy renderer and device", "window goes",
        "destroy MapProperty", "destroy SpriteDataInfo", "destroy ChampionMonster", "destroy ClanInfo",
        "destroy Quest", "destroy Cooltimer", "destroy TownInfo", "destroy UIResource", "destroy TimeScheduler",
        "destroy EntryQueue", "destroy Effect", "destroy EffectMemory", "destroy ReassemblyPacket",
        "destroy sound", "remove crash handler"};
    EXPECT_EQ(m_log, expected);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(platform::DirectoryExists("SaveData"));
    EXPECT_TRUE(platform::DirectoryExists("Replay"));
    for (const char* made : {"SaveData", "Replay"}) {  // private to the player
        struct stat st{};
        // lstat looks at the entry itself and not at what a link points to. The mask keeps only
        // the permission bits, and a missing folder yields 0, which cannot equal 0700, so absence
        // fails the check too.
        EXPECT_EQ(::lstat(made, &st) == 0 ? st.st_mode & 0777 : 0u, 0700u) << made;
    }
    EXPECT_EQ(g_mainWindow, nullptr);  // destroyed at shut-down
    EXPECT_EQ(g_loginStartSubMode, 0);
    EXPECT_EQ(g_titleSeen, "Quorvane Test Realm");  // the product name, not a literal
}

// --- log-in failure at exit ---
// A program that ends after a failed log-in ends with its own code, after
// the whole shut-down; the next run starts without the mark.
TEST_F(StartupTest, AFailedLogInEndsWithItsExitCode) {
    m_services->modeFactory = &MakeRefusedMode;
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitLoginFailed);
    // The last shut-down step is in the log, so the special exit code did not cut the shut-down
    // short.
    EXPECT_EQ(m_log.back(), "remove crash handler");
    // Both runs share one g_modeMgr, and the fixture resets it only between tests, so the loop
    // flag is set again by hand. The login mark is deliberately not touched: the kExitOk below can
    // only come about if RunClient itself does not carry the mark over.
    g_modeMgr.m_isLooping = 1;
    m_services->modeFactory = &MakeClosingMode;
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
}
// --- end of log-in failure at exit ---

TEST_F(StartupTest, FilesGoneWithoutAreNamedWithTheReasonAndStartUpGoesOn) {
    // No data.lmf exists in the temporary folder, so the failed archive counts as absent and is
    // only reported on stderr. The client information fails without the malformed key, which makes
    // it missing, and that does not stop the run either. Its name comes from the /account: switch.
    m_services->fail = {"add pak data.lmf", "client info other.xml"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunClient("/account:other.xml", m_services->Wire()), kExitOk);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("quorvane: the archive data.lmf is not used: the fake says no\n"), std::string::npos) << err;
    EXPECT_NE(err.find("quorvane: the client information \"other.xml\": the fake says no\n"), std::string::npos)
        << err;
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Logged("mode exit"));
}

// An archive that is there but cannot be read stops start-up at once with
// a box saying so: no window, no script run without its data.
TEST_F(StartupTest, ADamagedArchiveStopsStartUpWithABoxSayingSo) {
    // The fake refuses the archive just as in the test above; the only difference is that a file
    // of that name now exists. Its presence alone turns a note on stderr into a failed start-up.
    ASSERT_TRUE(platform::WriteFile(m_dir + "/data.lmf", "cut", 3));
    m_services->fail = {"add pak data.lmf"};
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitStartupFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: The client cannot start: the archive data.lmf cannot be used: "
                                                "the fake says no"});
    EXPECT_FALSE(Logged("client info clientinfo.xml"));
    EXPECT_FALSE(Logged("window"));
}

// Data the client cannot run without stops start-up with a box that names
// the file and why, instead of a client with nothing to show.
TEST_F(StartupTest, UnusableDataStopsStartUpWithABoxNamingIt) {
    // Both steps fail so that the box has to carry two facts: the file that cannot be read, and
    // the earlier archive failure that may explain it. With a usable archive the text ends after
    // "data folder", as the table of failing steps further down shows.
    m_services->fail = {"add pak data.lmf", "can read cursors.spr"};
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitStartupFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: The client cannot start: the file cursors.spr cannot be read, "
                                                "neither from an archive nor from the data folder (the archive "
                                                "data.lmf is not used: the fake says no)"});
    EXPECT_FALSE(Logged("window"));

    DestroyMainWindow();
    m_log.clear();
    // A new fake brings an empty list of boxes, so the comparison below sees only the second run.
    // Its settings store is new as well, and Load fetches what SetUp prepared.
    m_services = std::make_unique<FakeServices>(m_log, m_dir + "/config/settings.reg");
    m_services->Settings().Load();
    m_services->fail = {"client info mine.xml", "client info malformed"};
    EXPECT_EQ(RunClient("/account:mine.xml", m_services->Wire()), kExitStartupFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Error: The client cannot start: the client information \"mine.xml\" cannot be used: the "
                           "fake says no"});
    EXPECT_EQ(m_log.back(), "client info mine.xml");
}

TEST_F(StartupTest, QuitPageOfService11AndTheHomePageStayApart) {
    std::vector<std::string> opened;
    // The opener captures a local vector by reference and is installed process-wide, so it has to
    // be removed before this test returns. Returning true reports the address as opened. The quit
    // page is global too, hence the second reset below.
    platform::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    m_services->serviceType = 11;
    m_services->homePage = "https://home.quorvane.example/";
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    platform::SetUrlOpener(nullptr);
    SetQuitHomePage("");
    // The fixed quit page on the close request, the home page as the window goes.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quorvane.example/", "https://home.quorvane.example/"}));
}

// Each row breaks one step and expects the run to end right there: the failing step is the last
// log entry, with no shut-down steps after it. No row gets as far as a mode, so g_modeMgr needs no
// reset between them. The winsock row expects no box at all, because RunClient leaves that message
// to the step itself and the fake shows none.
TEST_F(StartupTest, EachFailingStepShowsItsTextAndStopsWithAnError) {
    struct Case {
        std::string failing;
        std::string box;        // "" when the failing step shows its own
        std::string lastLogged;
    } cases[] = {
        {"crash handler", "Error: minidump install fail", "crash handler"},
        {"sound", "Error: Audio System Init Failed", "sound"},
        {"can read cursors.act",
         "Error: The client cannot start: the file cursors.act cannot be read, neither from an archive nor from the "
         "data folder",
         "can read cursors.act"},
        {"create ReassemblyPacket", "ERROR: CReassemblyPacketMgr::CreateInstance()", "create ReassemblyPacket"},
        {"create EffectMemory", "ERROR: CEffectMemoryMgr::CreateInstance()", "create EffectMemory"},
        {"create TimeScheduler", "ERROR: CTimeScheduler::CreateInstance()", "create TimeScheduler"},
        {"create Cooltimer", "ERROR: CCooltimerMgr::CreateInstance()", "create Cooltimer"},
        {"table Quest", "ERROR: CQuestMgr::setQuestLuaData()", "table Quest"},
        {"create MapProperty", "ERROR: CMapPropertyMgr::CreateInstance()", "create MapProperty"},
        {"device", "Error: Cannot init d3d OR lmf file has problem.", "device"},
        {"winsock", "", "winsock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        DestroyMainWindow();  // what the last case left, before its neighbours go
        m_log.clear();
        m_services = std::make_unique<FakeServices>(m_log, m_dir + "/config/settings.reg");
        m_services->Settings().Load();
        m_services->fail.insert(c.failing);
        EXPECT_EQ(RunClient("", m_services->Wire()), kExitStartupFailed);
        EXPECT_EQ(m_log.back(), c.lastLogged);
        std::vector<std::string> expectedBoxes;
        if (!c.box.empty()) expectedBoxes.push_back(c.box);
        EXPECT_EQ(Boxes(), expectedBoxes);
        // In this table the upper-case caption belongs to the manager failures. They happen after
        // the window has been created, yet their boxes are shown without an owner window.
        if (!m_services->backend.messageBoxes.empty() && m_services->backend.messageBoxes[0].caption == "ERROR") {
            EXPECT_FALSE(m_services->backend.messageBoxes[0].hadOwner);
        }
        EXPECT_FALSE(Logged("mode init login.rsw"));
        EXPECT_FALSE(Logged("remove crash handler"));  // nothing is torn down
    }
}

// The saved placement is asked for before the window is created, so "window" is still logged.
// Being the last entry, it also proves that no manager was created afterwards.
TEST_F(StartupTest, WindowCreationFailure) {
    m_services->backend.failCreateWindow = true;
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitStartupFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR: Window Creation Failed"});
    EXPECT_EQ(m_log.back(), "window");
}

TEST_F(StartupTest, FailedTableLoadsAreShownAndStartUpGoesOn) {
    // Shows which failures are tolerated. A failed table load gives a box and the run continues,
    // whereas a failed Quest table ends it. SpriteDataInfo may fail to be created without any box,
    // unlike the managers in the table of failing steps, and its table is then skipped.
    m_services->fail = {"table TownInfo", "table ChampionMonster", "create SpriteDataInfo", "add pak data.lmf"};
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: TownInfo file Init", "Error: ChampionMonster file Init"}));
    EXPECT_FALSE(Logged("table SpriteDataInfo"));  // no manager: no table
    EXPECT_TRUE(Logged("mode exit"));
}

TEST_F(StartupTest, ReplayModeSkipsTheNetworkAndStartsInSubMode29) {
    // Winsock is set to fail so that a call to it would end the run with kExitStartupFailed;
    // kExitOk therefore already shows it was skipped. The line holds both "Replay" and a "-t:"
    // part, and the replay wins: no hand-over is recorded.
    m_services->fail.insert("winsock");
    EXPECT_EQ(RunClient("C:\\Replay\\x.qrf -t:TICKET ACCOUNT", m_services->Wire()), kExitOk);
    EXPECT_FALSE(Logged("winsock"));
    EXPECT_FALSE(g_hasHandover);
    EXPECT_EQ(g_loginStartSubMode, 29);
}

TEST_F(StartupTest, MissingSettingsWithoutSetUpProgramGetTheDefaults) {
    std::string path = m_dir + "/fresh/settings.reg";
    m_services = std::make_unique<FakeServices>(m_log, path);
    // Cleared first so that the 2 found afterwards must come from this run and not from an earlier
    // test. The file is then read through a second store, which shows that the defaults reached
    // the disk and not just memory.
    g_numSampleType = 0;
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    EXPECT_EQ(g_numSampleType, 2u);
    platform::SettingsStore saved(path);
    ASSERT_EQ(saved.Load(), platform::SettingsLoad::Loaded);
    EXPECT_EQ(ReadRegistrySettings(saved), 1);
}

TEST_F(StartupTest, DamagedSettingsAreKeptAsideAndReplacedByDefaults) {
    std::string path = m_dir + "/damaged/settings.reg";
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/damaged"));
    // Ends inside a quoted key name, so the file has a valid first line but cannot be read to its
    // end.
    const std::string cut = "quorvane-settings 1\nkey \"HKEY_LOC";  // cut off mid-write
    ASSERT_TRUE(platform::WriteFile(path, cut.data(), cut.size()));
    m_services = std::make_unique<FakeServices>(m_log, path);
    std::string message;
    // Asserted before the run because the rest means something only if the store really sees the
    // file as damaged. The run then starts from a store in that state, moves the old file to the
    // same path with ".damaged" added, and writes a readable one in its place.
    ASSERT_EQ(m_services->Settings().Load(&message), platform::SettingsLoad::Damaged);
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    EXPECT_TRUE(platform::FileExists(path + ".damaged"));
    platform::SettingsStore saved(path);
    ASSERT_EQ(saved.Load(), platform::SettingsLoad::Loaded);
    EXPECT_EQ(ReadRegistrySettings(saved), 1);
}

TEST_F(StartupTest, MissingSettingsRunTheSetUpProgramAndReadAgain) {
    std::string path = m_dir + "/fresh/settings.reg";
    m_services = std::make_unique<FakeServices>(m_log, path);
    // A set-up program that writes the settings, as the real one does.
    platform::SettingsStore written(path);
    written.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\RenewSetup");
    // The value 3 is not the default, as the next test relies on too, so finding it in g_soundMode
    // proves that the settings were read again after the set-up program ended.
    written.SetNumber("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane", "SOUNDMODE", 3);
    std::string content = written.Serialize();
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/fresh"));
    // The prepared text goes into a separate file and not to the settings path, because the
    // settings must still be missing when the run starts. The script copies it into place, and the
    // "fresh" folder is made beforehand since cp would not create it.
    ASSERT_TRUE(platform::WriteFile(m_dir + "/content", content.data(), content.size()));
    // Each start appends one line to setup-runs, so the file's content is a count of the starts.
    std::string script = "#!/bin/sh\ncp '" + m_dir + "/content' '" + path + "'\necho ran >> '" + m_dir +
                         "/setup-runs'\n";
    ASSERT_TRUE(platform::WriteFile("Setup.exe", script.data(), script.size()));
    chmod("Setup.exe", 0755);

    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    EXPECT_EQ(g_soundMode, 3u);
    EXPECT_EQ(platform::ReadTextFile(m_dir + "/setup-runs"), "ran\n");
}

TEST_F(StartupTest, SetUpProgramThatLeavesTheSettingsMissingRunsOnceThenTheDefaults) {
    std::string path = m_dir + "/fresh/settings.reg";
    m_services = std::make_unique<FakeServices>(m_log, path);
    // It writes nothing until its third start (so that running it again and
    // again still ends).
    platform::SettingsStore written(path);
    written.SetNumber("HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane", "SOUNDMODE", 3);
    std::string content = written.Serialize();
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/fresh"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/content", content.data(), content.size()));
    // The script counts its own lines in setup-runs: the first start finds 1, the second 2, and
    // only the third passes the test for 3 and copies the settings. A client that kept retrying
    // would thus stop after three starts, with three lines and sound mode 3, and both checks below
    // would fail. The final "exit 0" is needed because the failed test would otherwise give a
    // non-zero exit status.
    std::string script = "#!/bin/sh\necho ran >> '" + m_dir + "/setup-runs'\n" +
                         "[ $(wc -l < '" + m_dir + "/setup-runs') -ge 3 ] && cp '" + m_dir + "/content' '" + path +
                         "'\nexit 0\n";
    ASSERT_TRUE(platform::WriteFile("Setup.exe", script.data(), script.size()));
    chmod("Setup.exe", 0755);

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::ReadTextFile(m_dir + "/setup-runs"), "ran\n");
    EXPECT_NE(err.find("Setup.exe left the display and sound settings missing"), std::string::npos) << err;
    platform::SettingsStore saved(path);
    ASSERT_EQ(saved.Load(), platform::SettingsLoad::Loaded);
    EXPECT_EQ(ReadRegistrySettings(saved), 1);  // the defaults, written
    EXPECT_NE(g_soundMode, 3u);
}

TEST_F(StartupTest, SelfUpdateReplacesTheLauncherByRenameAndEnds) {
    const std::string script = "#!/bin/sh\necho started > launcher-ran\n";
    ASSERT_TRUE(platform::WriteFile("Quorvane.exe", "old", 3));
    ASSERT_TRUE(platform::WriteFile("Quorvane.upd", script.data(), script.size()));
    // The permission is set on the update file because a rename keeps the mode, so the file is
    // still executable under the launcher's name.
    chmod("Quorvane.upd", 0755);
    m_services->backend.messageBoxAnswers = {platform::MessageBoxResult::Ok};

    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    EXPECT_EQ(m_log.back(), "client info clientinfo.xml");  // start-up ended there
    ASSERT_EQ(m_services->backend.messageBoxes.size(), 1u);
    const auto& box = m_services->backend.messageBoxes[0];
    EXPECT_EQ(box.caption, "Alert");
    EXPECT_EQ(box.text, "Quorvane.exe is changed. Press ok to restart");
    EXPECT_EQ(box.buttons, platform::MessageBoxButtons::OkCancel);
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Information);
    EXPECT_FALSE(box.hadOwner);
    EXPECT_EQ(platform::ReadTextFile("Quorvane.exe"), script);
    EXPECT_FALSE(platform::PathExists("Quorvane.upd"));
    // The new launcher runs as a process of its own, so its output may appear after RunClient has
    // returned. The loop polls up to 200 times at 10 ms, about two seconds, and leaves as soon as
    // the file is there.
    for (int i = 0; i < 200 && !platform::FileExists("launcher-ran"); ++i) usleep(10000);
    EXPECT_TRUE(platform::FileExists("launcher-ran"));
}

TEST_F(StartupTest, SelfUpdateDeclinedOrUnsafeGoesOn) {
    ASSERT_TRUE(platform::WriteFile("Quorvane.upd", "new", 3));
    m_services->backend.messageBoxAnswers = {platform::MessageBoxResult::Cancel};
    // Service 12 selects the other wording of the question. After Cancel the client starts as
    // usual and the update file stays where it is, so the offer can come again.
    m_services->serviceType = 12;
    EXPECT_EQ(RunClient("", m_services->Wire()), kExitOk);
    ASSERT_FALSE(m_services->backend.messageBoxes.empty());
    EXPECT_EQ(m_services->backend.messageBoxes[0].text,
              "Quorvane.exe foi modificada. Clique em Ok para continuar.");
    EXPECT_TRUE(platform::FileExists("Quorvane.upd"));
    EXPECT_TRUE(Logged("mode exit"));

    // Names that are not plain files of the working folder are never touched.
    for (auto names : {std::pair<std::string, std::string>{"../victim", "Quorvane.upd"},
                       {"Quorvane.exe", "/etc/hostname"},
                       {"sub\\Quorvane.exe", "Quorvane.upd"}}) {
        EXPECT_FALSE(CheckSelfUpdate(names.first, names.second, 0));
    }
    EXPECT_TRUE(platform::FileExists("Quorvane.upd"));
}

TEST_F(StartupTest, AIPatchSwapsFoldersKeepingABackup) {
    ASSERT_TRUE(platform::CreateDirectories("AI"));
    ASSERT_TRUE(platform::WriteFile("AI/old.lua", "old", 3));
    ASSERT_TRUE(platform::CreateDirectories("AI_patch"));
    ASSERT_TRUE(platform::WriteFile("AI_patch/new.lua", "new", 3));
    // An old backup is put in the way to show that it is replaced and not merged: afterwards
    // AI_backup holds only what AI held before. AI_patch takes the place of AI and is gone under
    // its own name.
    ASSERT_TRUE(platform::CreateDirectories("AI_backup/stale"));
    ApplyAIPatch();
    EXPECT_TRUE(platform::FileExists("AI/new.lua"));
    EXPECT_TRUE(platform::FileExists("AI_backup/old.lua"));
    EXPECT_FALSE(platform::PathExists("AI_backup/stale"));
    EXPECT_FALSE(platform::PathExists("AI_patch"));
    // Without a patch folder nothing may move. If AI were still shifted to the backup, the client
    // would be left without its scripts.
    ApplyAIPatch();  // nothing to apply
    EXPECT_TRUE(platform::FileExists("AI/new.lua"));
}

TEST(CommandLine, HandOverAndSwitches) {
    // Longer than the fields they go into: 600 characters are cut to 499 for the ticket, 30 to 23
    // for the account and 40 to 23 for the tag. After "-t:" a space ends the ticket and another
    // the account, the third word is skipped, and the tag takes the rest, spaces included, so "1
    // Dev tag" gives "Dev tag". "Replay" anywhere in the line overrides the hand-over and leaves
    // all three fields empty.
    const std::string t600(600, 't'), a30(30, 'a'), g40(40, 'g');
    struct Case {
        std::string line;
        bool replay, handover, pc;
        std::string ticket, account, tag;
    } cases[] = {
        {"-t:TICKET ACCOUNT 1 TAG", false, true, false, "TICKET", "ACCOUNT", "TAG"},
        {"-t:TICKET ACCOUNT 1 Dev tag", false, true, false, "TICKET", "ACCOUNT", "Dev tag"},
        {"-t:" + t600 + " " + a30 + " 1 " + g40, false, true, false, t600.substr(0, 499), a30.substr(0, 23),
         g40.substr(0, 23)},
        {"-t:TICKET", false, true, false, "TICKET", "", ""},     // no separators: the rest stays empty
        {"-t:TICKET ACCOUNT", false, true, false, "TICKET", "ACCOUNT", ""},
        {"-t:TICKET ACCOUNT 1", false, true, false, "TICKET", "ACCOUNT", ""},
        {"-t:TICKET ACCOUNT ", false, true, false, "TICKET", "ACCOUNT", ""},
        {"-t:", false, true, false, "", "", ""},
        {"x -t:A B 1 C -t:D", false, true, false, "A", "B", "C -t:D"},  // the first "-t:" counts
        {"-t:TICKET ACCOUNT 1 TAG Replay", true, false, false, "", "", ""},
        {"/data/Replay/file.qrf", true, false, false, "", "", ""},
        {"replay", false, false, false, "", "", ""},           // case-sensitive
        {"pc", false, false, true, "", "", ""},
        {"/account:pcinfo.xml", false, false, true, "", "", ""},  // "pc" anywhere
        {"", false, false, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        // The rows run one after another on the same globals, so a row with empty fields also
        // checks that the values of the row before it were cleared.
        ReadCommandLine(c.line);
        EXPECT_EQ(g_replayFromCommandLine, c.replay);
        EXPECT_EQ(g_hasHandover, c.handover);
        EXPECT_EQ(g_isPcClient, c.pc);
        EXPECT_EQ(std::string(g_handoverTicket), c.ticket);
        EXPECT_EQ(std::string(g_handoverAccount), c.account);
        EXPECT_EQ(std::string(g_handoverTag), c.tag);
    }
    // Leaves the globals in the state of an empty command line for the tests that follow.
    ReadCommandLine("");
}

TEST(CommandLine, ClientInfoFileName) {
    // One row needs a name beyond the limit: 70 characters are cut to 63. The name ends at a space
    // or a tab. The default applies only when the switch is absent; "/account:" with nothing after
    // it gives an empty name.
    const std::string long70(70, 'n');
    struct Case {
        std::string line, name;
    } cases[] = {
        {"", "clientinfo.xml"},
        {"-t:A B", "clientinfo.xml"},
        {"/account:my.xml -t:A", "my.xml"},
        {"x /account:tab.xml\tmore", "tab.xml"},
        {"/account:", ""},
        {"/account:" + long70, long70.substr(0, 63)},
    };
    for (const Case& c : cases) EXPECT_EQ(ClientInfoFileName(c.line), c.name) << c.line;
    const char* argv[] = {"quorvane", "-t:A", "B", "1", "C"};
    // The program name is dropped and the rest joined with single spaces, which is the form
    // ReadCommandLine takes; with only the program name the line is empty.
    EXPECT_EQ(JoinCommandLine(5, argv), "-t:A B 1 C");
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

// For some services the server type decides as well: service 6 gives 1 with server 0, 2 with
// server 5 and 0 with server 1, and service 1 gives 0 with server 1 but 2 with servers 0 and 5.
// Services without a rule of their own, such as 0 and 18, give 0.
TEST(CommandLine, LoginStartSubMode) {
    struct Case {
        int service, server, expected;
    } cases[] = {{0, 5, 0}, {4, 0, 1}, {8, 3, 1}, {9, 0, 1}, {12, 7, 1}, {6, 0, 1}, {6, 5, 2}, {6, 1, 0},
                 {2, 1, 2}, {3, 0, 2}, {19, 9, 2}, {1, 0, 2}, {1, 5, 2}, {1, 1, 0}, {18, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LoginStartSubMode(c.service, c.server, false), c.expected) << c.service << "/" << c.server;
    // The replay flag overrides the table: 0/5 is 0 and 6/5 is 2 without it, yet both become 29
    // here.
    for (int service : {0, 1, 6, 19}) EXPECT_EQ(LoginStartSubMode(service, 5, true), 29);
}

} // namespace
