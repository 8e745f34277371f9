// The manager's draw list, its deferred deletion and its redraws.
#include "ui/manager/ui_window_mgr.h"
#include "probe_window.h"
#include "ui/manager/ui_window_registry.h"

#include <gtest/gtest.h>

namespace {

class UIWindowMgrTest : public ::testing::Test {
protected:
    std::vector<int> Ids() {
        std::vector<int32_t> ids(mgr.m_drawList.size());
        ids.resize(static_cast<size_t>(mgr.GetWindowIds(ids.data())));
        return {ids.begin(), ids.end()};
    }
    ProbeLog log;
    ProbeRegistration probes{log, {1, 4, 12, 16, 17, 19, 78, 130, 204, 251}};
    UIWindowMgr mgr;
};

// A window whose default place was made for a wider screen (the trade
// window, 560 wide at 100 + (W - 640) / 2), or that grew as it was made
// (the equipment window, 20 pixels taller), opens whole on the screen, as
// near its place as it fits; where it fits, it keeps its place.
TEST_F(UIWindowMgrTest, WindowsOpenWholeOnTheScreen) {
    struct Growing : UIWindow {
        void OnCreate(int cx, int cy) override { Resize(cx, cy + 20); }
    };
    RegisterWindowConstructor(31, [](int) -> UIWindow* { return new UIWindow; });
    RegisterWindowConstructor(10, [](int) -> UIWindow* { return new Growing; });
    const struct {
        int width, height, id, x, y;
    } cases[] = {
        {640, 480, 31, 80, 100}, {640, 480, 10, 185, 480 - 187},
        {800, 600, 31, 180, 125}, {800, 600, 10, 265, 375},
        {400, 300, 31, 0, 0},  // larger than the screen: its top left corner on it
    };
    for (const auto& c : cases) {
        mgr.DestroyAllWindows();
        mgr.SetScreenSize(c.width, c.height);
        UIWindow* window = mgr.OpenWindowById(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, c.x) << c.id << " at " << c.width;
        EXPECT_EQ(window->m_y, c.y) << c.id << " at " << c.width;
    }
    mgr.DestroyAllWindows();
    UnregisterWindowConstructor(31);
    UnregisterWindowConstructor(10);
}

TEST_F(UIWindowMgrTest, AClosedWindowLivesUntilThePurge) {
    UIWindow* w = mgr.OpenWindowById(16);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(mgr.CloseWindowById(16));
    EXPECT_EQ(mgr.FindWindowById(16), nullptr);
    EXPECT_EQ(log.destroyed, 0);  // still drawn until the next mouse pass
    EXPECT_EQ(Ids(), std::vector<int>{16});
    mgr.UpdateAllWindows();
    EXPECT_EQ(log.calls.back(), "16:OnProcess");

    mgr.m_modalWnd = w;  // no window goes under a modal box
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 0);
    mgr.m_modalWnd = nullptr;
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.calls.back(), "16:SaveLayout");
    EXPECT_TRUE(mgr.m_drawList.empty());
}

// The focus, capture and hover never outlive a deleted window's controls;
// the focused control is told it lost the focus first.
TEST_F(UIWindowMgrTest, ADeletedWindowTakesItsFocusedControlWithIt) {
    struct Field : UIWindow {
        bool CanGetFocus() override { return true; }
        void OnKillFocus() override { ++*lost; }
        int* lost = nullptr;
    };
    int lost = 0;
    UIWindow* w = mgr.OpenWindowById(16);
    auto* field = new Field;
    field->lost = &lost;
    field->Create(10, 10);
    w->AddChild(field);
    mgr.SetFocusWindow(field);
    mgr.SetCaptureWindow(field);
    mgr.CloseWindowById(16);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(mgr.GetCaptureWindow(), nullptr);
    EXPECT_EQ(lost, 1);
    UIWindow* other = mgr.OpenWindowById(17);
    mgr.SetFocusWindow(other);  // nothing left to tell
    EXPECT_EQ(lost, 1);
}

TEST_F(UIWindowMgrTest, AWindowListedOrQueuedTwiceIsDeletedOnce) {
    UIWindow* a = mgr.OpenWindowById(16);
    UIWindow* b = mgr.OpenWindowById(17);
    EXPECT_TRUE(mgr.AddWindow(a));  // listed again: moved to the top, not listed twice
    EXPECT_EQ(Ids(), (std::vector<int>{17, 16}));
    mgr.AddWindowAtBottom(a);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 17}));
    mgr.AddWindow(b);
    mgr.QueueWindowDelete(b);
    mgr.QueueWindowDelete(b);
    EXPECT_EQ(mgr.m_deleteList.size(), 1u);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(Ids(), std::vector<int>{16});
    mgr.DestroyAllWindows();
    EXPECT_EQ(log.destroyed, 2);
    // A window never listed is queued but left alone.
    ProbeWindow stray(log, 99);
    mgr.QueueWindowDelete(&stray);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 2);
}

