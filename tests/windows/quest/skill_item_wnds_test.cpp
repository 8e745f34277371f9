// The cart choice, the graffiti text and the two slot machines, clicked
// where they stand on the screen: the looks a base level offers and what a
// look sends, the graffiti text's request and its Cancel, the taming and
// collection machines' clicks, their stop frames from the result and their
// closing two seconds after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/formats/act_res.h"
#include "game/character_requests.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/pointer.h"
#include "windows/quest/skill_item_wnds.h"
#include "windows/quest/slot_machine_wnds.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

constexpr int kToad = 110001;
constexpr int kMachineMotions = 10;

class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// The window services that also keep the graffiti request's record, which
// lives only for the call.
struct TextKeepingServices : FakeWindowServices {
    explicit TextKeepingServices(FakeWindowServices& pictureSource) : pictures(pictureSource) {
        bitmaps = pictureSource.bitmaps;
    }
    CBitmapRes* GetUIBitmap(const char* path) override { return pictures.GetUIBitmap(path); }
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        FakeWindowServices::SendModeMsg(message, a, b);
        if (message == UIGraffiStrboxWnd::kModeWriteText && a) texts.push_back(*reinterpret_cast<const game::GroundSkillText*>(a));
    }
    FakeWindowServices& pictures;
    std::vector<game::GroundSkillText> texts;
};

class SkillItemWndsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    SkillItemWndsTest() {
        g_windowMgr.m_screenWidth = 1024;
        g_windowMgr.m_screenHeight = 768;
        // Both machines' actions: a standing action of one motion, then the
        // spinning one of ten.
        sprites::ActData data;
        sprites::ActMotionData motion;
        motion.layers = {sprites::ActLayerData{}};
        data.actions = {{motion}, std::vector<sprites::ActMotionData>(kMachineMotions, motion)};
        const std::vector<uint8_t> bytes = sprites::WriteAct(data);
        EXPECT_TRUE(machine.ReadFrom(bytes.data(), bytes.size(), "machine.act"));
        harness.services.actions[UIPetTamingDeceiveWnd::kAction] = &machine;
        harness.services.actions[CUICollectionSystemWnd::kAction] = &machine;
    }

    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }
    // One frame of the game: the window's process step, then its drawing.
    template <class Window>
    void Frame(Window& window, uint32_t ms) {
        harness.AdvanceMs(ms);
        window.OnProcess();
        window.OnDraw();
    }
    bool Closed(int id) const {
        for (int closed : harness.services.closedIds)
            if (closed == id) return true;
        return false;
    }

    BuiltInMessages messages;
    WindowHarness harness;
    Pointer pointer;
    NoImages images;
    CActRes machine{images};
};

// --- Opened by the window manager ---

TEST_F(SkillItemWndsTest, EachWindowOpensByItsIdAtItsPlace) {
    RegisterSkillItemWindows();
    struct Case {
        int id, w, h, x, y;
    };
    // On a 1024 x 768 screen: centred columns move 192 pixels right, scaled
    // rows take 768 / 480 of their value; the machines stand in the middle.
    const Case cases[] = {
        {UIPetTamingDeceiveWnd::kWindowId, 196, 256, 512 - 98, 384 - 128},
        {UISelectCartWnd::kWindowId, 385, 98, 200 + 192, 200 * 768 / 480},
        {UIGraffiStrboxWnd::kWindowId, 280, 120, 185 + 192, 300 * 768 / 480 - 60},
        {CUICollectionSystemWnd::kWindowId, 196, 256, 512 - 98, 384 - 128},
    };
    g_session.m_level = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.OpenWindowById(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ((std::vector<int>{window->m_w, window->m_h, window->m_x, window->m_y}),
                  (std::vector<int>{c.w, c.h, c.x, c.y}));
        // The graffiti box is made anew at each call and is found by no id.
        if (c.id == UIGraffiStrboxWnd::kWindowId) g_windowMgr.QueueWindowDelete(window);
        else g_windowMgr.CloseWindowById(c.id);
    }
    g_windowMgr.PurgeDeletedWindows();
    UnregisterSkillItemWindows();
}

