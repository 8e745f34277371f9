// The window base: serials, the tree, hit testing, drawing into parents,
// fades, messages and the focus walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"
#include "fake_window_services.h"

namespace {

using FakeServices = FakeWindowServices;

class UIWindowTest : public ::testing::Test {
protected:
    void SetUp() override { shell::Install<IWindowServices>(&services); }
    // The services are a member of the fixture, so they are uninstalled before they go.
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    FakeServices services;
};

// A box that fills itself with one colour and records its calls.
struct Box : UIWindow {
    explicit Box(uint32_t fill = 0xFF0000FF, bool focusable = false) : fill(fill), focusable(focusable) {}
    void OnCreate(int, int) override { calls += "create;"; }
    void OnSize(int, int) override { calls += "size;"; }
    void OnDraw() override {
        ++draws;
        ClearDC(fill);
    }
    bool CanGetFocus() override { return focusable; }
    bool CanHitTest() override { return hitTestable; }
    // Notes the number, then lets the base handle the message, so that passing it on to the parent
    // still works.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        received.push_back(message);
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    uint32_t fill;
    bool focusable;
    bool hitTestable = true;
    int draws = 0;
    std::string calls;
    std::vector<int> received;
};

Box* AddBox(UIWindow& parent, int x, int y, int w, int h, uint32_t fill = 0xFF0000FF) {
    auto* box = new Box(fill);
    box->Create(w, h);
    box->Move(x, y);
    parent.AddChild(box);
    return box;
}

// Takes a row to be m_w pixels long and checks nothing, so the window must have been created and
// the point must lie inside it. Fill colours carry red in the low byte, pixels in bits 16 to 23: a
// fill of 0xFF0000FF reads back as 0xFFFF0000.
uint32_t Pixel(UIWindow& w, int x, int y) { return w.GetSurface()->Pixels()[y * w.m_w + x]; }

} // namespace

// Serials are compared by their differences, because the counter runs on from window to window and
// its value here depends on what was built before.
TEST_F(UIWindowTest, ConstructionValuesAndSerials) {
    UIWindow a;
    UIWindow b;
    EXPECT_EQ(b.m_serial, a.m_serial + 1);
    EXPECT_EQ(a.m_id, 436);
    EXPECT_EQ(a.m_show, 1);
    EXPECT_EQ(a.m_layer, 4);
    EXPECT_EQ(a.m_alpha, 255u);
    EXPECT_EQ(a.m_fadeStart, 1000u);
    EXPECT_EQ(a.GetSurface(), nullptr);
    {
        // Takes the serial after b's and is gone at once, which is why c ends up two past b.
        UIWindow gone;
    }
    UIWindow c;
    EXPECT_EQ(c.m_serial, b.m_serial + 2);  // never reused
}

// Each Create runs OnCreate, then OnSize, and leaves a surface filled with the colour key. The
// corner pixel shows that key and not the box's own fill, since nothing has been drawn yet.
TEST_F(UIWindowTest, CreateTwiceReplacesTheSurfaceAndRunsOnCreateAgain) {
    Box w;
    w.Create(4, 3);
    EXPECT_EQ(w.calls, "create;size;");
    EXPECT_EQ(Pixel(w, 3, 2), 0xFFFF00FFu);
    // Drawing leaves the window clean, so the invalidated state checked further down comes from
    // the second Create.
    w.DrawTree(false);
    EXPECT_FALSE(w.IsInvalidated());
    w.Create(6, 5);
    EXPECT_EQ(w.calls, "create;size;create;size;");
    EXPECT_EQ(w.GetSurface()->Width(), 6);
    EXPECT_EQ(Pixel(w, 5, 4), 0xFFFF00FFu);
    EXPECT_TRUE(w.IsInvalidated());
    w.Resize(2, 2);  // no OnCreate or OnSize
    EXPECT_EQ(w.calls, "create;size;create;size;");
    EXPECT_EQ(w.m_w, 2);
}

// The surface is kept as long as the new size fits in the pixels it holds, whatever the shape: 3
// by 9 fits in the 30 of 6 by 5, while 7 by 5 needs 35 and does not.
TEST_F(UIWindowTest, ResizeWithinTheSurfaceKeepsItClearedAndGrowingMakesANewOne) {
    Box w;
    w.Create(6, 5);
    const CDCBitmap* made = w.GetSurface();
    w.GetSurface()->FillRect(nullptr, 0x00123456);
    w.DrawTree(false);
    w.Resize(3, 9);  // 27 of the 30 pixels held
    EXPECT_EQ(w.GetSurface(), made);
    EXPECT_EQ(w.GetSurface()->Width(), 3);
    EXPECT_EQ(w.GetSurface()->Height(), 9);
    EXPECT_EQ(Pixel(w, 2, 8), 0xFFFF00FFu) << "cleared to the key as a new surface";
    EXPECT_TRUE(w.IsInvalidated());
    w.Resize(7, 5);
    EXPECT_EQ(w.GetSurface()->Width(), 7);
    EXPECT_EQ(w.GetSurface()->Height(), 5);
    EXPECT_EQ(Pixel(w, 6, 4), 0xFFFF00FFu);
}

