// The quit, restart, rebirth and escape windows: which mode messages each
// button, clicked by the pointer, sends to the game mode and whether the
// window closes before or after; Enter in each; the escape window's three
// layouts; the restart question of the escape window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "windows/exit_windows_fakes.h"
#include "windows/hud/exit_boxes.h"
#include "windows/hud/exit_esc_option_wnd.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"

namespace {

using windows_test::FakeExitNeighbours;
using windows_test::WindowHarness;

// One mode message the game mode received, with the number of windows
// closed before it arrived.
struct Sent {
    int message;
    intptr_t value;
    size_t closedBefore;
    bool operator==(const Sent&) const = default;
};

// The game mode as the windows see it: it keeps what it is sent.
class OrderingGameMode final : public CMode {
public:
    explicit OrderingGameMode(const FakeWindowServices& services) : m_services(services) {
        m_previous = g_modeMgr.m_curMode, m_previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = this, g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    ~OrderingGameMode() override { g_modeMgr.m_curMode = m_previous, g_modeMgr.m_curModeType = m_previousType; }
    intptr_t SendMsg(int message, intptr_t value, intptr_t, intptr_t, intptr_t) override {
        sent.push_back({message, value, m_services.closedIds.size()});
        return 0;
    }
    std::vector<Sent> sent;

private:
    const FakeWindowServices& m_services;
    CMode* m_previous = nullptr;
    int m_previousType = 0;
};

class ExitWindowsTest : public ::testing::Test {
protected:
    std::unique_ptr<UIExitBox> Make(int windowId) {
        std::unique_ptr<UIExitBox> window;
        switch (windowId) {
        case UIQuitWnd::kWindowId: window = std::make_unique<UIQuitWnd>(); break;
        case UIRestartWnd::kWindowId: window = std::make_unique<UIRestartWnd>(); break;
        case UIRebirthWnd::kWindowId: window = std::make_unique<UIRebirthWnd>(); break;
        default: window = std::make_unique<UIEscOptionWnd>(); break;
        }
        window->Create(280, windowId == UIRebirthWnd::kWindowId ? 143 : 120);
        return window;
    }
    static UIWindow* Child(UIWindow& window, int id) {
        for (UIWindow* child : window.m_children)
            if (child->m_id == id) return child;
        return nullptr;
    }

    // A click by the pointer on the window's button, the window on the
    // screen for it.
    void Click(UIWindow& window, int control) {
        OnTheScreen shown{window};
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, control, &why)) << why;
    }

    WindowHarness harness;
    windows_test::BuiltInMessages messages;
    Pointer pointer;
    FakeExitNeighbours game;
    shell::ScopedInstall<IExitWindowNeighbours> installed{&game};
    OrderingGameMode mode{harness.services};
};

TEST_F(ExitWindowsTest, EachButtonSendsItsRequestAndClosesInItsOrder) {
    constexpr int kQuit = 48, kRestart = 19, kRebirth = 129, kEsc = 155;
    struct Row {
        int window, control;
        std::vector<Sent> sent;  // with the closes counted before each
        std::vector<int> closed, opened;
    };
    const Row rows[] = {
        // The quit box's "esc_01" (183) goes to character selection; its quit sends before it closes.
        {kQuit, 183, {{25, 1, 0}}, {kQuit}, {}},
        {kQuit, 184, {{88, 0, 0}}, {kQuit}, {}},
        {kQuit, 148, {}, {kQuit}, {}},
        // In the restart box 183 restarts and 215 goes to character selection; quitting closes first.
        {kRestart, 183, {{25, 0, 0}}, {kRestart}, {}},
        {kRestart, 215, {{25, 1, 0}}, {kRestart}, {}},
        {kRestart, 214, {{88, 0, 1}}, {kRestart}, {}},
        {kRestart, 148, {}, {kRestart}, {}},
        {kRebirth, 316, {{251, 0, 0}}, {kRebirth}, {}},
        {kRebirth, 183, {{25, 0, 0}}, {kRebirth}, {}},
        {kRebirth, 215, {{25, 1, 0}}, {kRebirth}, {}},
        {kRebirth, 214, {{88, 0, 1}}, {kRebirth}, {}},
        {kRebirth, 148, {}, {kRebirth}, {}},
        // The escape window: character selection also closes the party seek window.
        {kEsc, 334, {{25, 1, 0}}, {kEsc, 164}, {}},
        {kEsc, 331, {}, {}, {57}},
        {kEsc, 332, {}, {}, {13}},
        {kEsc, 333, {}, {}, {156}},
        {kEsc, 214, {{88, 0, 1}}, {kEsc}, {}},
        {kEsc, 148, {}, {kEsc}, {}},
        {kEsc, 316, {{251, 0, 0}}, {kEsc}, {}},
        // Ids a window has no button for do nothing.
        {kQuit, 215, {}, {}, {}},
        {kRestart, 316, {}, {}, {}},
        {kEsc, 183, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "window " << row.window << ", control " << row.control);
        std::unique_ptr<UIExitBox> window = Make(row.window);
        mode.sent.clear();
        harness.services.closedIds.clear();
        harness.services.openedIds.clear();
        // A button in view is clicked; an id the layout shows no button for
        // is told by message.
        const UIWindow* button = Child(*window, row.control);
        if (button && button->m_x >= 0 && button->m_y >= 0) Click(*window, row.control);
        else EXPECT_EQ(window->SendMsg(nullptr, UIWindow::kMsgCommand, row.control), 0);
        EXPECT_EQ(mode.sent, row.sent);
        EXPECT_EQ(harness.services.closedIds, row.closed);
        EXPECT_EQ(harness.services.openedIds, row.opened);
    }
}