// --- The cart choice ---

TEST_F(SkillItemWndsTest, CartLooksFollowTheBaseLevelAndALookClickedSendsItsNumber) {
    struct Case {
        int level, looks, height;
    };
    for (const Case& c : {Case{0, 0, 98}, Case{40, 1, 98}, Case{41, 2, 98}, Case{91, 5, 98}, Case{131, 9, 196},
                          Case{250, 9, 196}}) {
        SCOPED_TRACE(c.level);
        g_session.m_level = c.level;
        Sent().clear();
        harness.services.closedIds.clear();
        UISelectCartWnd window;
        window.Create(385, 98);
        window.Move(200, 200);
        EXPECT_EQ(window.m_cartCount, c.looks);
        EXPECT_EQ(window.m_h, c.height);
        OnTheScreen shown{window};
        for (int k = 0; k < c.looks; ++k) {
            const auto* look = dynamic_cast<const UISpriteButton*>(Pointer::Control(window, cart_looks::kFirstLookId + k));
            ASSERT_NE(look, nullptr) << k;
            EXPECT_EQ(look->m_w, cart_looks::kLookSize);
        }
        EXPECT_EQ(Pointer::Control(window, cart_looks::kFirstLookId + c.looks), nullptr);
        // A look id past the offered ones is ignored.
        window.SendMsg(nullptr, UIWindow::kMsgCommand, cart_looks::kFirstLookId + c.looks);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(harness.services.closedIds.empty());
        if (c.looks == 0) continue;
        // The last look, clicked in its middle, sends its number and closes.
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(window, cart_looks::kFirstLookId + c.looks - 1, &why)) << why;
        EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{UISelectCartWnd::kModeChooseLook, c.looks, 0}}));
        EXPECT_EQ(harness.services.closedIds, std::vector<int>{UISelectCartWnd::kWindowId});
    }
}

