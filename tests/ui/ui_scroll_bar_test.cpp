// Scroll bars: thumb sizes, hit parts, the messages of clicks and drags, the
// hand-over of an inactive bar and the picture layout.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "ui/controls/ui_scroll_bar.h"
#include "fake_window_services.h"

namespace {

// A scrolled parent: records its mouse calls and messages and moves its
// first line within 0..limit, answering the steps it really moved.
class Scrolled : public UIWindow {
public:
    // One log entry for mouse calls and messages alike. Messages are named "msg" plus their number
    // and keep only their first argument, with b left at 0.
    struct Call {
        std::string what;
        intptr_t a, b;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    int first = 0, limit = 1000;
    bool clickThrough = true;
    void OnLBtnDown(int x, int y) override { calls.push_back({"down", x, y}); }
    void OnLBtnDblClk(int x, int y) override { calls.push_back({"dblclk", x, y}); }
    void OnMouseMove(int x, int y) override { calls.push_back({"move", x, y}); }
    void OnLBtnUp(int x, int y) override { calls.push_back({"up", x, y}); }
    void OnRBtnUp(int x, int y) override { calls.push_back({"rup", x, y}); }
    void OnWheel(int delta) override { calls.push_back({"wheel", delta, 0}); }
    bool IsClickThrough() override { return clickThrough; }
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        calls.push_back({"msg" + std::to_string(message), a, 0});
        if (message != 7 && message != 8) return 0;
        const int old = first;
        first = std::clamp(first + static_cast<int>(a), 0, limit);
        return first - old;
    }
};

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        // Create runs only after the services are installed. The parent is a plain member and is
        // destroyed after TearDown has taken them out.
        parent.Create(200, 200);
    }
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    template <typename Bar = UIScrollBar>
    Bar* Add(int x, int y, int orientation, int length) {
        // The bar goes to the parent, which also deletes it through DeleteChild; tests keep the
        // pointer only while the bar is a child.
        auto* bar = new Bar;
        bar->CreateAt(x, y, orientation, length);
        parent.AddChild(bar);
        return bar;
    }

    FakeWindowServices services;
    Scrolled parent;
};

// The base bar gives up 13 pixels to each arrow: 126 - 26 leaves a track of 100, and 10 of 100
// lines make a thumb of 10. A track of 74 with 10 of 1000 would give less than a pixel, so the
// minimum of 8 applies. The thin bar keeps 12 whatever the range.
TEST_F(ScrollBarTest, ThumbSizeOfEachClass) {
    struct Case {
        const char* name;
        std::unique_ptr<UIScrollBar> bar;
        int orientation, length, page, total, thumb;
    };
    Case cases[] = {
        {"base, a tenth", std::make_unique<UIScrollBar>(), 1, 126, 10, 100, 10},
        {"base, tiny page shown 8 long", std::make_unique<UIScrollBar>(), 1, 100, 10, 1000, 8},
        {"base, total 0 fills the track", std::make_unique<UIScrollBar>(), 1, 100, 10, 0, 74},
        {"dialogue", std::make_unique<UIScrollBar2>(), 1, 100, 40, 80, 40},
        {"light", std::make_unique<UIScrollBar3>(), 1, 118, 1, 100, 8},
        {"thin is fixed", std::make_unique<UIScrollBar4>(), 0, 100, 1, 2, 12},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.bar->CreateAt(0, 0, c.orientation, c.length);
        c.bar->SetRange(5, c.page, c.total);
        EXPECT_EQ(c.bar->GetThumbSize(), c.thumb);
    }
}

TEST_F(ScrollBarTest, LightBarDropsItsMinimumAfterTheFirstDraw) {
    auto* bar = Add<UIScrollBar3>(0, 0, 1, 118);
    bar->SetRange(5, 1, 100);
    EXPECT_EQ(bar->GetThumbSize(), 8);
    // Drawing changes the measured size though the range stays the same, so a test of this bar's
    // thumb has to settle whether it draws first.
    bar->OnDraw();
    EXPECT_EQ(bar->GetThumbSize(), 1);
}

