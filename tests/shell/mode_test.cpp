/*
 * Runs the mode manager with a scripted mode and checks the order of the life-cycle calls through
 * a text log. Run builds a TestMode through the factory; its overrides write to g_log, and
 * OnUpdate hands g_onFrame the mode and a frame number, so that a test can ask for a change or a
 * quit from inside the loop. The log, the callback and the quit flag are shared by the whole
 * process, so the fixture resets them before each of its tests, and a test sets its callback
 * before calling Run. The last two tests use CMode and CModeMgr directly, without a loop.
 */
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

#include "platform/core/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;
// What the test mode does in each frame: (mode, frame number within the mode).
std::function<void(CMode&, int)> g_onFrame;

class TestMode : public CMode {
public:
    explicit TestMode(int type) : m_type(type) { g_log.push_back(Name() + " created"); }
    ~TestMode() override { g_log.push_back(Name() + " deleted"); }
    void OnInit(const char* world) override {
        g_log.push_back(Name() + " init " + world);
        m_subMode = 0;
    }
    int Run() override { return RunLoop(true, 0); }
    void OnExit() override { g_log.push_back(Name() + " exit"); }
    void OnChangeState(int subMode) override {
        // The expected logs show 0 here even after earlier frames, so the count is cleared before
        // this call is made.
        g_log.push_back(Name() + " state " + std::to_string(subMode) + " frames " + std::to_string(m_frameCount));
    }
    void OnUpdate() override {
        g_log.push_back(Name() + " frame sub " + std::to_string(m_subMode));
        // Frames count from 0 for each object, so a mode that is rebuilt starts again at 0.
        if (g_onFrame) g_onFrame(*this, m_frames++);
    }

private:
    std::string Name() const { return m_type == 0 ? "login" : "game"; }
    int m_type;
    int m_frames = 0;
};

std::unique_ptr<CMode> MakeTestMode(int type) { return std::make_unique<TestMode>(type); }

class ModeLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_modeMgr = CModeMgr{};
        // Has to follow the assignment above, which replaces the whole manager and any factory it
        // held.
        g_modeMgr.SetModeFactory(&MakeTestMode);
        g_isQuitRequested = 0;
        g_log.clear();
        g_onFrame = nullptr;
    }
    void TearDown() override {
        g_isQuitRequested = 0;
        g_modeMgr = CModeMgr{};
        // The blocker and the URL opener set by tests refer to those tests' local variables, so
        // neither may stay installed for a later test.
        SetSubModeChangeBlocker(nullptr);
        SetQuitHomePage("");
        platform::SetUrlOpener(nullptr);
    }
};

TEST_F(ModeLoopTest, CloseDuringLoginEndsTheLoopAfterTheFrame) {
    g_onFrame = [](CMode&, int frame) {
        // The flag is set in the middle of the second frame. That frame still completes, and the
        // mode then gets its exit and delete without any call to Quit.
        if (frame == 1) g_isQuitRequested = 1;  // the window procedure saw a close
    };
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{"login created", "login init login.rsw", "login frame sub 0",
                                               "login frame sub 0", "login exit", "login deleted"}));
    EXPECT_EQ(g_modeMgr.m_curMode, nullptr);
}

TEST_F(ModeLoopTest, ModeChangesCarryTheWorldNameAndTheLastRequestWins) {
    g_onFrame = [](CMode& mode, int frame) {
        // Two login modes pass through this callback in one run. The count of created lines tells
        // the first, which asks for the game, from the second, which quits.
        auto logins = std::count(g_log.begin(), g_log.end(), "login created");
        if (logins == 1 && g_modeMgr.GetLoginMode() == &mode) {
            g_modeMgr.ChangeMode(CModeMgr::kGameMode, "harbourtown.rsw");
            g_modeMgr.ChangeMode(CModeMgr::kGameMode, "quillhaven.rsw");
            // Until the mode is gone the manager still answers for the login mode.
            EXPECT_EQ(g_modeMgr.GetLoginMode(), &mode);
            EXPECT_EQ(g_modeMgr.GetGameMode(), nullptr);
        } else if (g_modeMgr.GetGameMode() == &mode) {
            EXPECT_STREQ(g_modeMgr.m_curWorldName, "quillhaven.rsw");
            g_modeMgr.ChangeMode(CModeMgr::kGameMode, "mirebrook.rsw");  // the game mode is rebuilt
            g_modeMgr.ChangeMode(CModeMgr::kLoginMode, "login.rsw");   // ... but this one wins
        } else {
            g_modeMgr.Quit();
        }
    };
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "login created", "login init login.rsw", "login frame sub 0", "login exit",
                         "login deleted", "game created", "game init quillhaven.rsw", "game frame sub 0",
                         "game exit", "game deleted", "login created", "login init login.rsw",
                         "login frame sub 0", "login exit", "login deleted"}));
}