TEST_F(SkillItemWndsTest, CartLooksStandInTheirCellsMovedByTheirKind) {
    struct Case {
        int k, x, y;
    };
    for (const Case& c : {Case{0, 0, 15}, Case{1, 70, 15}, Case{2, 140, 28}, Case{3, 228, 18}, Case{4, 295, 23},
                          Case{5, 13, 110}, Case{8, 223, 110}, Case{9, 280, 97}, Case{11, 70, 169}}) {
        SCOPED_TRACE(c.k);
        int x = -1, y = -1;
        cart_looks::LookPlace(c.k, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(cart_looks::SpriteName(12), std::string());
    EXPECT_EQ(cart_looks::SpriteName(-1), std::string());
}

TEST_F(SkillItemWndsTest, CartChoiceDragsOnlyByItsTitleStrip) {
    g_session.m_level = 41;
    UISelectCartWnd window;
    window.Create(385, 98);
    window.Move(200, 200);
    OnTheScreen shown{window};
    pointer.DragFromTo(450, 260, 490, 280);  // the body beside the looks
    EXPECT_EQ(window.m_x, 200);
    EXPECT_EQ(window.m_y, 200);
    pointer.DragFromTo(450, 208, 490, 228);  // the title strip
    EXPECT_EQ(window.m_x, 240);
    EXPECT_EQ(window.m_y, 220);
}

// --- The graffiti text ---

TEST_F(SkillItemWndsTest, GraffitiOkSendsTheSkillWithItsTextAndCancelSendsNothing) {
    TextKeepingServices services{harness.services};
    shell::ScopedInstall<IWindowServices> installed{&services};
    const int32_t skill[4] = {220, 31, 42, 3};
    struct Case {
        int command;
        const char* typed;
        bool sent;
    };
    for (const Case& c : {Case{UIGraffiStrboxWnd::kCmdOk, "Keep off the pond", true},
                          Case{UIGraffiStrboxWnd::kCmdCancel, "Never mind", false}}) {
        SCOPED_TRACE(c.command);
        services.texts.clear();
        services.modeMessages.clear();
        services.deleted.clear();
        auto* window = new UIGraffiStrboxWnd;
        window->Create(280, 120);
        window->Move(300, 240);
        window->SendMsg(nullptr, UIGraffiStrboxWnd::kMsgSkill, reinterpret_cast<intptr_t>(skill));
        EXPECT_EQ(services.focus, window->m_edit);
        window->m_edit->SetText(c.typed);
        {
            OnTheScreen shown{*window};
            std::string why;
            ASSERT_TRUE(pointer.ClickControl(*window, c.command, &why)) << why;
        }
        EXPECT_EQ(services.deleted, std::vector<UIWindow*>{window});
        ASSERT_EQ(services.texts.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const game::GroundSkillText& sent = services.texts.front();
            EXPECT_EQ(sent.skillId, 220);
            EXPECT_EQ(sent.x, 31);
            EXPECT_EQ(sent.y, 42);
            EXPECT_EQ(sent.level, 3);
            EXPECT_EQ(sent.text, c.typed);
        } else {
            EXPECT_TRUE(services.modeMessages.empty());
        }
        delete window;
        services.focus = nullptr;  // went with the window
    }
}

TEST_F(SkillItemWndsTest, GraffitiTextKeepsSeventyEightCharactersAndEnterIsOk) {
    TextKeepingServices services{harness.services};
    shell::ScopedInstall<IWindowServices> installed{&services};
    UIGraffiStrboxWnd window;
    window.Create(280, 120);
    window.m_edit->SetText(std::string(100, 'w').c_str());
    EXPECT_EQ(std::string(window.m_edit->GetText()).size(), size_t(UIGraffiStrboxWnd::kMaxChars));
    window.SendMsg(nullptr, UIWindow::kMsgEnter);
    ASSERT_EQ(services.texts.size(), 1u);
    EXPECT_EQ(services.texts.front().text, std::string(78, 'w'));
}

// --- The taming machine ---

TEST_F(SkillItemWndsTest, TamingMachineTakesOneClickAndNoneDuringPlayback) {
    struct Case {
        bool playing;
        std::vector<ModeMsg> sent;
    };
    for (const Case& c : {Case{false, {{UIPetTamingDeceiveWnd::kModeTame, kToad, 0}}}, Case{true, {}}}) {
        SCOPED_TRACE(c.playing);
        Sent().clear();
        harness.services.replayPlaying = c.playing;
        UIPetTamingDeceiveWnd window;
        window.Create(196, 256);
        window.Move(414, 256);
        window.SendMsg(nullptr, slot_machine::kMsgResult, 0, kToad);
        OnTheScreen shown{window};
        pointer.ClickAt(512, 384);
        pointer.ClickAt(520, 390);  // the second click
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(window.m_action, c.playing ? 0 : 1);
    }
}

TEST_F(SkillItemWndsTest, TamingMachineStopsOnTheResultsFrameAndClosesTwoSecondsLater) {
    struct Case {
        int result;  // what the result packet's handler sends: 7 tamed, 3 not
    };
    for (const Case& c : {Case{3}, Case{7}}) {
        SCOPED_TRACE(c.result);
        harness.services.closedIds.clear();
        UIPetTamingDeceiveWnd window;
        window.Create(196, 256);
        window.SendMsg(nullptr, slot_machine::kMsgResult, 0, kToad);
        window.OnLBtnDown(98, 128);
        // Clicked, the machine spins on, past its stop frame, until the
        // result comes: it shows no result of its own.
        bool metSeven = false;
        for (int i = 0; i < 200; ++i) {
            Frame(window, 16);
            metSeven |= window.Frame() == 7;
        }
        EXPECT_TRUE(metSeven);
        EXPECT_FALSE(window.Standing());
        EXPECT_FALSE(Closed(UIPetTamingDeceiveWnd::kWindowId));
        window.SendMsg(nullptr, slot_machine::kMsgResult, 1, c.result);
        int frames = 0;
        while (!window.Standing() && frames < 1000) {
            Frame(window, 16);
            ++frames;
        }
        ASSERT_TRUE(window.Standing());
        EXPECT_EQ(window.Frame(), c.result);
        const int tick = window.m_tick;
        // It stands still, and closes once 2 s have passed since it stopped.
        Frame(window, 16);
        Frame(window, 1999);
        EXPECT_EQ(window.m_tick, tick);
        EXPECT_FALSE(Closed(UIPetTamingDeceiveWnd::kWindowId));
        Frame(window, 1);
        EXPECT_TRUE(Closed(UIPetTamingDeceiveWnd::kWindowId));
    }
}

// --- The collection machine ---

TEST_F(SkillItemWndsTest, CollectionMachineSendsOnTheFirstClickOnlyAndTakesNoFrameMessages) {
    CUICollectionSystemWnd window;
    window.Create(196, 256);
    window.Move(414, 256);
    window.SendMsg(nullptr, slot_machine::kMsgResult, 0, kToad);
    OnTheScreen shown{window};
    pointer.ClickAt(512, 384);
    pointer.ClickAt(500, 300);
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{CUICollectionSystemWnd::kModeCollect, kToad, 0}}));
    EXPECT_EQ(window.m_action, 1);
    // Enter, Esc and the close button's command reach nothing.
    for (int message : {int(UIWindow::kMsgEnter), int(UIWindow::kMsgEsc)}) EXPECT_EQ(window.SendMsg(nullptr, message), 0);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, 164);
    EXPECT_TRUE(harness.services.closedIds.empty());
    // The machine cannot be dragged.
    pointer.DragFromTo(420, 260, 470, 300);
    EXPECT_EQ(window.m_x, 414);
    EXPECT_EQ(window.m_y, 256);
}

