// The manager's draw list, its deferred deletion and its redraws.
#include "ui/manager/ui_window_mgr.h"
#include "probe_window.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"

#include <gtest/gtest.h>

namespace {

// Runs the manager with probe windows that write their calls and destructions into the shared log,
// so a test can check what happened to a window after it is gone. Members are destroyed in reverse
// order: the manager goes first, and the log outlives every window the manager still holds. Keep
// that order when adding members.
class UIWindowMgrTest : public ::testing::Test {
protected:
    // The ids of the draw list from bottom to top, so the last one is the topmost window. The
    // buffer is sized for the whole list, then cut to the count the manager reports as written.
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
    // Growing inside OnCreate means the final height is known only once the window has been made,
    // so a place worked out from the created size would leave the bottom 20 pixels off a tight
    // screen.
    struct Growing : UIWindow {
        void OnCreate(int cx, int cy) override { Resize(cx, cy + 20); }
    };
    RegisterWindowConstructor(window_ids::kTradeWnd, [](int) -> UIWindow* { return new UIWindow; });
    RegisterWindowConstructor(window_ids::kEquipWnd, [](int) -> UIWindow* { return new Growing; });
    // At 640 wide the trade window would span 100 to 660, so it moves left to 640 - 560 = 80; at
    // 800 it spans 180 to 740 and stays. The equipment window at 640 x 480 ends flush with the
    // bottom edge, 293 + 187 = 480.
    const struct {
        int width, height, id, x, y;
    } cases[] = {
        {640, 480, 31, 80, 100}, {640, 480, 10, 185, 480 - 187},
        {800, 600, 31, 180, 125}, {800, 600, 10, 265, 375},
        {400, 300, 31, 0, 0},  // larger than the screen: its top left corner on it
    };
    for (const auto& c : cases) {
        // The place is worked out on opening, so each case starts with no windows and sets the
        // screen size first.
        mgr.DestroyAllWindows();
        mgr.SetScreenSize(c.width, c.height);
        UIWindow* window = mgr.OpenWindowById(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_x, c.x) << c.id << " at " << c.width;
        EXPECT_EQ(window->m_y, c.y) << c.id << " at " << c.width;
    }
    // The registry is shared beyond this manager, so both constructors are taken out again before
    // other tests run.
    mgr.DestroyAllWindows();
    UnregisterWindowConstructor(window_ids::kTradeWnd);
    UnregisterWindowConstructor(window_ids::kEquipWnd);
}

TEST_F(UIWindowMgrTest, AClosedWindowLivesUntilThePurge) {
    UIWindow* w = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kNpcDialogueWnd));
    // Closing drops the window from lookup by id at once, while the draw list keeps it until the
    // purge.
    EXPECT_EQ(mgr.FindWindowById(window_ids::kNpcDialogueWnd), nullptr);
    EXPECT_EQ(log.destroyed, 0);  // still drawn until the next mouse pass
    EXPECT_EQ(Ids(), std::vector<int>{16});
    mgr.UpdateAllWindows();
    EXPECT_EQ(log.calls.back(), "16:OnProcess");

    mgr.m_modalWnd = w;  // no window goes under a modal box
    // The purge leaves its queue intact while a modal box is set, so the same entry is deleted by
    // the next call.
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 0);
    mgr.m_modalWnd = nullptr;
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 1);
    // The layout is saved during the purge, as the last call the window logs, and not when it is
    // closed.
    EXPECT_EQ(log.calls.back(), "16:SaveLayout");
    EXPECT_TRUE(mgr.m_drawList.empty());
}

// The focus, capture and hover never outlive a deleted window's controls;
// the focused control is told it lost the focus first.
TEST_F(UIWindowMgrTest, ADeletedWindowTakesItsFocusedControlWithIt) {
    struct Field : UIWindow {
        bool CanGetFocus() override { return true; }
        void OnKillFocus() override { ++*lost; }
        // Points at a counter in the test, because the field itself is gone when the count is
        // checked.
        int* lost = nullptr;
    };
    int lost = 0;
    UIWindow* w = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    auto* field = new Field;
    field->lost = &lost;
    field->Create(10, 10);
    w->AddChild(field);
    // Focus and capture are on the child, which is not in the draw list itself, so the purge has
    // to clear pointers to a deleted window's children too.
    mgr.SetFocusWindow(field);
    mgr.SetCaptureWindow(field);
    mgr.CloseWindowById(window_ids::kNpcDialogueWnd);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(mgr.GetCaptureWindow(), nullptr);
    EXPECT_EQ(lost, 1);
    UIWindow* other = mgr.OpenWindowById(window_ids::kNpcChoiceWnd);
    // A stale focus pointer would be told of the loss here, after its deletion; the count staying
    // at 1 shows there is none.
    mgr.SetFocusWindow(other);  // nothing left to tell
    EXPECT_EQ(lost, 1);
}

TEST_F(UIWindowMgrTest, AWindowListedOrQueuedTwiceIsDeletedOnce) {
    UIWindow* a = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    UIWindow* b = mgr.OpenWindowById(window_ids::kNpcChoiceWnd);
    EXPECT_TRUE(mgr.AddWindow(a));  // listed again: moved to the top, not listed twice
    EXPECT_EQ(Ids(), (std::vector<int>{17, 16}));
    // This also moves a listed window instead of adding a second entry.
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
    // This window lives on the stack, so deleting it would be fatal. The purge deletes only queued
    // windows that it also finds in the draw list.
    mgr.QueueWindowDelete(&stray);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 2);
}