TEST_F(ScrollBarTest, CreateAtKeepsTheThickness) {
    auto* vertical = Add(10, 20, 1, 90);
    EXPECT_EQ(vertical->m_w, 13);
    EXPECT_EQ(vertical->m_h, 90);
    // Only the length along the bar follows a resize; the width of 40 asked for is ignored.
    vertical->Resize(40, 50);
    EXPECT_EQ(vertical->m_w, 13);
    EXPECT_EQ(vertical->m_h, 50);
    auto* horizontal = Add<UIScrollBar4>(0, 0, 0, 90);
    EXPECT_EQ(horizontal->m_w, 90);
    EXPECT_EQ(horizontal->m_h, 6);
}

TEST_F(ScrollBarTest, SetRangeLowersThePositionOnly) {
    auto* bar = Add(0, 0, 1, 100);
    bar->SetPos(9);
    bar->SetRange(5, 1, 10);
    EXPECT_EQ(bar->GetPos(), 5);
    // SetPos takes a position beyond the maximum of 5 as it is; only SetRange pulls it down.
    bar->SetPos(9);
    EXPECT_EQ(bar->GetPos(), 9);
}

TEST_F(ScrollBarTest, ClicksOnEachPartSendTheirMessage) {
    // Vertical 126 long: arrows 13, thumb 10 at offset 0 (position 0).
    struct Case {
        int orientation, p;
        Scrolled::Call message;
    };
    const Case cases[] = {
        {1, 0, {"msg7", -1, 0}}, {1, 125, {"msg7", 1, 0}}, {1, 60, {"msg10", 0, 0}},
        {0, 0, {"msg8", -1, 0}}, {0, 125, {"msg8", 1, 0}}, {0, 60, {"msg12", 0, 0}},
    };
    for (const Case& c : cases) {
        parent.calls.clear();
        auto* bar = Add(0, 0, c.orientation, 126);
        // Without a range the bar is inactive and would pass the click to its parent as a mouse
        // call instead of sending a message.
        bar->SetRange(9, 10, 100);
        const int x = c.orientation == 1 ? 5 : c.p, y = c.orientation == 1 ? c.p : 5;
        bar->OnLBtnDown(x, y);
        EXPECT_EQ(parent.calls, (std::vector<Scrolled::Call>{c.message})) << c.orientation << " " << c.p;
        parent.DeleteChild(bar);
    }
    // The track before the thumb: position at the end.
    parent.calls.clear();
    auto* bar = Add(0, 0, 0, 126);
    bar->SetRange(9, 10, 100);
    // At the last position the thumb covers 103 to 112, so 20 lies on the track before it. The bar
    // is 13 thick, which makes y = 13 the first row outside.
    bar->SetPos(9);
    EXPECT_EQ(bar->HitTestPart(20, 5), UIScrollBar::kTrackBefore);
    bar->OnLBtnDown(20, 5);
    EXPECT_EQ(parent.calls, (std::vector<Scrolled::Call>{{"msg11", 0, 0}}));
    EXPECT_EQ(bar->HitTestPart(20, 13), UIScrollBar::kNone);
}

