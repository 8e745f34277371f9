// Snap groups: which side two rectangles touch, registration, links and
// chains, the group drag and the stack moved by a height change.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "snap_services.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

struct Rect {
    int x, y, w, h;
};

std::unique_ptr<UIFrameWnd> MakeFrame(Rect r) {
    auto w = std::make_unique<UIFrameWnd>();
    w->m_x = r.x;
    w->m_y = r.y;
    w->m_w = r.w;
    w->m_h = r.h;
    return w;
}

class SnapMgrTest : public ::testing::Test {
protected:
    UIFrameWnd* Add(Rect r) {
        m_frames.push_back(MakeFrame(r));
        UIFrameWnd* w = m_frames.back().get();
        g_windowMgr.UpdateSnapRect(w);
        return w;
    }
    // A drag through the mouse operations, by (dx, dy) on the screen.
    static void Drag(UIFrameWnd* w, int dx, int dy) {
        w->OnLBtnDown(1, 1);
        w->OnMouseMove(1 + dx, 1 + dy);
        w->OnLBtnUp(1 + dx, 1 + dy);
    }
    SnapServices services;
    std::vector<std::unique_ptr<UIFrameWnd>> m_frames;
};

} // namespace

TEST_F(SnapMgrTest, SideOfTouchingRectangles) {
    const Rect a{100, 100, 50, 50};
    const struct {
        Rect b;
        SnapSide side;
    } cases[] = {
        {{50, 100, 50, 50}, SNAP_LEFT},
        {{150, 120, 30, 10}, SNAP_RIGHT},
        {{100, 50, 50, 50}, SNAP_TOP},
        {{80, 150, 30, 30}, SNAP_BOTTOM},
        {{50, 50, 50, 50}, SNAP_LEFT},     // touches only at a corner: left before top
        {{150, 150, 20, 20}, SNAP_RIGHT},  // bottom-right corner
        {{49, 100, 50, 50}, SNAP_NONE},    // one pixel apart
        {{100, 151, 50, 50}, SNAP_NONE},
        {{50, 151, 50, 50}, SNAP_NONE},    // edge lines meet, spans do not
        {{120, 120, 10, 10}, SNAP_NONE},   // inside
    };
    SnapObject objectA, objectB;
    auto wa = MakeFrame(a);
    objectA.m_wnd = wa.get();
    for (const auto& c : cases) {
        auto wb = MakeFrame(c.b);
        objectB.m_wnd = wb.get();
        EXPECT_EQ(objectA.SideOf(objectB), c.side) << c.b.x << "," << c.b.y << " " << c.b.w << "x" << c.b.h;
        EXPECT_EQ(objectB.SideOf(objectA), OppositeSide(c.side));
    }
}

TEST_F(SnapMgrTest, RegistrationAndLinks) {
    UIFrameWnd* member = Add({0, 50, 100, 50});
    UIFrameWnd* anchor = Add({0, 0, 100, 50});
    UIFrameWnd* second = Add({100, 0, 50, 40});
    g_snapMgr.Register(member);
    g_snapMgr.RegisterAnchor(anchor);
    EXPECT_FALSE(g_snapMgr.AreLinked(anchor, member)) << "an anchor gets no links when it registers";
    g_snapMgr.RegisterAnchor(second);
    EXPECT_FALSE(g_snapMgr.IsRegistered(second)) << "a second anchor is refused";
    EXPECT_TRUE(g_snapMgr.IsAnchor(anchor));
    g_snapMgr.Register(anchor);  // the anchor is not registered twice
    EXPECT_EQ(g_snapMgr.GetObjects().size(), 2u);

    g_snapMgr.RelinkAll(member);
    EXPECT_TRUE(g_snapMgr.AreLinked(anchor, member));
    EXPECT_TRUE(g_snapMgr.IsInAnchorGroup(member));
    EXPECT_FALSE(g_snapMgr.IsInAnchorGroup(anchor));
    EXPECT_FALSE(g_snapMgr.AreLinked(member, member));
    EXPECT_FALSE(g_snapMgr.AreLinked(member, second)) << "unregistered";

    // A chain: second touches the anchor's right edge.
    g_snapMgr.Register(second);
    EXPECT_TRUE(g_snapMgr.AreLinked(member, second));

    g_snapMgr.Unregister(anchor);
    EXPECT_EQ(g_snapMgr.GetAnchor(), nullptr);
    EXPECT_FALSE(g_snapMgr.AreLinked(member, second));
    for (const auto& o : g_snapMgr.GetObjects())
        for (const auto& list : o->m_links) EXPECT_TRUE(list.empty());
}