TEST_F(UIWindowMgrTest, BringToTopRefusalsAndTheComparisonWindow) {
    UIWindow* comparison = mgr.OpenWindowById(window_ids::kItemInfoCompareWnd);
    UIWindow* main = mgr.OpenWindowById(window_ids::kItemInfoWnd);
    UIWindow* other = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    EXPECT_EQ(Ids(), (std::vector<int>{251, 12, 16}));
    // Raising 12 takes 251 along, so the pair lands above 16 with its own order kept.
    mgr.BringToTop(main);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 251, 12}));  // 251 directly below 12
    (void)comparison;

    mgr.OpenWindowById(window_ids::kMakeCharWnd);  // character creation
    // Refused while character creation is open; otherwise 16 would end up last, above 4.
    mgr.BringToTop(other);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 251, 12, 4}));
}

TEST_F(UIWindowMgrTest, RedrawAllWindowsOnceRedrawsOncePerWallpaper) {
    auto* w = static_cast<ProbeWindow*>(mgr.OpenWindowById(window_ids::kNpcDialogueWnd));
    auto* plain = static_cast<ProbeWindow*>(mgr.OpenWindowById(window_ids::kNpcChoiceWnd));
    w->m_wantsInfoRedraw = true;
    // Reads the dirty flag, then clears it, so the next call reports only redraws made since this
    // one.
    auto redrawn = [&] {
        const bool dirty = w->IsInvalidated();
        w->m_isDirty = plain->m_isDirty = 0;
        return dirty;
    };
    // Discards whatever opening the windows left dirty.
    redrawn();
    mgr.RedrawAllWindowsOnce();
    EXPECT_TRUE(redrawn());
    EXPECT_FALSE(plain->IsInvalidated());
    // The first call set the done flag, so this one does nothing until the flag is cleared.
    mgr.RedrawAllWindowsOnce();
    EXPECT_FALSE(redrawn());
    mgr.m_redrawOnceDone = 0;  // as the wallpaper clears it
    mgr.RedrawAllWindowsOnce();
    EXPECT_TRUE(redrawn());

    // The pending list holds a window once however often it is added, and redraws it without
    // m_wantsInfoRedraw being set.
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
    UIWindow* w = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    EXPECT_EQ(mgr.GetWindowIds(nullptr), 0);
    EXPECT_EQ(untouched, 77);
    auto* child = new UIWindow;
    w->AddChild(child);
    EXPECT_EQ(mgr.FindWindowBySerial(w->m_serial), w);
    // The child was never given to the manager, so the search by serial must go down into the
    // children of listed windows.
    EXPECT_EQ(mgr.FindWindowBySerial(child->m_serial), child);
    EXPECT_EQ(mgr.FindWindowBySerial(-5), nullptr);
}

TEST_F(UIWindowMgrTest, DestroyWindowsKeepChat) {
    // Without a chat window everything goes, sub-chat windows too.
    mgr.OpenWindowById(window_ids::kSubChatHisWnd);
    mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    mgr.DestroyWindowsKeepChat();
    EXPECT_TRUE(mgr.m_drawList.empty());
    EXPECT_EQ(log.destroyed, 2);

    UIWindow* chat = mgr.OpenWindowById(window_ids::kChatWnd);
    UIWindow* subChat = mgr.OpenWindowById(window_ids::kSubChatHisWnd);
    mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    UIWindow* queued = mgr.OpenWindowById(window_ids::kNpcChoiceWnd);
    // Puts one of the doomed windows in the delete queue as well, so it could be reached by two
    // paths.
    mgr.QueueWindowDelete(queued);
    mgr.DestroyWindowsKeepChat();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 130}));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kChatWnd), chat);
    EXPECT_EQ(mgr.m_slots[130], subChat);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kNpcDialogueWnd), nullptr);
    // An entry left here would point at a window already destroyed.
    EXPECT_TRUE(mgr.m_deleteList.empty());
    // Two from the first half plus 16 and 17 now; the queued window is counted once.
    EXPECT_EQ(log.destroyed, 4);
}

TEST_F(UIWindowMgrTest, BottomWindowsAreSortedByLayerDescending) {
    UIWindow* a = mgr.OpenWindowById(window_ids::kNpcDialogueWnd);
    mgr.OpenWindowById(window_ids::kNpcChoiceWnd);
    // Set after opening, so it takes effect when the next bottom window is sorted in: 78 goes
    // below 17 but stays above 16.
    a->m_layer = 6;  // a larger layer lies lower
    mgr.OpenWindowById(window_ids::kIllustWnd);
    EXPECT_EQ(Ids(), (std::vector<int>{16, 78, 17}));
    auto* quest = static_cast<ProbeWindow*>(mgr.FindWindowById(window_ids::kQuestDisplayWnd));
    EXPECT_EQ(quest, nullptr);
    // Drops the records of the earlier openings, so the check at the end sees just the quest
    // window's.
    log.layoutRecords.clear();
    // Replaces the fixture's constructor for this id. The layer is set before the manager gets the
    // window, and 5 places it between the 6 of window 16 and the rest.
    RegisterWindowConstructor(window_ids::kQuestDisplayWnd, [&](int id) -> UIWindow* {
        auto* w = new ProbeWindow(log, id);
        w->m_layer = 5;
        return w;
    });
    UIWindow* display = mgr.OpenWindowById(window_ids::kQuestDisplayWnd);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(mgr.m_drawList.front(), a);
    EXPECT_EQ(*std::next(mgr.m_drawList.begin()), display);  // below the layer-4 windows
    EXPECT_EQ(mgr.FindWindowById(window_ids::kQuestDisplayWnd), display);              // by its slot only
    EXPECT_EQ(mgr.m_windowMap.count(204), 0u);
    EXPECT_EQ(log.layoutRecords, std::vector<intptr_t>{reinterpret_cast<intptr_t>(&mgr)});
}

} // namespace
