// The detail-level window: the level bars, the play options it sets at once,
// what closing it commits (sprite reduction flags, texture divisor,
// filtering, a texture reload only when needed), the skin drop-down and the
// choice reported back, and the layout record.
#include "windows/hud/detail_level_wnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "files/formats/spr_res.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "shell/neighbour_slot.h"
#include "shell/registry_settings.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using detail_level::ApplyDetailSettings;

// The device, texture cache and skins, recording what they are told.
struct RecordingDetail final : IDetailLevelNeighbours {
    void ApplyTrilinearFilter(bool on) override { calls.push_back(on ? "trilinear on" : "trilinear off"); }
    void ReloadTextures() override { calls.push_back("reload"); }
    std::vector<std::string> SkinNames() override { return skins; }
    int CurrentSkin() override { return current; }
    // The assignment inside the call does two jobs: it logs the index and makes CurrentSkin return
    // it from then on. After SelectSkin(1) the log holds "skin 1" and a second choice of that skin
    // can be recognised as the current one.
    void SelectSkin(int index) override { calls.push_back("skin " + std::to_string(current = index)); }
    std::vector<std::string> skins;
    // Index -1 stands for the basic skin, which has no entry in skins; the real names start at 0.
    int current = -1;
    // Kept in call order, so a test can check that the filtering is set before the textures
    // reload.
    std::vector<std::string> calls;
};

// A window standing in for the drop-down and the main menu bar: it keeps
// the messages it gets (a row's text with message 31).
struct RecordingWindow final : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        // With message 31 the first argument is a pointer to text. It is copied into a string at
        // once, so the sender's buffer need not outlive the call. Other messages keep their number
        // and first argument only, such as "60 0".
        got.push_back(message == 31 ? "row " + std::string(reinterpret_cast<const char*>(a))
                                    : std::to_string(message) + " " + std::to_string(a));
        return 0;
    }
    std::vector<std::string> got;
};

// The window table (the Lua side) knows the main menu bar's place.
struct MenuBarPlace final : IWindowMgrNeighbours {
    bool GetWindowInfo(int id, int* width, int* height, int* x, int* y) override {
        // Any other id is reported as unknown and leaves the four outputs untouched.
        if (id != UIDetailLevelWnd::kMenuBarWnd) return false;
        *width = 220, *height = 34, *x = 0, *y = 0;
        return true;
    }
    int32_t CurrentMapProperty(int32_t) override { return 0; }
    bool IsReplayPlaying() override { return false; }
    int ServiceType() override { return 0; }
    // Handing back the caller's default makes every option behave as if it had never been set.
    int GetOptionValue(const char*, int defaultValue) override { return defaultValue; }
    void SetStoreSearchOpen(bool) override {}
    void SendModeMsg(int, intptr_t) override {}
};