TEST_F(SnapMgrTest, TheAnchorCarriesItsGroupAndAMemberLeavesAlone) {
    UIFrameWnd* anchor = Add({100, 100, 100, 50});
    UIFrameWnd* member = Add({100, 150, 100, 80});
    UIFrameWnd* outsider = Add({400, 300, 50, 50});
    g_snapMgr.RegisterAnchor(anchor);
    g_snapMgr.Register(member);
    g_snapMgr.Register(outsider);

    Drag(anchor, 30, 40);
    EXPECT_EQ(anchor->m_x, 130);
    EXPECT_EQ(anchor->m_y, 140);
    EXPECT_EQ(member->m_x, 130);
    EXPECT_EQ(member->m_y, 190);
    EXPECT_EQ(outsider->m_x, 400);
    EXPECT_TRUE(g_snapMgr.AreLinked(anchor, member));

    // The member dragged on its own moves alone and is let go at release.
    Drag(member, 150, 100);
    EXPECT_EQ(member->m_x, 280);
    EXPECT_EQ(member->m_y, 290);
    EXPECT_EQ(anchor->m_x, 130);
    EXPECT_FALSE(g_snapMgr.AreLinked(anchor, member));
    // The anchor now moves alone too.
    Drag(anchor, 0, 30);
    EXPECT_EQ(anchor->m_y, 170);
    EXPECT_EQ(member->m_y, 290);
}

