// The window manager's snapping: rectangles recorded while snapping is on,
// the shift toward the screen border and other windows, and the dragged
// group left out.
#include <gtest/gtest.h>

#include <memory>

#include "snap_services.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

std::unique_ptr<UIFrameWnd> Frame(int x, int y, int w, int h) {
    auto f = std::make_unique<UIFrameWnd>();
    f->m_x = x;
    f->m_y = y;
    f->m_w = w;
    f->m_h = h;
    return f;
}

struct Shift {
    int dx = 0, dy = 0;
    bool operator==(const Shift&) const = default;
};

Shift SnapOf(UIFrameWnd* w, bool excludeGroup = false) {
    Shift s;
    g_windowMgr.GetSnapOffset(w, &s.dx, &s.dy, excludeGroup);
    return s;
}

} // namespace

TEST(UIWindowMgrSnapTest, ScreenBorderAndRecordedWindows) {
    SnapServices services;  // screen 640 x 480, snapping on
    auto fixed = Frame(300, 100, 100, 100);
    g_windowMgr.UpdateSnapRect(fixed.get());
    const struct {
        int x, y;
        Shift shift;
    } cases[] = {
        {8, 200, {-8, 0}},      // 8 pixels from the left border
        {535, 375, {5, 5}},     // into the bottom-right corner
        {540, 200, {0, 0}},     // right edge exactly on the border
        {195, 103, {5, -3}},    // right edge onto the window's left, tops aligned
        {402, 150, {-2, 0}},    // left edge onto the window's right
        {189, 150, {0, 0}},     // 11 pixels away
    };
    auto moving = Frame(0, 0, 100, 100);
    for (const auto& c : cases) {
        moving->m_x = c.x;
        moving->m_y = c.y;
        EXPECT_EQ(SnapOf(moving.get()), c.shift) << c.x << "," << c.y;
    }
    // The window's own rectangle (recorded at 189, 150) is no target.
    g_windowMgr.UpdateSnapRect(moving.get());
    moving->m_x = 291;
    moving->m_y = 250;
    EXPECT_EQ(SnapOf(moving.get()), Shift{});
}

TEST(UIWindowMgrSnapTest, SnappingOffRecordsNothingAndOnlyTheBorderPulls) {
    SnapServices services;
    auto fixed = Frame(300, 100, 100, 100);
    auto late = Frame(300, 300, 100, 100);
    g_windowMgr.UpdateSnapRect(fixed.get());
    g_session.m_isWindowSnap = 0;
    g_windowMgr.UpdateSnapRect(late.get());
    EXPECT_EQ(g_windowMgr.m_snapRects.count(late.get()), 0u);
    auto moving = Frame(195, 100, 100, 100);
    EXPECT_EQ(SnapOf(moving.get()), Shift{}) << "recorded windows do not pull while snapping is off";
    moving->m_x = 6;
    EXPECT_EQ(SnapOf(moving.get()), (Shift{-6, 0}));

    // A window that goes while snapping is off is not left behind as a target.
    g_windowMgr.RemoveSnapRect(fixed.get());
    g_session.m_isWindowSnap = 1;
    moving->m_x = 195;
    EXPECT_EQ(SnapOf(moving.get()), Shift{});
}

TEST(UIWindowMgrSnapTest, TheDraggedGroupIsNoTarget) {
    SnapServices services;
    auto anchor = Frame(100, 100, 100, 50);
    auto member = Frame(100, 150, 100, 50);
    auto outsider = Frame(300, 300, 100, 100);
    for (UIFrameWnd* w : {anchor.get(), member.get(), outsider.get()}) g_windowMgr.UpdateSnapRect(w);
    g_snapMgr.RegisterAnchor(anchor.get());
    g_snapMgr.Register(member.get());
    services.capture = anchor.get();  // the anchor is being dragged
    ASSERT_EQ(g_snapMgr.GetDraggedWindow(), anchor.get());

    // The anchor moved next to its own member: no pull from it.
    anchor->m_y = 203;
    EXPECT_EQ(SnapOf(anchor.get()), Shift{});
    // The member placed next to the anchor, as a group member: no pull from
    // the anchor either; the outsider still pulls it.
    member->m_x = 100;
    member->m_y = 47;
    EXPECT_EQ(SnapOf(member.get(), true), Shift{});
    member->m_x = 196;
    member->m_y = 250;
    EXPECT_EQ(SnapOf(member.get(), true), (Shift{4, 0}));
    // Not dragged: the anchor is pulled by its member like by any window.
    services.capture = nullptr;
    anchor->m_x = 100;
    anchor->m_y = 203;
    member->m_x = 100;
    member->m_y = 150;
    g_windowMgr.UpdateSnapRect(member.get());
    EXPECT_EQ(SnapOf(anchor.get()), (Shift{0, -3}));
}
