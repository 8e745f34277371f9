// The mouse pass: scripted mouse states through probe windows.
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_mgr_input.h"
#include "fake_window_services.h"
#include "mouse_probe_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using Log = std::vector<std::string>;
constexpr int kPress = 1, kRelease = 3, kDouble = 4;

class UIWindowMgrMouseTest : public ::testing::Test {
protected:
    void TearDown() override {
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    void SetUp() override {
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
    }
    // Listed windows are owned by the manager.
    MouseProbe* Add(const char* name, int x, int y, int w, int h) {
        auto* probe = new MouseProbe(log, name, x, y, w, h);
        probe->m_mgr = &mgr;
        mgr.AddWindow(probe);
        return probe;
    }
    int Pass(int x, int y, int left = 0, int right = 0, int wheel = 0) {
        input.Frame(x, y, left, right, wheel);
        return mgr.HandleMouseInput();
    }
    Log Take() { return std::exchange(log, {}); }

    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    Log log;
    UIWindowMgr mgr;
};

TEST_F(UIWindowMgrMouseTest, PressRaisesTheFrameAndEventsArriveInLocalPoints) {
    MouseProbe* a = Add("A", 10, 10, 100, 100);
    MouseProbe* b = Add("B", 50, 50, 100, 100);
    EXPECT_EQ(Pass(20, 30, kPress), 1);
    EXPECT_EQ(mgr.m_drawList.back(), a);
    EXPECT_EQ(Take(), (Log{"A:Enter", "A:LDown 10,20", "A:Move 10,20"}));
    EXPECT_EQ(Pass(20, 30, 0, 0, 120), 1);  // standing still: a hover each frame
    EXPECT_EQ(Take(), (Log{"A:Hover 10,20", "A:Wheel 120"}));
    EXPECT_EQ(Pass(500, 500), 0);
    EXPECT_EQ(Take(), Log{"A:Leave"});
    EXPECT_EQ(a->m_globalMoves, 3);
    EXPECT_EQ(b->m_globalMoves, 3);
    EXPECT_EQ(mgr.m_lastMouseX, 500);
}

TEST_F(UIWindowMgrMouseTest, ButtonsAndDoubleClicks) {
    Add("A", 0, 0, 100, 100);
    Pass(5, 5);
    Take();
    input.mouse.swapped = 1;  // the physical right button is the primary one
    Pass(5, 5, 0, kPress);
    EXPECT_EQ(Take(), (Log{"A:LDown 5,5", "A:Hover 5,5"}));
    Pass(5, 5, kRelease, kRelease);
    EXPECT_EQ(Take(), (Log{"A:Hover 5,5", "A:RUp 5,5", "A:LUp 5,5"}));
    input.mouse.swapped = 0;
    Pass(5, 5, kDouble);  // without capture: the double click alone
    EXPECT_EQ(Take(), (Log{"A:LDbl 5,5", "A:Hover 5,5"}));
    Pass(5, 5, 0, kDouble);
    EXPECT_EQ(Take(), (Log{"A:RDbl 5,5", "A:Hover 5,5"}));
}

TEST_F(UIWindowMgrMouseTest, TheCaptureWindowTakesEverythingButTheSecondaryButton) {
    MouseProbe* a = Add("A", 10, 10, 50, 50);
    Add("B", 200, 200, 50, 50);
    mgr.SetCaptureWindow(a);
    EXPECT_EQ(Pass(220, 220, kDouble, kPress), 1);  // over B, yet A's
    EXPECT_EQ(Take(), (Log{"A:LDown 210,210", "A:LDbl 210,210", "A:Move 210,210"}));
    modes.replay = true;
    input.gameMode = true;  // replay playback in the game: no double clicks
    Pass(220, 220, kDouble);
    EXPECT_EQ(Take(), Log{"A:Hover 210,210"});
    Pass(220, 220, kRelease);
    EXPECT_EQ(Take(), (Log{"A:Hover 210,210", "A:LUp 210,210"}));
}

TEST_F(UIWindowMgrMouseTest, AWindowDeletingItselfHearsNothingMoreAndLosesTheFocus) {
    MouseProbe* a = Add("A", 0, 0, 100, 100);
    MouseProbe* focused = new MouseProbe(log, "F", 5, 5, 10, 10);
    a->AddChild(focused);
    mgr.SetFocusWindow(focused);
    a->m_deleteOnRelease = true;
    Pass(50, 50);
    Take();
    Pass(50, 50, kRelease);
    EXPECT_EQ(Take(), (Log{"A:Hover 50,50", "A:LUp 50,50"}));
    EXPECT_EQ(mgr.m_drawList.size(), 1u);  // alive until the next pass
    EXPECT_EQ(Pass(50, 50), 0);
    EXPECT_TRUE(mgr.m_drawList.empty());
    EXPECT_EQ(mgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(mgr.m_hoverWnd, nullptr);
    EXPECT_EQ(Take(), Log{});  // the focus child went with it, unheard
}

TEST_F(UIWindowMgrMouseTest, AModalBoxKeepsQueuedWindowsAndClicksAway) {
    MouseProbe* other = Add("O", 0, 0, 100, 100);
    MouseProbe* box = Add("M", 300, 300, 50, 50);
    MouseProbe* queued = Add("Q", 500, 0, 10, 10);
    mgr.m_modalWnd = box;
    mgr.QueueWindowDelete(queued);
    EXPECT_EQ(Pass(10, 10, kPress), 1);
    EXPECT_EQ(Take(), Log{"O:Enter"});  // entered, but no click reaches it
    EXPECT_EQ(mgr.m_drawList.back(), queued);
    EXPECT_EQ(mgr.m_drawList.size(), 3u);
    Pass(310, 310, kPress);
    EXPECT_EQ(Take(), (Log{"M:Enter", "O:Leave", "M:LDown 10,10", "M:Move 10,10"}));
    mgr.m_modalWnd = nullptr;
    Pass(310, 310);
    EXPECT_EQ(mgr.m_drawList.size(), 2u);
    (void)other;
}

TEST_F(UIWindowMgrMouseTest, MovingBetweenWindowsEntersLeavesAndEndsTheOld) {
    Add("A", 0, 0, 100, 100);
    Add("B", 200, 0, 100, 100);
    Pass(10, 10);
    Take();
    Pass(210, 20);
    EXPECT_EQ(Take(), (Log{"B:Enter", "A:Leave", "B:Move 10,20", "A:Move 210,20"}));
}

TEST_F(UIWindowMgrMouseTest, ClickThroughWindowsAndDrops) {
    MouseProbe* a = Add("A", 0, 0, 100, 100);
    a->m_clickThrough = true;
    EXPECT_EQ(Pass(10, 10), 2);
    EXPECT_FALSE(mgr.DropAt(500, 500, nullptr));
    EXPECT_TRUE(mgr.DropAt(10, 10, nullptr));
}

// A see-through pane (the chat history) drawn over a window lets the click
// through to that window; over the world it takes the click itself, as a
// click that also reaches the world, and its window does not come up.
TEST_F(UIWindowMgrMouseTest, ASeeThroughPaneLetsTheClickThroughToTheWindowUnderIt) {
    MouseProbe* menu = Add("W", 0, 0, 100, 100);
    MouseProbe* pane = Add("P", 50, 0, 200, 100);
    pane->m_clickThrough = true;
    MouseProbe* later = Add("L", 400, 0, 50, 50);
    EXPECT_EQ(mgr.HitTest(60, 10), menu);
    EXPECT_EQ(Pass(60, 10, kPress), 1);
    EXPECT_EQ(Take(), (Log{"W:Enter", "W:LDown 60,10", "W:Move 60,10"}));
    EXPECT_EQ(mgr.m_drawList.back(), menu) << "the window pressed comes up";
    Pass(60, 10, kRelease);
    Take();
    // Beside the window only the pane lies there.
    EXPECT_EQ(Pass(200, 10, kPress), 2);
    EXPECT_EQ(Take(), (Log{"P:Enter", "W:Leave", "P:LDown 150,10", "P:Move 150,10", "W:Move 200,10"}));
    EXPECT_NE(mgr.m_drawList.back(), pane) << "a click through to the world raises nothing";
    EXPECT_TRUE(mgr.DropAt(60, 10, nullptr));
    (void)later;
}

// While a modal box runs it stays on top: a window added or raised goes
// directly under it.
TEST_F(UIWindowMgrMouseTest, AModalBoxStaysOnTopOfWindowsAddedOrRaised) {
    MouseProbe* other = Add("O", 0, 0, 100, 100);
    MouseProbe* box = Add("M", 0, 0, 50, 50);
    mgr.m_modalWnd = box;
    MouseProbe* added = Add("N", 0, 0, 100, 100);
    EXPECT_EQ(mgr.m_drawList.back(), box);
    EXPECT_EQ(*std::prev(mgr.m_drawList.end(), 2), added);
    mgr.BringToTop(other);
    EXPECT_EQ(mgr.m_drawList.back(), box);
    EXPECT_EQ(*std::prev(mgr.m_drawList.end(), 2), other);
    EXPECT_EQ(Pass(10, 10, kPress), 1);
    EXPECT_EQ(Take(), (Log{"M:Enter", "M:LDown 10,10", "M:Move 10,10"}));
    mgr.m_modalWnd = nullptr;
    mgr.BringToTop(added);
    EXPECT_EQ(mgr.m_drawList.back(), added);
}

TEST_F(UIWindowMgrMouseTest, HitTestSkipsHiddenWindowsAndForgetsDeletedOnes) {
    MouseProbe* lower = Add("L", 0, 0, 100, 100);
    MouseProbe* upper = Add("U", 0, 0, 100, 100);
    upper->m_show = 0;
    EXPECT_EQ(mgr.HitTest(5, 5), lower);
    mgr.DestroyWindowNow(lower);
    Take();
    EXPECT_EQ(mgr.HitTest(5, 5), nullptr);  // the old window is not called by serial
    EXPECT_EQ(Take(), Log{});
}

// A drop is written into a replay being recorded before the window takes
// it, in the window's own coordinates, whether the window lay under the
// point or was named (the shortcut bar, given a skill dragged by name);
// nothing for a window that records no drops, while no recording runs, or
// when the named window is not open.
TEST_F(UIWindowMgrMouseTest, DropsAreRecordedBeforeTheWindowTakesThem) {
    FakeWindowServices services;
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    services.replayFlags = {{5, 36}};
    MouseProbe* bar = Add("S", 100, 50, 200, 40);
    bar->m_id = 36;
    mgr.m_windowMap[36] = bar;  // as opening it by its id keeps it
    MouseProbe* other = Add("O", 400, 0, 50, 50);
    other->m_id = 9;
    struct Drag {
    } dragged;
    auto* drag = reinterpret_cast<DRAG_INFO*>(&dragged);
    constexpr int kByPoint = -1;
    const struct {
        const char* what;
        bool recording;
        int byId;  // kByPoint: the window under the point
        int x, y;
        const char* taker;  // the window that took it, or null
        int recordedId;     // 0: no record
        int localX, localY;
    } cases[] = {
        {"the bar under the point", true, kByPoint, 130, 60, "S", 36, 30, 10},
        {"the bar by its id", true, 36, 90, 45, "S", 36, -10, -5},
        {"a window that records no drops", true, kByPoint, 410, 10, "O", 0, 10, 10},
        {"the bar while not recording", false, 36, 130, 60, "S", 0, 30, 10},
        {"a window not open", true, 159, 130, 60, nullptr, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.replayRecording = c.recording;
        services.replayRecords.clear();
        Take();
        const bool taken = c.byId == kByPoint ? mgr.DropAt(c.x, c.y, drag) : mgr.DropOnWindowById(c.byId, c.x, c.y, drag);
        EXPECT_EQ(taken, c.taker != nullptr);
        Log drops;
        for (const std::string& line : Take())
            if (line.find(":Drop ") != std::string::npos) drops.push_back(line);
        if (c.taker)
            EXPECT_EQ(drops, Log{std::string(c.taker) + ":Drop " + std::to_string(c.localX) + "," + std::to_string(c.localY)});
        else
            EXPECT_TRUE(drops.empty());
        if (c.recordedId == 0) {
            EXPECT_TRUE(services.replayRecords.empty());
            continue;
        }
        ASSERT_EQ(services.replayRecords.size(), 1u);
        const auto& [bytes, timeKind] = services.replayRecords[0];
        ASSERT_EQ(bytes.size(), 372u);
        auto le = [&bytes](size_t at, int width) {
            uint32_t value = 0;
            for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + size_t(i)];
            return value;
        };
        EXPECT_EQ(le(2, 2), 901u);
        EXPECT_EQ(le(6, 4), uint32_t(c.recordedId));
        EXPECT_EQ(le(10, 4), uint32_t(c.localX));
        EXPECT_EQ(le(14, 4), uint32_t(c.localY));
        EXPECT_EQ(timeKind, 42);
    }
    mgr.m_windowMap.erase(36);
    (void)other;
}

} // namespace