// No drag takes a window, or any shown window of the anchor's group, partly
// off the 640 x 480 screen: the shift stops where the first edge meets the
// screen's.
TEST_F(SnapMgrTest, DraggedWindowsAndGroupsStayWholeOnTheScreen) {
    const struct {
        const char* what;
        int dx, dy;
        Rect lone, anchor, member;  // where they end
    } cases[] = {
        {"right and down", 900, 900, {590, 430, 50, 50}, {540, 250, 100, 50}, {540, 300, 100, 180}},
        {"left and up", -900, -900, {0, 0, 50, 50}, {0, 0, 100, 50}, {0, 50, 100, 180}},
        {"within the screen", 20, 10, {120, 110, 50, 50}, {320, 110, 100, 50}, {320, 160, 100, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_snapMgr.Clear();
        m_frames.clear();
        g_windowMgr.m_snapRects.clear();
        UIFrameWnd* lone = Add({100, 100, 50, 50});
        UIFrameWnd* anchor = Add({300, 100, 100, 50});
        UIFrameWnd* member = Add({300, 150, 100, 180});
        g_snapMgr.RegisterAnchor(anchor);
        g_snapMgr.Register(member);
        Drag(lone, c.dx, c.dy);
        Drag(anchor, c.dx, c.dy);
        for (const auto& [w, r] : {std::pair{lone, c.lone}, {anchor, c.anchor}, {member, c.member}}) {
            EXPECT_EQ(w->m_x, r.x);
            EXPECT_EQ(w->m_y, r.y);
        }
    }
}

TEST_F(SnapMgrTest, TheGroupSnapsWhenAMemberComesWithinReach) {
    UIFrameWnd* anchor = Add({100, 100, 100, 50});
    UIFrameWnd* member = Add({100, 150, 100, 80});
    g_snapMgr.RegisterAnchor(anchor);
    g_snapMgr.Register(member);
    // Down by 244: the member's bottom ends 6 pixels above the screen's (480).
    Drag(anchor, 0, 244);
    EXPECT_EQ(member->m_y + member->m_h, 480);
    EXPECT_EQ(anchor->m_y, 350);
}

namespace {

// Own and group snap shifts chosen by the test.
struct ChosenShifts : SnapServices {
    int own[2] = {}, group[2] = {};
    void GetSnapOffset(UIFrameWnd*, int* dx, int* dy, bool excludeGroup) override {
        const int* s = excludeGroup ? group : own;
        *dx = s[0];
        *dy = s[1];
    }
};

} // namespace

TEST(SnapMgrShiftTest, TheOwnShiftWinsOnlyWhenStrictlyLarger) {
    const struct {
        int own, group, result;
    } cases[] = {{5, -4, 5}, {-3, 3, 3}, {2, -2, -2}, {0, 7, 7}, {-9, 0, -9}};
    for (const auto& c : cases) {
        ChosenShifts services;
        auto anchor = MakeFrame({100, 100, 50, 50});
        g_snapMgr.RegisterAnchor(anchor.get());
        services.own[0] = services.own[1] = c.own;
        services.group[0] = services.group[1] = c.group;
        anchor->OnLBtnDown(0, 0);
        anchor->OnMouseMove(20, 20);
        EXPECT_EQ(anchor->m_x, 120 + c.result) << c.own << " against " << c.group;
        EXPECT_EQ(anchor->m_y, 120 + c.result);
        anchor->OnLBtnUp(0, 0);
    }
}

TEST_F(SnapMgrTest, AHeightChangeMovesTheStack) {
    // A stack in the middle: the window below is pushed down.
    UIFrameWnd* top = Add({200, 100, 100, 50});
    UIFrameWnd* below = Add({200, 150, 100, 50});
    // A stack on the screen's bottom edge: the window grows upward.
    UIFrameWnd* lower = Add({400, 380, 100, 50});
    UIFrameWnd* floor = Add({400, 430, 100, 50});
    // Above the anchor: the window grows upward and pushes the one above.
    UIFrameWnd* anchor = Add({0, 200, 100, 50});
    UIFrameWnd* above = Add({0, 150, 100, 50});
    UIFrameWnd* higher = Add({0, 100, 100, 50});
    // A column from the top of the screen always pushes down, even on the bottom.
    UIFrameWnd* column = Add({550, 0, 50, 430});
    UIFrameWnd* foot = Add({550, 430, 50, 50});
    g_snapMgr.RegisterAnchor(anchor);
    for (UIFrameWnd* w : {top, below, lower, floor, above, higher, column, foot}) g_snapMgr.Register(w);

    auto grow = [](UIFrameWnd* w, int dy) {
        w->m_h += dy;
        g_snapMgr.MoveSnapGroup(w, 0, dy, SNAP_BOTTOM);
    };
    grow(top, 30);
    EXPECT_EQ(top->m_y, 100);
    EXPECT_EQ(below->m_y, 180);
    grow(top, -30);  // shrinking pulls it back up
    EXPECT_EQ(below->m_y, 150);

    grow(lower, 30);
    EXPECT_EQ(lower->m_y, 350);
    EXPECT_EQ(floor->m_y, 430);

    grow(above, 20);
    EXPECT_EQ(above->m_y, 130);
    EXPECT_EQ(higher->m_y, 80);
    EXPECT_EQ(anchor->m_y, 200);

    grow(column, 10);
    EXPECT_EQ(column->m_y, 0);
    EXPECT_EQ(foot->m_y, 440);

    // A window never registered changes nothing.
    UIFrameWnd* loose = Add({300, 300, 50, 50});
    grow(loose, 10);
    EXPECT_EQ(loose->m_y, 300);
}
