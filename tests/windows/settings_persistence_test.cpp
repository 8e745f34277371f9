// The sound and detail settings survive a restart: changed through the
// sound option and detail-level windows as the client wires them (the real
// sound manager, without a device), saved at exit by the option file's
// writer, loaded by the next session; the windows then open where they were
// left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/adapters/windows/client_settings_wnd_neighbours.h"
#include "files/temp_dir.h"
#include "platform/core/fs.h"
#include "render/tex_mgr.h"
#include "sample_option_scripts.h"
#include "session/option_session.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "shell/neighbour_slot.h"
#include "shell/sound/sound_mgr.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"

namespace {

class SettingsPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_old = platform::CurrentDirectory();
        // The option file is found through the working directory, so moving into the temporary
        // folder keeps the test away from real settings.
        platform::SetCurrentDirectory(dir.Path());
        for (const auto& f : sampleworld::SampleOptionScripts()) ASSERT_TRUE(dir.Write(f.path, f.bytes));
        for (const auto& f : sampleworld::SampleLooseOptionScripts()) ASSERT_TRUE(dir.Write(f.path, f.bytes));
        shell::Install<IGameModeData>(&switches);
        g_soundMgr = &sound;
        // The windows are built on this fixture's own manager and not on the global one. The
        // lambdas capture the fixture, so TearDown must unregister them before it is gone.
        RegisterWindowConstructor(UIOptionWnd::kWindowId, [this](int) -> UIWindow* { return new UIOptionWnd(mgr); });
        RegisterWindowConstructor(UIDetailLevelWnd::kWindowId,
                                  [this](int) -> UIWindow* { return new UIDetailLevelWnd(mgr); });
        mgr.SetScreenSize(640, 480);
    }
    void TearDown() override {
        // The windows go first, while the sound manager and the installed neighbours still exist.
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIOptionWnd::kWindowId);
        UnregisterWindowConstructor(UIDetailLevelWnd::kWindowId);
        session.reset();
        g_soundMgr = nullptr;
        shell::Install<IGameModeData>(nullptr);
        platform::SetCurrentDirectory(m_old);
        // These modes are process-wide, so they return to 2 and are applied again for the tests
        // that follow.
        g_spriteMode = g_textureMode = 2;
        ApplySpriteMode(2);
        ApplyTextureMode(2);
    }
    // One start of the program: the option scripts, the saved file, the load.
    void Start() {
        // The saved file assigns into a table it does not create, so the option scripts run before
        // it is loaded.
        session = std::make_unique<CSession>();
        ASSERT_TRUE(RunOptionScripts(session->m_luaBridge));
        session->LoadOptionFile();
    }
    template <class W>
    W& Open(int id) {
        auto* window = dynamic_cast<W*>(mgr.OpenWindowById(id));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The purge makes the next open build new windows, which then take their positions from the
    // loaded settings.
    void CloseAll() {
        mgr.CloseWindowById(UIOptionWnd::kWindowId);
        mgr.CloseWindowById(UIDetailLevelWnd::kWindowId);
        mgr.PurgeDeletedWindows();
    }

    TempDir dir;
    std::string m_old;
    FakeGameModeData switches;
    NoAudio audio;
    NoSoundFiles soundFiles;
    CSoundMgr sound{audio, soundFiles};
    std::unique_ptr<CSession> session;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FakeWindowMgrModes neighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    ClientSoundOptionNeighbours soundOptions;
    shell::ScopedInstall<ISoundOptionNeighbours> soundInstalled{&soundOptions};
    ClientDetailLevelNeighbours detailLevels;
    shell::ScopedInstall<IDetailLevelNeighbours> detailInstalled{&detailLevels};
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
};

TEST_F(SettingsPersistenceTest, VolumesAndDetailLevelsComeBackAfterARestart) {
    Start();
    ASSERT_EQ(sound.GetStreamVolume(), 100);
    auto& options = Open<UIOptionWnd>(UIOptionWnd::kWindowId);
    // The press moves the bar one page, from 100 to 90. The effect bar then goes down by 33 to 67,
    // and that one bar sets both the plain and the 3D sound volume.
    options.m_bgmVolumeBar->OnLBtnDown(20, 5);  // on the track before the thumb
    options.SendMsg(options.m_effectVolumeBar, UIScrollBar::kMsgLineH, -33);
    // Heard at once.
    EXPECT_EQ(sound.GetStreamVolume(), 90);
    EXPECT_EQ((std::vector<int>{sound.MusicVolume(), sound.SoundVolume(), sound.Sound3dVolume()}),
              (std::vector<int>{90, 67, 67}));
    auto& detail = Open<UIDetailLevelWnd>(UIDetailLevelWnd::kWindowId);
    detail.SendMsg(detail.m_spriteModeBar, UIScrollBar::kMsgPageUpH);
    detail.SendMsg(detail.m_textureModeBar, UIScrollBar::kMsgLineH, -2);
    // Cancel does not undo the changes: the modes 1 and 0 set just above are the ones that get
    // saved and come back.
    detail.SendMsg(nullptr, UIWindow::kMsgCommand, UIDetailLevelWnd::kCmdCancel);
    CloseAll();
    session->SaveOptionFile();  // at exit

    // The next run, with everything back at its start-up values first.
    sound.SetStreamVolume(100), sound.SetMusicVolume(100), sound.SetSoundVolume(100), sound.Set3dSoundVolume(100);
    // Neither the sound manager nor these globals belong to the session. Without the reset, values
    // left over from the first run would pass the checks below even if nothing had been loaded.
    g_spriteMode = g_textureMode = 2;
    Start();
    // The last value is derived: texture mode 0 goes with a divisor of 4.
    EXPECT_EQ((std::vector<int>{sound.GetStreamVolume(), sound.MusicVolume(), sound.SoundVolume(), g_spriteMode,
                                g_textureMode, g_textureDivisor}),
              (std::vector<int>{90, 90, 67, 1, 0, 4}));
    EXPECT_EQ(Open<UIOptionWnd>(UIOptionWnd::kWindowId).m_bgmVolumeBar->GetPos(), 90);
    auto& again = Open<UIDetailLevelWnd>(UIDetailLevelWnd::kWindowId);
    EXPECT_EQ((std::vector<int>{again.m_spriteModeBar->GetPos(), again.m_textureModeBar->GetPos()}),
              (std::vector<int>{1, 0}));
}

// The file is written by hand before the start, with values the windows could not have produced.
// The bars stop at their upper ends: 500 opens at 127 and 9 opens at 2.
TEST_F(SettingsPersistenceTest, AVolumeOutOfRangeInTheFileOpensAtTheEnd) {
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", "OptionInfoList[\"Bgm_Volume\"] = 500\r\n"
                                                     "OptionInfoList[\"SPRITEMODE\"] = 9\r\n"));
    Start();
    EXPECT_EQ(Open<UIOptionWnd>(UIOptionWnd::kWindowId).m_bgmVolumeBar->GetPos(), 127);
    EXPECT_EQ(Open<UIDetailLevelWnd>(UIDetailLevelWnd::kWindowId).m_spriteModeBar->GetPos(), 2);
}

} // namespace