TEST_F(ExitWindowsTest, EnterQuitsInTheQuitBoxGoesToCharacterSelectionInTheOthersAndNothingInTheEscapeWindow) {
    const struct {
        int window;
        std::vector<Sent> sent;
    } rows[] = {
        {48, {{88, 0, 0}}},
        {19, {{25, 1, 0}}},
        {129, {{25, 1, 0}}},
        {155, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        std::unique_ptr<UIExitBox> window = Make(row.window);
        mode.sent.clear();
        harness.services.closedIds.clear();
        window->SendMsg(nullptr, UIWindow::kMsgEnter);
        EXPECT_EQ(mode.sent, row.sent);
    }
}

TEST_F(ExitWindowsTest, TheEscapeWindowsLayoutFollowsDeathAndTheReviveItem) {
    const struct {
        bool dead, reviveItem;
        int height;
        std::vector<int> shown;  // control ids top to bottom
    } rows[] = {
        {false, true, 162, {334, 331, 332, 333, 214, 148}},
        {true, false, 70, {335, 148}},
        {true, true, 93, {316, 335, 148}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "dead " << row.dead << ", revive item " << row.reviveItem);
        game.dead = row.dead, game.reviveItem = row.reviveItem;
        std::unique_ptr<UIExitBox> window = Make(155);
        EXPECT_EQ(window->m_h, row.height);
        ASSERT_EQ(window->m_children.size(), 8u);
        std::map<int, int> shownByRow;  // y to control id
        for (UIWindow* button : window->m_children) {
            EXPECT_EQ(button->m_w, WindowHarness::WidthOf("esc_01a.bmp"));
            if (button->m_x == -100 && button->m_y == -100) continue;
            EXPECT_EQ(button->m_x, 29);
            shownByRow[button->m_y] = button->m_id;
        }
        std::map<int, int> expected;
        for (size_t k = 0; k < row.shown.size(); ++k) expected[22 + 23 * int(k)] = row.shown[k];
        EXPECT_EQ(shownByRow, expected);
    }
}

TEST_F(ExitWindowsTest, TheEscapeWindowRestartsOnlyWhenTheQuestionIsAnsweredYes) {
    game.dead = true;
    std::unique_ptr<UIExitBox> window = Make(155);
    game.answer = 151;
    Click(*window, 335);
    EXPECT_TRUE(mode.sent.empty());
    EXPECT_TRUE(harness.services.closedIds.empty());
    game.answer = 150;
    Click(*window, 335);
    EXPECT_EQ(mode.sent, (std::vector<Sent>{{25, 0, 0}}));
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{155});
    EXPECT_EQ(game.questions, (std::vector<std::string>(2, MsgStr(1548))));
}

TEST_F(ExitWindowsTest, OutsideTheGameNoRequestGoesAnywhere) {
    g_modeMgr.m_curModeType = CModeMgr::kLoginMode;
    std::unique_ptr<UIExitBox> window = Make(48);
    window->SendMsg(nullptr, UIWindow::kMsgCommand, 184);
    EXPECT_TRUE(mode.sent.empty());
    g_modeMgr.m_curModeType = CModeMgr::kGameMode;
}

} // namespace