// Each test starts with sprites and textures at level 2 and filtering off. The settings are
// globals that outlive a test, so the constructor sets them and the destructor puts them back. A
// test that wants other values assigns them before Open, because the window takes its own copies.
class DetailLevelWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    DetailLevelWndTest() {
        // The lambda captures this to reach the fixture's own window manager, so the registration
        // must not outlive the fixture; the destructor removes it.
        RegisterWindowConstructor(UIDetailLevelWnd::kWindowId,
                                  [this](int) -> UIWindow* { return new UIDetailLevelWnd(mgr); });
        for (int id : {UIDetailLevelWnd::kComboBoxWnd, UIDetailLevelWnd::kMenuBarWnd})
            RegisterWindowConstructor(id, [](int) -> UIWindow* { return new RecordingWindow; });
        // The layout cases depend on this size: a 260 x 200 window fits up to x = 380 and y = 280.
        mgr.SetScreenSize(640, 480);
        g_spriteMode = g_textureMode = 2;
        ApplySpriteMode(2);
        ApplyTextureMode(2);
        g_trilinearFilter = 0;
    }
    // The body runs before any member is destroyed, so the windows go while the manager and the
    // installed neighbours still exist.
    ~DetailLevelWndTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIDetailLevelWnd::kWindowId);
        UnregisterWindowConstructor(UIDetailLevelWnd::kComboBoxWnd);
        UnregisterWindowConstructor(UIDetailLevelWnd::kMenuBarWnd);
        g_spriteMode = g_textureMode = 2;
        ApplySpriteMode(2);
        ApplyTextureMode(2);
        g_trilinearFilter = 0;
    }
    UIDetailLevelWnd& Open() {
        auto* window = dynamic_cast<UIDetailLevelWnd*>(mgr.OpenWindowById(UIDetailLevelWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        // Whatever opening the window may have logged is dropped, so tests see only the calls that
        // follow.
        detail.calls.clear();
        return *window;
    }
    RecordingWindow& Window(int id) {
        auto* window = dynamic_cast<RecordingWindow*>(mgr.FindWindowById(id));
        // Throwing ends the test with the missing id in the message, and a caller never gets a
        // reference to nothing.
        if (!window) throw std::runtime_error("window " + std::to_string(id) + " is not open");
        return *window;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    MenuBarPlace neighbours;
    // Holds the address of neighbours, so it has to be declared after it: members are destroyed in
    // reverse order, and the install ends before its target goes. The same holds for detail and
    // detailInstalled.
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    RecordingDetail detail;
    shell::ScopedInstall<IDetailLevelNeighbours> detailInstalled{&detail};
    FixedWidthFonts fonts;
    // Declared last and so destroyed first, while everything installed above is still in place.
    UIWindowMgr mgr;
};

// Level 0 halves sprites both ways and divides textures by 4, level 1 halves only the height and
// divides by 2, and level 2 leaves both at full size.
TEST(DetailLevelRules, SpriteDetailSetsTheReductionFlagsAndTextureDetailTheDivisor) {
    RecordingDetail detail;
    const struct {
        int level, halfWidth, halfHeight, divisor;
    } cases[] = {{0, 1, 1, 4}, {1, 0, 1, 2}, {2, 0, 0, 1}};
    for (const auto& c : cases) {
        ApplyDetailSettings(c.level, c.level, 0, detail);
        EXPECT_EQ((std::vector<int>{g_spriteHalfWidth, g_spriteHalfHeight, g_textureDivisor, g_spriteMode, g_textureMode}),
                  (std::vector<int>{c.halfWidth, c.halfHeight, c.divisor, c.level, c.level}))
            << c.level;
    }
    // A plain TEST has no fixture to restore the globals, so they are put back by hand for the
    // tests that follow.
    g_spriteMode = g_textureMode = 2;
    ApplySpriteMode(2);
    ApplyTextureMode(2);
}

TEST(DetailLevelRules, TexturesReloadOnlyWhenTheDivisorOrTheFilteringChanges) {
    ApplyTextureMode(2);
    g_trilinearFilter = 0;
    // The steps build on each other: each starts from the globals the one before left. The last
    // step changes the divisor from 2 to 1 and the filtering from 1 to 0, yet expects a single
    // reload.
    const struct {
        int sprite, texture, trilinear;
        std::vector<std::string> calls;
    } steps[] = {
        {2, 2, 0, {}},                                // nothing changed
        {0, 2, 0, {}},                                // sprites only: loaded afresh later
        {0, 1, 0, {"reload"}},                        // the divisor
        {0, 1, 1, {"trilinear on", "reload"}},        // the filtering
        {0, 1, 1, {}},                                // the same again
        {2, 2, 0, {"trilinear off", "reload"}},
    };
    for (const auto& step : steps) {
        // The recorder is new for each step while the globals carry over, so calls holds this
        // step's work alone.
        RecordingDetail detail;
        ApplyDetailSettings(step.sprite, step.texture, step.trilinear, detail);
        EXPECT_EQ(detail.calls, step.calls) << step.sprite << step.texture << step.trilinear;
        EXPECT_EQ(g_trilinearFilter, uint32_t(step.trilinear));
    }
    // The last step already left the textures at level 2, so the divisor needs no further call
    // here.
    g_trilinearFilter = 0;
    g_spriteMode = g_textureMode = 2;
    ApplySpriteMode(2);
}

TEST(DetailLevelRules, TheSkinListIsARowEachUpToFive) {
    const struct {
        // A row is 16 high and the basic skin always takes one. Three skins make 4 rows, 64; nine
        // would make 10 rows but stop at five, 80.
        int skins, height;
    } cases[] = {{0, 16}, {1, 32}, {3, 64}, {4, 80}, {9, 80}};
    for (const auto& c : cases) EXPECT_EQ(detail_level::SkinListHeight(c.skins), c.height) << c.skins;
}

TEST_F(DetailLevelWndTest, OpensWithTheSettingsAndThePlayOptions) {
    g_spriteMode = 1, g_textureMode = 7, g_trilinearFilter = 1;  // 7: a hand-edited value
    g_session.m_monsterSnapOn_NoSkill = 1, g_session.m_monsterSnapOn_Skill = 0, g_session.m_isItemSnap = 1;
    g_session.m_isNoCtrl = 0, g_session.m_bShowBattleFieldIcon = 1;
    UIDetailLevelWnd& window = Open();
    EXPECT_EQ((std::vector<int>{window.m_w, window.m_h}), (std::vector<int>{260, 200}));
    // The stored texture level 7 lies outside 0 to 2 and is brought down to 2 in the window's
    // copy, which the bar below then shows.
    EXPECT_EQ((std::vector<int>{window.m_spriteMode, window.m_textureMode, window.m_trilinear}),
              (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(window.m_spriteModeBar->GetPos(), 1);
    EXPECT_EQ(window.m_textureModeBar->GetPos(), 2);
    EXPECT_EQ((std::vector<int>{window.m_trilinearCheck->m_state, window.m_snapAttackCheck->m_state,
                                window.m_snapSkillCheck->m_state, window.m_snapItemCheck->m_state,
                                window.m_noCtrlCheck->m_state, window.m_battleFieldCheck->m_state}),
              (std::vector<int>{1, 1, 0, 1, 0, 1}));
    EXPECT_EQ((std::vector<int>{window.m_noCtrlCheck->m_x, window.m_noCtrlCheck->m_y, window.m_trilinearCheck->m_w}),
              (std::vector<int>{205, 180, 130}));
    // Later tests send kCmdSkin straight to the window instead of pressing the button; this check
    // ties the button to that command.
    EXPECT_EQ(window.m_skinButton->m_id, UIDetailLevelWnd::kCmdSkin);
}

TEST_F(DetailLevelWndTest, LevelsMoveOneStepInsideTheRangeAndCountOnlyOnClose) {
    // The step counts only for kMsgLineH; the page messages move by one. SendMsg returns the
    // change really made after limiting to 0 to 2: from 2, a step of -5 would give -3, stops at 0
    // and returns -2.
    const struct {
        int start, message, step, level, change;
    } cases[] = {
        {1, UIScrollBar::kMsgPageDownH, 0, 2, 1}, {2, UIScrollBar::kMsgPageDownH, 0, 2, 0},
        {0, UIScrollBar::kMsgPageUpH, 0, 0, 0},   {2, UIScrollBar::kMsgLineH, -5, 0, -2},
        {0, UIScrollBar::kMsgLineH, 1, 1, 1},
    };
    for (const auto& c : cases) {
        g_spriteMode = g_textureMode = c.start;
        UIDetailLevelWnd& window = Open();
        EXPECT_EQ(window.SendMsg(window.m_spriteModeBar, c.message, c.step), c.change) << c.start;
        EXPECT_EQ(window.m_spriteModeBar->GetPos(), c.level);
        EXPECT_EQ(window.SendMsg(window.m_textureModeBar, c.message, c.step), c.change) << c.start;
        EXPECT_EQ(window.m_textureMode, c.level);
        // Nothing is committed yet; closing without the buttons forgets it.
        EXPECT_EQ(g_spriteMode, c.start);
        mgr.CloseWindowById(UIDetailLevelWnd::kWindowId);
        // The window may be deleted here, so the reference from Open is not used past this point.
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(g_textureMode, c.start);
        EXPECT_TRUE(detail.calls.empty());
    }
}

TEST_F(DetailLevelWndTest, TheCloseAndCancelButtonsCommitTheLevels) {
    for (const int button : {UIButton::kCloseButtonId, UIDetailLevelWnd::kCmdCancel}) {
        // The round before committed sprite level 1, so the levels are reset before the window
        // copies them again.
        g_spriteMode = g_textureMode = 2;
        ApplyTextureMode(2);
        UIDetailLevelWnd& window = Open();
        // One page up takes the sprites from 2 to 1, which halves the height only. The texture
        // level stays at 2, so its divisor does not change.
        window.SendMsg(window.m_spriteModeBar, UIScrollBar::kMsgPageUpH);
        window.SendMsg(nullptr, UIWindow::kMsgCommand, button);
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(mgr.FindWindowById(UIDetailLevelWnd::kWindowId), nullptr) << button;
        EXPECT_EQ((std::vector<int>{g_spriteMode, g_spriteHalfWidth, g_spriteHalfHeight}),
                  (std::vector<int>{1, 0, 1}));
        EXPECT_TRUE(detail.calls.empty()) << button;  // sprites load afresh; no texture reload
    }
    UIDetailLevelWnd& window = Open();
    window.m_trilinearCheck->OnLBtnDown(2, 2);
    EXPECT_EQ(g_trilinearFilter, 0u);  // only on close
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIButton::kCloseButtonId);
    // The texture level is untouched, so the change of filtering alone causes the reload, and it
    // comes after the new filter is set.
    EXPECT_EQ(detail.calls, (std::vector<std::string>{"trilinear on", "reload"}));
    EXPECT_EQ(g_trilinearFilter, 1u);
}

TEST_F(DetailLevelWndTest, ThePlayOptionsTakeEffectAtOnce) {
    g_session.m_monsterSnapOn_NoSkill = 0, g_session.m_monsterSnapOn_Skill = 0, g_session.m_isItemSnap = 0;
    g_session.m_isNoCtrl = 0, g_session.m_bShowBattleFieldIcon = 0;
    // Opened before the boxes are clicked, so that the message to the menu bar has a window to
    // arrive at.
    auto* menuBar = dynamic_cast<RecordingWindow*>(mgr.OpenWindowById(UIDetailLevelWnd::kMenuBarWnd));
    ASSERT_NE(menuBar, nullptr);
    UIDetailLevelWnd& window = Open();
    for (UICheckBox* box : {window.m_snapAttackCheck, window.m_snapSkillCheck, window.m_snapItemCheck,
                            window.m_noCtrlCheck, window.m_battleFieldCheck})
        box->OnLBtnDown(2, 2);
    // Checked while the window is still open: unlike the levels, these options do not wait for the
    // close.
    EXPECT_EQ((std::vector<int>{g_session.m_monsterSnapOn_NoSkill, g_session.m_monsterSnapOn_Skill,
                                g_session.m_isItemSnap, g_session.m_isNoCtrl, g_session.m_bShowBattleFieldIcon}),
              (std::vector<int>{1, 1, 1, 1, 1}));
    // The menu bar shows or hides its battle button.
    EXPECT_EQ(menuBar->got, std::vector<std::string>{"60 0"});
    // A second click switches the option back off, so the box toggles and does not merely set.
    window.m_snapSkillCheck->OnLBtnDown(2, 2);
    EXPECT_EQ(g_session.m_monsterSnapOn_Skill, 0);
    // A refresh takes the session's values again (a chat command changed one).
    g_session.m_isItemSnap = 0;
    // The earlier click left the item box at 1; it follows the changed session value only when
    // this message arrives.
    window.SendMsg(nullptr, UIDetailLevelWnd::kMsgRefresh);
    EXPECT_EQ(window.m_snapItemCheck->m_state, 0);
    EXPECT_TRUE(detail.calls.empty());
}

TEST_F(DetailLevelWndTest, TheSkinButtonOpensTheDropDownBelowIt) {
    const struct {
        std::vector<std::string> skins;
        int current, height;
    } cases[] = {{{"Dusk", "Meadow", "Stone"}, 1, 64}, {{"Dusk", "Meadow", "Stone", "Tide"}, -1, 80}};
    for (const auto& c : cases) {
        detail.skins = c.skins, detail.current = c.current;
        UIDetailLevelWnd& window = Open();
        // Moved away from its opening place, so the list's position must follow the window's.
        window.Move(30, 40);
        window.SendMsg(nullptr, UIWindow::kMsgCommand, UIDetailLevelWnd::kCmdSkin);
        // The recorder never clears what it got, so the exact comparison below also demands a new
        // drop-down in the second round, not the first one filled again.
        RecordingWindow& list = Window(UIDetailLevelWnd::kComboBoxWnd);
        std::vector<std::string> expected{"row <Basic Skin>"};
        for (const std::string& skin : c.skins) expected.push_back("row " + skin);
        // Rows are one ahead of skin indexes because the basic skin is row 0: current skin 1
        // selects row 2, and -1 selects row 0.
        expected.push_back("40 " + std::to_string(c.current + 1));
        expected.push_back("83 57");
        EXPECT_EQ(list.got, expected);
        // The list is placed relative to the window, at 89, 155 here. Its height follows the row
        // rule: three skins and the basic one give 4 x 16 = 64.
        EXPECT_EQ((std::vector<int>{list.m_x, list.m_y, list.m_w, list.m_h}),
                  (std::vector<int>{30 + 59, 40 + 115, 181, c.height}));
        mgr.CloseWindowById(UIDetailLevelWnd::kWindowId);
    }
}

TEST_F(DetailLevelWndTest, ChoosingASkinSelectsItButTheCurrentOneAgainDoesNothing) {
    detail.skins = {"Dusk", "Meadow"}, detail.current = 0;
    UIDetailLevelWnd& window = Open();
    // Skin 0 is current, so row 1 does nothing. Two skins give rows 0 to 2, so 3 and -1 are
    // ignored. Row 2 selects index 1 and row 0 selects -1; choosing row 0 again changes nothing.
    const struct {
        int row;
        std::vector<std::string> calls;
    } steps[] = {{1, {}}, {3, {}}, {-1, {}}, {2, {"skin 1"}}, {0, {"skin -1"}}, {0, {}}};
    for (const auto& step : steps) {
        // Only the log is cleared; the current skin carries over, which is what makes the repeated
        // row 0 a no-op.
        detail.calls.clear();
        window.SendMsg(nullptr, UIDetailLevelWnd::kMsgSkinChosen, step.row);
        EXPECT_EQ(detail.calls, step.calls) << step.row;
    }
}

// A saved record of the window's own size (260 x 200) on the screen is
// taken; saving writes its real height.
TEST_F(DetailLevelWndTest, ALayoutRecordOfItsOwnSizeOnTheScreenIsKept) {
    // At 380, 280 the window just touches the screen's edges, since 380 + 260 = 640 and 280 + 200
    // = 480; x = 381 is one too far. A height of 175 or a negative x is refused as well, and a
    // refused record leaves the window at 200, 200.
    const struct {
        int x, y, w, h;
        int placedX, placedY;
    } cases[] = {
        {40, 50, 260, 200, 40, 50}, {380, 280, 260, 200, 380, 280}, {381, 50, 260, 200, 200, 200},
        {40, 50, 260, 175, 200, 200}, {-3, 50, 260, 200, 200, 200},
    };
    for (const auto& c : cases) {
        DETAILLEVELWNDINFO record;
        record.Set(c.x, c.y, c.w, c.h);
        UIDetailLevelWnd& window = Open();
        // The window keeps this pointer and SaveLayout writes through it, so the record must live
        // as long as the window holds it.
        window.SendMsg(nullptr, UIDetailLevelWnd::kMsgLayout, reinterpret_cast<intptr_t>(&record));
        EXPECT_EQ((std::vector<int>{window.m_x, window.m_y}), (std::vector<int>{c.placedX, c.placedY}))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
        window.Move(10, 20);
        window.SaveLayout();
        // A refused record is overwritten too: the one that came in with height 175 now holds 200.
        EXPECT_EQ((std::vector<int>{record.x, record.y, record.w, record.h}), (std::vector<int>{10, 20, 260, 200}));
        EXPECT_TRUE(record.IsValid(640, 480));
        // Detaches the record before closing, so the window no longer points at a local that ends
        // with this round.
        window.m_layoutInfo = nullptr;
        mgr.CloseWindowById(UIDetailLevelWnd::kWindowId);
        mgr.PurgeDeletedWindows();
    }
}

} // namespace