TEST_F(SkillItemWndsTest, CollectionMachineRestartsAtTwoHundredMillisecondsAMotionAndStopsOnTheAnswer) {
    struct Case {
        int answer;  // 7 collected, 3 not
    };
    for (const Case& c : {Case{7}, Case{3}}) {
        SCOPED_TRACE(c.answer);
        harness.services.closedIds.clear();
        CUICollectionSystemWnd window;
        window.Create(196, 256);
        window.SendMsg(nullptr, slot_machine::kMsgResult, 0, kToad);
        window.OnLBtnDown(98, 128);
        for (int i = 0; i < 30; ++i) Frame(window, 16);  // spinning: a motion a frame
        EXPECT_FALSE(window.m_stopped);
        window.SendMsg(nullptr, slot_machine::kMsgResult, 1, c.answer);
        EXPECT_EQ(window.m_motion, 0);
        // One motion every 200 ms and a little: a frame of 200 ms steps none.
        Frame(window, 200);
        EXPECT_EQ(window.m_motion, 0);
        Frame(window, 1);
        EXPECT_EQ(window.m_motion, 1);
        std::vector<int> motions{1};
        for (int i = 1; i < c.answer; ++i) {
            Frame(window, 201);
            motions.push_back(window.m_motion);
        }
        std::vector<int> expected;
        for (int m = 1; m <= c.answer; ++m) expected.push_back(m);
        EXPECT_EQ(motions, expected);
        Frame(window, 16);
        EXPECT_TRUE(window.m_stopped);
        Frame(window, 2000);
        EXPECT_EQ(window.m_motion, c.answer);
        EXPECT_FALSE(Closed(CUICollectionSystemWnd::kWindowId));
        Frame(window, 1);
        EXPECT_TRUE(Closed(CUICollectionSystemWnd::kWindowId));
    }
}

TEST_F(SkillItemWndsTest, CollectionMachineNeverStopsOnAMotionPastItsAction) {
    CUICollectionSystemWnd window;
    window.Create(196, 256);
    window.OnLBtnDown(98, 128);
    window.SendMsg(nullptr, slot_machine::kMsgResult, 1, kMachineMotions);
    for (int i = 0; i < 100; ++i) Frame(window, 250);
    EXPECT_FALSE(window.m_stopped);
    EXPECT_TRUE(harness.services.closedIds.empty());
}

} // namespace