TEST_F(UIWindowTest, HitTestEdgesHiddenAndNonHitTestableChildren) {
    Box root;
    root.Create(100, 100);
    root.Move(10, 20);
    Box* child = AddBox(root, 5, 5, 20, 20);
    Box* grandchild = AddBox(*child, 2, 2, 5, 5);
    struct Case {
        int x, y;
        UIWindow* expected;
    };
    // The left and top edges belong to a window, the right and bottom ones do not. Root covers x
    // 10 to 109 and y 20 to 119, the child x 15 to 34 and y 25 to 44, the grandchild x 17 to 21
    // and y 27 to 31, so (22, 32) is back on the child.
    const Case cases[] = {
        {10, 20, &root},      {109, 119, &root},   {110, 50, nullptr}, {50, 120, nullptr},
        {9, 20, nullptr},     {15, 25, child},     {17, 27, grandchild}, {21, 31, grandchild},
        {22, 32, child},
    };
    for (const Case& c : cases) EXPECT_EQ(root.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
    child->hitTestable = false;
    EXPECT_EQ(root.HitTest(17, 27), &root);  // its children are hidden from hit testing too
    child->hitTestable = true;
    child->SetShow(false);
    EXPECT_EQ(root.HitTest(17, 27), &root);
    // The topmost (last) child wins.
    Box* over = AddBox(root, 5, 5, 20, 20);
    child->SetShow(true);
    EXPECT_EQ(root.HitTest(15, 25), over);
}

TEST_F(UIWindowTest, DrawTreeCopiesRedrawnChildrenWithTheirTransparentPixels) {
    Box root(0xFF00FF00);
    root.Create(10, 10);
    Box* child = AddBox(root, 2, 2, 4, 4, 0xFF0000FF);
    Box* hidden = AddBox(root, 6, 6, 3, 3, 0xFFFFFFFF);
    Box* inner = AddBox(*hidden, 0, 0, 1, 1, 0xFFFFFFFF);
    hidden->SetShow(false);
    child->fill = 0xFFFF00FF;  // all transparent but one pixel
    root.DrawTree(false);
    // Painted straight onto the child's surface. The dirty mark is then cleared so that the next
    // pass copies the child without running OnDraw, which would wipe the pixel with the key. It
    // lands at (3, 3) in the root: the child's position plus (1, 1).
    child->FillBox(1, 1, 1, 1, 0xFF0000FF);
    child->m_isDirty = 0;
    root.DrawTree(true);
    EXPECT_EQ(Pixel(root, 2, 2), 0xFF00FF00u);  // the child's colour key shows the parent
    EXPECT_EQ(Pixel(root, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(Pixel(root, 7, 7), 0xFF00FF00u);  // hidden child not copied
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(inner->draws, 0);
    // A child at a negative position is not copied.
    Box* left = AddBox(root, -1, 0, 3, 3, 0xFFFFFFFF);
    root.DrawTree(false);
    EXPECT_EQ(left->draws, 1);
    // White here would mean that the part lying inside the parent had been copied.
    EXPECT_EQ(Pixel(root, 0, 0), 0xFF00FF00u);
    // Only a redrawn window is copied: an unchanged parent is not drawn again.
    const int rootDraws = root.draws;
    child->Invalidate();
    root.DrawTree(false);
    EXPECT_EQ(root.draws, rootDraws);
    // The first pass and this one. The pass with true in between copied the child without drawing
    // it again.
    EXPECT_EQ(child->draws, 2);
}

// The values fit a step of the milliseconds since the fade began divided by 16, taken from the
// alpha the previous call left: 40 gives 2, so 253, and 80 gives 5 more, so 248. The calls of a
// row therefore depend on their order. A very late call stops at the target.
TEST_F(UIWindowTest, FadeSteps) {
    struct Case {
        uint32_t alpha, target, after;
        std::vector<std::pair<uint32_t, uint32_t>> calls;  // (ms after the start, alpha)
    };
    const Case cases[] = {
        {255, 128, 0, {{40, 253}, {80, 248}, {100000, 128}}},
        {128, 255, 0, {{32, 130}, {100000, 255}}},
        {200, 200, 0, {{100000, 200}}},
    };
    for (const Case& c : cases) {
        UIWindow w;
        w.m_alpha = c.alpha;
        w.FadeTo(c.target);
        // Read anew for each row, since the clock still stands at the last row's time.
        const uint32_t start = services.now;
        for (const auto& [after, alpha] : c.calls) {
            services.now = start + after;
            EXPECT_EQ(w.GetColor(), alpha << 24 | 0xFFFFFF) << c.alpha << "->" << c.target << " at " << after;
        }
    }
}

// The parent is a Box so that it records what reaches it: messages 0 and 1 are passed up, while 6
// stays with the child. A window without a parent answers 0.
TEST_F(UIWindowTest, MessagesGoToTheParentOnlyForEnterAndEsc) {
    UIWindow orphan;
    EXPECT_EQ(orphan.SendMsg(nullptr, 0), 0);
    Box parent;
    auto* child = new UIWindow;
    parent.AddChild(child);
    EXPECT_EQ(child->SendMsg(nullptr, 0), 0);
    EXPECT_EQ(child->SendMsg(nullptr, 1), 0);
    EXPECT_EQ(child->SendMsg(nullptr, 6, 5), 0);
    EXPECT_EQ(parent.received, (std::vector<int>{0, 1}));
    child->DragAndDrop(1, 1, nullptr);
    child->OnSetCursor(1, 1);
    EXPECT_EQ(services.modeMessages, std::vector<int>{18});
    EXPECT_EQ(services.cursorActions, std::vector<int>{0});
}

// The walk follows the order of adding and passes over kids[1], which refuses the focus. The
// search by serial looks among the children, so the root does not find itself.
TEST_F(UIWindowTest, FocusWalk) {
    UIWindow root;
    std::vector<Box*> kids;
    for (bool focusable : {true, false, true, true}) {
        kids.push_back(new Box(0, focusable));
        root.AddChild(kids.back());
    }
    EXPECT_EQ(root.GetNextFocusChild(kids[0]), kids[2]);
    EXPECT_EQ(root.GetNextFocusChild(kids[2]), kids[3]);
    EXPECT_EQ(root.GetNextFocusChild(kids[3]), nullptr);  // no wrap-around
    EXPECT_EQ(root.GetNextFocusChild(kids[1]), nullptr);  // current cannot take the focus
    EXPECT_EQ(root.GetPrevFocusChild(kids[3]), kids[2]);
    EXPECT_EQ(root.GetPrevFocusChild(kids[2]), kids[0]);
    EXPECT_EQ(root.GetPrevFocusChild(kids[0]), nullptr);
    EXPECT_EQ(root.FindChildBySerial(kids[2]->m_serial), kids[2]);
    EXPECT_EQ(root.FindChildBySerial(root.m_serial), nullptr);
}

TEST_F(UIWindowTest, TreeOperations) {
    Box root;
    root.Move(100, 200);
    auto* child = new Box;
    child->Move(10, 20);
    root.AddChild(child);
    auto* grandchild = new Box;
    grandchild->Move(1, 2);
    child->AddChild(grandchild);
    EXPECT_EQ(grandchild->GetTopWindow(), &root);
    EXPECT_TRUE(grandchild->IsChildOf(&root));
    EXPECT_FALSE(root.IsChildOf(&root));
    int x = 0, y = 0;
    // Positions add up along the tree: 100 + 10 + 1 and 200 + 20 + 2.
    grandchild->ClientToScreen(&x, &y);
    EXPECT_EQ(x, 111);
    EXPECT_EQ(y, 222);
    child->m_state = 2;
    grandchild->SetShow(false);
    grandchild->m_state = 1;
    root.ResetStateAll();
    EXPECT_EQ(grandchild->m_state, 0);  // shown or not
    // Cleared by hand, so that a mark set by InvalidateAll would show.
    grandchild->m_isDirty = 0;
    root.InvalidateAll();
    EXPECT_FALSE(grandchild->IsInvalidated());  // hidden subtrees are skipped
    root.DeleteChild(child);
    EXPECT_TRUE(root.m_children.empty());
    // The child alone is handed over for deletion, while its whole subtree is reported as
    // forgotten.
    EXPECT_EQ(services.deleted, std::vector<UIWindow*>{child});
    EXPECT_EQ(services.forgotten.size(), 2u);  // child and grandchild
    root.DeleteChild(nullptr);
}