TEST_F(UIWindowMgrTest, BringToTopRefusalsAndTheComparisonWindow) {
    UIWindow* comparison = mgr.OpenWindowById(251);
    UIWindow* main = mgr.OpenWindowById(12);
    UIWindow* other = mgr.OpenWindowById(16);
    EXPECT_EQ(Ids(), (std::vector<int>{251, 12, 16}));
    mgr.BringToTop(main);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 251, 12}));  // 251 directly below 12
    (void)comparison;

    mgr.OpenWindowById(4);  // character creation
    mgr.BringToTop(other);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 251, 12, 4}));
}

TEST_F(UIWindowMgrTest, RedrawAllWindowsOnceRedrawsOncePerWallpaper) {
    auto* w = static_cast<ProbeWindow*>(mgr.OpenWindowById(16));
    auto* plain = static_cast<ProbeWindow*>(mgr.OpenWindowById(17));
    w->m_wantsInfoRedraw = true;
    auto redrawn = [&] {
        const bool dirty = w->IsInvalidated();
        w->m_isDirty = plain->m_isDirty = 0;
        return dirty;
    };
    redrawn();
    mgr.RedrawAllWindowsOnce();
    EXPECT_TRUE(redrawn());
    EXPECT_FALSE(plain->IsInvalidated());
    mgr.RedrawAllWindowsOnce();
    EXPECT_FALSE(redrawn());
    mgr.m_redrawOnceDone = 0;  // as the wallpaper clears it
    mgr.RedrawAllWindowsOnce();
    EXPECT_TRUE(redrawn());

    mgr.AddPendingRedrawWindow(plain);
    mgr.AddPendingRedrawWindow(plain);
    EXPECT_EQ(mgr.m_redrawList.size(), 1u);
    mgr.RedrawPendingWindows();
    EXPECT_TRUE(plain->IsInvalidated());
    EXPECT_TRUE(mgr.m_redrawList.empty());
}

TEST_F(UIWindowMgrTest, WindowIdsAndSerials) {
    int32_t untouched = 77;
    EXPECT_EQ(mgr.GetWindowIds(nullptr), 0);
    UIWindow* w = mgr.OpenWindowById(16);
    EXPECT_EQ(mgr.GetWindowIds(nullptr), 0);
    EXPECT_EQ(untouched, 77);
    auto* child = new UIWindow;
    w->AddChild(child);
    EXPECT_EQ(mgr.FindWindowBySerial(w->m_serial), w);
    EXPECT_EQ(mgr.FindWindowBySerial(child->m_serial), child);
    EXPECT_EQ(mgr.FindWindowBySerial(-5), nullptr);
}

TEST_F(UIWindowMgrTest, DestroyWindowsKeepChat) {
    // Without a chat window everything goes, sub-chat windows too.
    mgr.OpenWindowById(130);
    mgr.OpenWindowById(16);
    mgr.DestroyWindowsKeepChat();
    EXPECT_TRUE(mgr.m_drawList.empty());
    EXPECT_EQ(log.destroyed, 2);

    UIWindow* chat = mgr.OpenWindowById(1);
    UIWindow* subChat = mgr.OpenWindowById(130);
    mgr.OpenWindowById(16);
    UIWindow* queued = mgr.OpenWindowById(17);
    mgr.QueueWindowDelete(queued);
    mgr.DestroyWindowsKeepChat();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 130}));
    EXPECT_EQ(mgr.FindWindowById(1), chat);
    EXPECT_EQ(mgr.m_slots[130], subChat);
    EXPECT_EQ(mgr.FindWindowById(16), nullptr);
    EXPECT_TRUE(mgr.m_deleteList.empty());
    EXPECT_EQ(log.destroyed, 4);
}

TEST_F(UIWindowMgrTest, BottomWindowsAreSortedByLayerDescending) {
    UIWindow* a = mgr.OpenWindowById(16);
    mgr.OpenWindowById(17);
    a->m_layer = 6;  // a larger layer lies lower
    mgr.OpenWindowById(78);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 78, 17}));
    auto* quest = static_cast<ProbeWindow*>(mgr.FindWindowById(204));
    EXPECT_EQ(quest, nullptr);
    log.layoutRecords.clear();
    RegisterWindowConstructor(204, [&](int id) -> UIWindow* {
        auto* w = new ProbeWindow(log, id);
        w->m_layer = 5;
        return w;
    });
    UIWindow* display = mgr.OpenWindowById(204);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(mgr.m_drawList.front(), a);
    EXPECT_EQ(*std::next(mgr.m_drawList.begin()), display);  // below the layer-4 windows
    EXPECT_EQ(mgr.FindWindowById(204), display);              // by its slot only
    EXPECT_EQ(mgr.m_windowMap.count(204), 0u);
    EXPECT_EQ(log.layoutRecords, std::vector<intptr_t>{reinterpret_cast<intptr_t>(&mgr)});
}

} // namespace