TEST_F(ScrollBarTest, DragSendsStepsInProportionAndAsksAgainAtALimit) {
    // Length 126, thumb 10: free track 90; maximum position 9.
    auto* bar = Add(0, 0, 1, 126);
    // Ten pixels make one step, 90 free pixels over 9 positions, with fractions dropped. Each
    // message carries only the difference from the steps already made, so going back to the start
    // after 3 steps sends -3.
    bar->SetRange(9, 10, 100);
    bar->OnLBtnDown(5, 15);
    EXPECT_EQ(services.capture, bar);
    bar->OnMouseMove(5, 40);  // 25 pixels: 2 steps
    bar->OnMouseMove(5, 50);  // 35: 3, one more
    bar->OnMouseMove(5, 15);  // back: -3
    EXPECT_EQ(parent.calls, (std::vector<Scrolled::Call>{{"msg7", 2, 0}, {"msg7", 1, 0}, {"msg7", -3, 0}}));

    parent.calls.clear();
    // The first line is back at 0 here, so the parent can grant only one more step. The bar counts
    // what was granted, not what it asked for, and at 26 pixels it still wants 2 and asks for the
    // remaining 1.
    parent.limit = 1;
    bar->OnMouseMove(5, 40);  // wants 2, gets 1
    bar->OnMouseMove(5, 41);  // asks for the missing step again
    EXPECT_EQ(parent.calls, (std::vector<Scrolled::Call>{{"msg7", 2, 0}, {"msg7", 1, 0}}));
    bar->OnLBtnUp(5, 41);
    EXPECT_EQ(services.capture, nullptr);
}

TEST_F(ScrollBarTest, FullThumbDragsNothing) {
    auto* bar = Add(0, 0, 1, 100);
    // A total of 0 makes the thumb fill the whole track of 74, which leaves no free pixels to turn
    // a movement into steps.
    bar->SetRange(9, 10, 0);
    bar->OnLBtnDown(5, 20);
    bar->OnMouseMove(5, 60);
    EXPECT_TRUE(parent.calls.empty());
}

TEST_F(ScrollBarTest, InactiveBarHandsEverythingToItsParent) {
    // No range is set, which makes the bar inactive. Positions are changed to the parent's: (1, 2)
    // in a bar at (20, 30) arrives as (21, 32). A double click arrives as a press followed by the
    // double click.
    auto* bar = Add(20, 30, 1, 100);
    bar->OnLBtnDown(1, 2);
    bar->OnMouseMove(1, 2);
    bar->OnLBtnUp(1, 2);
    bar->OnRBtnUp(1, 2);
    bar->OnLBtnDblClk(1, 2);
    bar->OnWheel(-120);
    const std::vector<Scrolled::Call> expected = {{"down", 21, 32}, {"move", 21, 32},   {"up", 21, 32},
                                                  {"rup", 21, 32},  {"down", 21, 32},   {"dblclk", 21, 32},
                                                  {"wheel", -120, 0}};
    EXPECT_EQ(parent.calls, expected);
    EXPECT_TRUE(bar->IsClickThrough());
    bar->OnSetCursor(0, 0);
    bar->OnDraw();
    // The surface is 13 pixels wide, so this is column 5 of row 50; the colour key there shows
    // that an inactive bar paints nothing on its track.
    EXPECT_EQ(bar->GetSurface()->Pixels()[50 * 13 + 5], UIWindow::kColorKey);

    bar->SetRange(3, 1, 4);
    EXPECT_FALSE(bar->IsClickThrough());
    bar->OnSetCursor(0, 0);
    EXPECT_EQ(services.cursorActions, (std::vector<int>{0, 2}));
}

TEST_F(ScrollBarTest, VerticalTrackTilesRoundUpAtTheNegativeEdge) {
    struct Case {
        int height;
        bool tileAtTop;  // the counted tile at y = 13, besides the last one
    };
    // h - 27 of -1 or -12 still gives one tile; -13 (h = 14) gives none.
    const Case cases[] = {{26, true}, {15, true}, {14, false}};
    for (const Case& c : cases) {
        auto* bar = Add(0, 0, 1, c.height);
        bar->SetRange(1, 0, 0);
        // Clearing after the set-up leaves only the requests made while drawing, and the tiles are
        // counted by picture name among them.
        services.bitmapRequests.clear();
        int tiles = 0;
        bar->OnDraw();
        for (const std::string& request : services.bitmapRequests)
            if (request.find("scroll0mid") != std::string::npos) ++tiles;
        EXPECT_EQ(tiles, c.tileAtTop ? 2 : 1) << c.height;
        parent.DeleteChild(bar);
    }
}

} // namespace