TEST_F(ModeLoopTest, SubModeChangesComeFirstInTheNextPass) {
    bool blocked = false;
    static bool* s_blocked = &blocked;
    SetSubModeChangeBlocker([] { return *s_blocked; });
    // Frame 0 asks for 3, which is applied before frame 1. Frame 1 asks for 5 but blocks it, so
    // frame 2 still runs in 3 and lifts the block; 5 is applied before frame 3, which quits. A
    // blocked request is therefore kept, not dropped.
    g_onFrame = [&](CMode& mode, int frame) {
        if (frame == 0) mode.SetNextSubMode(3);
        if (frame == 1) {
            mode.SetNextSubMode(5);
            blocked = true;  // the windows hold the change back for a pass
        }
        if (frame == 2) blocked = false;
        if (frame == 3) mode.SendMsg(CMode::kMsgQuit);
    };
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "login created", "login init login.rsw", "login frame sub 0",
                         "login state 3 frames 0", "login frame sub 3", "login frame sub 3",
                         "login state 5 frames 0", "login frame sub 5", "login exit", "login deleted"}));
    EXPECT_EQ(g_modeMgr.m_isLooping, 0);
}

TEST_F(ModeLoopTest, QuitMessageOpensTheHomePageWhenTheServiceHasOne) {
    std::vector<std::string> opened;
    platform::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    g_onFrame = [](CMode& mode, int) { mode.SendMsg(CMode::kMsgQuit); };
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_TRUE(opened.empty());

    SetQuitHomePage("https://quorvane.example/");
    // The quit stopped the first manager's loop, so the second run starts from a new one, which
    // needs its factory again.
    g_modeMgr = CModeMgr{};
    g_modeMgr.SetModeFactory(&MakeTestMode);
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/"});
}

TEST_F(ModeLoopTest, NoModeRunsOnceTheWindowWasClosed) {
    g_isQuitRequested = 1;
    // The flag is already up when Run starts, so not even the factory is called and the log stays
    // empty.
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");
    EXPECT_TRUE(g_log.empty());
}

TEST(Mode, ScreenShotRequestKeepsTheLastPrefix) {
    CMode mode;
    mode.SendMsg(CMode::kMsgScreenShot, reinterpret_cast<intptr_t>("abc"));
    // A request without a prefix still counts as a request, but leaves the earlier "abc" in place.
    mode.SendMsg(CMode::kMsgScreenShot, 0);
    EXPECT_EQ(mode.m_isScreenShotRequested, 1);
    EXPECT_EQ(mode.m_screenShotPrefix, "abc");
    EXPECT_EQ(mode.m_nextSubMode, -1);
    EXPECT_EQ(mode.m_isLooping, 1);
    EXPECT_EQ(mode.SendMsg(12345), 0);
}

TEST(ModeMgr, WorldNamesKeep39Characters) {
    CModeMgr mgr;
    std::string name39(39, 'w'), name50(50, 'x');
    mgr.ChangeMode(CModeMgr::kGameMode, name39.c_str());
    EXPECT_EQ(std::string(mgr.m_nextWorldName), name39);
    // ChangeMode only records the request, so no factory or loop is needed here. The second name
    // replaces the first and is cut from 50 characters to 39, still ending in a zero for the
    // string comparison to stop at.
    mgr.ChangeMode(CModeMgr::kGameMode, name50.c_str());
    EXPECT_EQ(std::string(mgr.m_nextWorldName), name50.substr(0, 39));
    EXPECT_EQ(mgr.m_nextModeType, CModeMgr::kGameMode);
}

} // namespace
