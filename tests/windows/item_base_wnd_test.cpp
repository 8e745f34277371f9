// The item grid windows' base: resizing to whole cells, whole-row scrolling
// by the bar's messages and the wheel, which entries take the grid's slots
// (hidden pet eggs, skipped rows), the point look-ups, the refused drop and
// what the drawing asks for.
#include "windows/items/item_base_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/window_harness.h"

namespace {

using windows_test::WindowHarness;

constexpr int kApple = 7001, kSword = 7101, kCard = 7401, kEgg = 9005;

// The smallest subclass: a grid with its handle and scroll bar.
class GridWnd : public UIItemBaseWnd {
public:
    void OnCreate(int cx, int cy) override { CreateGridControls(cx, cy); }

    // `count` entries numbered from 1 (their m_itemIndex); ids cycle through
    // the three writer items unless an entry is listed in `eggs`, which are
    // pet eggs with their hide flag set.
    void Fill(int count, const std::vector<int>& eggs = {}) {
        m_itemList.clear();
        const int ids[] = {kApple, kSword, kCard};
        for (int k = 0; k < count; ++k) {
            ITEM_INFO item;
            item.m_itemIndex = k + 1;
            item.m_num = 1;
            const bool egg = std::find(eggs.begin(), eggs.end(), k) != eggs.end();
            item.SetItemId(egg ? kEgg : ids[k % 3]);
            item.m_hideFlag = egg ? 1 : 0;
            m_itemList.push_back(item);
        }
        UpdateScrollBar();
    }
};

struct ItemBaseWndTest : ::testing::Test {
    ItemBaseWndTest() {
        g_session.m_isWindowSnap = 1;
        g_windowMgr.m_snapRects.clear();
    }
    ~ItemBaseWndTest() override {
        g_windowMgr.m_snapRects.clear();
        g_session.m_isWindowSnap = 0;
    }
    WindowHarness harness;
};

// Centre of grid slot (column, row).
int CellX(int column) { return 40 + 32 * column + 16; }
int CellY(int row) { return 17 + 32 * row + 16; }

TEST_F(ItemBaseWndTest, ResizeSnapsToWholeCellsAndPlacesItsChildren) {
    struct Case {
        int proposedW, proposedH, w, h;
    } cases[] = {
        {500, 500, 312, 230}, {100, 50, 248, 102}, {290, 150, 280, 134},
        {311, 101, 280, 102}, {-5000, 99999, 248, 230},
    };
    for (const Case& c : cases) {
        GridWnd window;
        window.Create(280, 166);
        window.Fill(30);
        window.SendMsg(&window, UIItemBaseWnd::kMsgResize, UIItemBaseWnd::kResizeKind, c.proposedW, c.proposedH);
        SCOPED_TRACE(std::to_string(c.proposedW) + " x " + std::to_string(c.proposedH));
        EXPECT_EQ(window.m_w, c.w);
        EXPECT_EQ(window.m_h, c.h);
        EXPECT_EQ(window.m_cols, (c.w - 40) / 32);
        EXPECT_EQ(window.m_rows, (c.h - 38) / 32);
        EXPECT_EQ(window.m_resizer->m_x, c.w - 15);
        EXPECT_EQ(window.m_resizer->m_y, c.h - 15);
        EXPECT_EQ(window.m_scrollBar->m_x, c.w - 15);
        EXPECT_EQ(window.m_scrollBar->m_y, 17);
        EXPECT_EQ(window.m_scrollBar->m_h, c.h - 38);
        EXPECT_EQ(window.m_canScroll, 30 > window.m_rows * window.m_cols);
        ASSERT_EQ(g_windowMgr.m_snapRects.count(&window), 1u) << "the rectangle is recorded for snapping";
        g_windowMgr.m_snapRects.clear();
    }
}

TEST_F(ItemBaseWndTest, ResizeToTheCurrentSizeOnlyRecordsTheRectangle) {
    GridWnd window;
    window.Create(280, 134);
    window.m_resizer->Move(0, 0);  // would go back to the corner if anything were re-placed
    window.SendMsg(&window, UIItemBaseWnd::kMsgResize, UIItemBaseWnd::kResizeKind, 290, 150);
    EXPECT_EQ(window.m_w, 280);
    EXPECT_EQ(window.m_h, 134);
    EXPECT_EQ(window.m_resizer->m_x, 0);
    EXPECT_EQ(g_windowMgr.m_snapRects.count(&window), 1u);

    // Another handle kind is not the grid's.
    window.SendMsg(&window, UIItemBaseWnd::kMsgResize, UIResizer::kBottom, 500, 500);
    EXPECT_EQ(window.m_w, 280);

    // A size a subclass fitted itself is taken as it is, without recording.
    g_windowMgr.m_snapRects.clear();
    window.ApplyGridSize(312, 150);
    EXPECT_EQ(window.m_h, 150);
    EXPECT_EQ(window.m_cols, 8);
    EXPECT_EQ(window.m_rows, 3);
    EXPECT_EQ(window.m_resizer->m_y, 135);
    EXPECT_EQ(g_windowMgr.m_snapRects.count(&window), 0u);
}

TEST_F(ItemBaseWndTest, ScrollingMovesWholeRowsWithinTheList) {
    // A 280 x 134 grid: 7 columns, 3 rows, 21 slots.
    struct Step {
        int message, rows;  // the row delta of message 7
        int moved, startRow;
    };
    struct Case {
        const char* what;
        int entries, startRow;
        std::vector<Step> steps;
        int canScroll;
    } cases[] = {
        {"a full grid does not scroll", 21, 0, {{7, 1, 0, 0}, {10, 0, 0, 0}}, 0},
        {"one more entry scrolls one row", 22, 0, {{7, 1, 1, 1}, {7, 1, 0, 1}, {7, -1, -1, 0}, {7, -1, 0, 0}}, 1},
        {"pages move one row less than shown", 50, 0, {{10, 0, 2, 2}, {10, 0, 2, 4}, {10, 0, 1, 5}, {9, 0, -2, 3}},
         1},
        {"far requests stop at the ends", 50, 2, {{7, 1000, 3, 5}, {7, -1000000000, -5, 0}}, 1},
        {"a row beyond a shrunk list is pulled back", 22, 4, {{7, 0, 0, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWnd window;
        window.Create(280, 134);
        window.m_startRow = c.startRow;
        window.Fill(c.entries);
        EXPECT_EQ(window.m_canScroll, c.canScroll);
        for (const Step& s : c.steps) {
            EXPECT_EQ(window.SendMsg(window.m_scrollBar, s.message, s.rows), s.moved) << "message " << s.message;
            EXPECT_EQ(window.m_startRow, s.startRow);
            EXPECT_EQ(window.m_scrollBar->GetPos(), window.m_canScroll ? s.startRow : 0);
        }
    }
}

TEST_F(ItemBaseWndTest, ScrollingPastAnEndDoesNotRedraw) {
    GridWnd window;
    window.Create(280, 134);
    window.Fill(22);
    window.m_isDirty = 0;
    EXPECT_EQ(window.SendMsg(window.m_scrollBar, UIItemBaseWnd::kMsgScrollRows, -1), 0);
    EXPECT_FALSE(window.IsInvalidated());
    EXPECT_EQ(window.SendMsg(window.m_scrollBar, UIItemBaseWnd::kMsgScrollRows, 1), 1);
    EXPECT_TRUE(window.IsInvalidated());
}

TEST_F(ItemBaseWndTest, WheelMovesUpToThreeRowsWhileTheListScrolls) {
    struct Case {
        int height, entries, startRow, delta, startAfter;
    } cases[] = {
        {134, 50, 0, -120, 2},  // 3 rows shown: two at a turn
        {134, 50, 4, 120, 2},   // a positive turn goes towards the top
        {134, 50, 2, 0, 0},     // so does a zero one
        {230, 80, 0, -1, 3},    // 6 rows shown: at most three
        {70, 22, 0, -120, 0},   // one row shown: nothing moves
        {134, 21, 0, -120, 0},  // not scrollable
    };
    for (const Case& c : cases) {
        GridWnd window;
        window.Create(280, c.height);
        window.m_startRow = c.startRow;
        window.Fill(c.entries);
        window.OnWheel(c.delta);
        EXPECT_EQ(window.m_startRow, c.startAfter) << c.height << " high, " << c.entries << " entries, " << c.delta;
    }
}

TEST_F(ItemBaseWndTest, SlotsSkipListPositionsThenHiddenEggs) {
    // 7 columns, 3 rows; the first row of the list is scrolled away.
    struct Case {
        const char* what;
        std::vector<int> eggs;
        std::vector<int> shownFromSlot0;  // list positions in slots 0, 1, 2
    } cases[] = {
        {"plain list", {}, {7, 8, 9}},
        {"an egg among the skipped rows shifts nothing", {3}, {7, 8, 9}},
        {"an egg in view gives its slot to the next entry", {8}, {7, 9, 10}},
        {"eggs in both", {0, 6, 7}, {8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWnd window;
        window.Create(280, 134);
        window.Fill(40, c.eggs);
        window.SendMsg(window.m_scrollBar, UIItemBaseWnd::kMsgScrollRows, 1);
        ASSERT_EQ(window.m_startRow, 1);
        for (int slot = 0; slot < 3; ++slot) {
            const int position = c.shownFromSlot0[size_t(slot)];
            EXPECT_EQ(window.GetSlotAtPoint(CellX(slot), CellY(0)), position);
            EXPECT_EQ(window.GetItemAtPoint(CellX(slot), CellY(0)).m_itemIndex, position + 1);
        }
    }

    // An egg whose hide flag is clear takes its slot like any item.
    GridWnd window;
    window.Create(280, 134);
    window.Fill(3);
    window.m_itemList.front().SetItemId(kEgg);
    EXPECT_EQ(window.GetSlotAtPoint(CellX(0), CellY(0)), 0);
}

TEST_F(ItemBaseWndTest, PointLookUpsKeepToTheGrid) {
    // 312 wide: 8 columns; 3 rows; 20 entries, so the last row is partly empty.
    GridWnd window;
    window.Create(312, 134);
    window.Fill(20);
    struct Case {
        int x, y, item, slot;  // item: the entry's m_itemIndex (0 for none); slot: its list position
    } cases[] = {
        {40, 17, 1, 0},         {CellX(7), CellY(0), 8, 7},
        {CellX(3), CellY(2), 20, 19}, {CellX(4), CellY(2), 0, -1},  // past the last entry
        {300, CellY(0), 0, 7},  // right of w - 20: no item, but the slot clamps to the last column
        {2000, CellY(1), 0, 15},
        {39, CellY(0), 0, -1},  {CellX(0), 16, 0, -1}, {CellX(0), 17 + 96, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.GetItemAtPoint(c.x, c.y).m_itemIndex, c.item) << c.x << "," << c.y;
        EXPECT_EQ(window.GetSlotAtPoint(c.x, c.y), c.slot) << c.x << "," << c.y;
    }
    EXPECT_EQ(window.GetItemByIndex(19).m_itemIndex, 20);
    EXPECT_EQ(window.GetItemByIndex(20).m_itemIndex, 0);
    EXPECT_EQ(window.GetItemByIndex(-1).m_itemIndex, 0);

    window.Fill(0);
    EXPECT_EQ(window.GetItemAtPoint(40, 17).m_itemIndex, 0);
    EXPECT_EQ(window.GetSlotAtPoint(40, 17), -1);
}

TEST_F(ItemBaseWndTest, ADropEndsTheDragAndOtherMessagesAreQuiet) {
    GridWnd window;
    window.Create(280, 134);
    window.DragAndDrop(60, 40, nullptr);
    EXPECT_EQ(harness.services.modeMessages, std::vector<int>{18});
    EXPECT_EQ(window.SendMsg(&window, UIItemBaseWnd::kMsgChildCommand, 99), 0);
    EXPECT_EQ(window.SendMsg(&window, UIItemBaseWnd::kMsgRefill), 0);
}

// The icons drawn, in the order the drawing asked for them.
std::vector<std::string> IconsAsked(const FakeWindowServices& services) {
    std::vector<std::string> icons;
    for (const std::string& path : services.pictureRequests)
        if (path.rfind("item ", 0) == 0) icons.push_back(path);
    return icons;
}

TEST_F(ItemBaseWndTest, DrawingShowsTheVisibleIconsAndNothingWhenMinimised) {
    GridWnd window;
    window.Create(280, 134);
    window.Fill(24, {8});
    window.m_itemList.back().m_isIdentified = 1;
    window.SendMsg(window.m_scrollBar, UIItemBaseWnd::kMsgScrollRows, 1);  // positions 7.. shown, 8 hidden
    harness.services.pictureRequests.clear();
    window.OnDraw();
    const std::vector<std::string> icons = IconsAsked(harness.services);
    ASSERT_EQ(icons.size(), 16u);  // positions 7, 9..23
    EXPECT_EQ(icons.front(), "item 7101?");
    EXPECT_EQ(icons[1], "item 7001?");
    EXPECT_EQ(icons.back(), "item 7401");
    EXPECT_EQ(std::count(icons.begin(), icons.end(), "item 9005?"), 0);

    harness.services.pictureRequests.clear();
    window.DrawBorders(false);  // a subclass drawing its own left side
    for (const std::string& path : harness.services.pictureRequests)
        EXPECT_EQ(path.find("itemwin_left"), std::string::npos) << path;
    EXPECT_FALSE(harness.services.pictureRequests.empty());

    window.Resize(280, 17);
    harness.services.pictureRequests.clear();
    window.OnDraw();
    EXPECT_TRUE(IconsAsked(harness.services).empty());
    for (const std::string& path : harness.services.pictureRequests)
        EXPECT_EQ(path.find("itemwin"), std::string::npos) << path;
}

uint32_t Pixel(UIWindow& window, int x, int y) {
    return window.GetSurface()->Pixels()[size_t(y) * size_t(window.m_w) + size_t(x)] & 0xFFFFFF;
}

TEST_F(ItemBaseWndTest, IconsSitInsideTheirCells) {
    constexpr uint32_t kIconColour = 0x3366CC;
    CBitmapRes& icon = harness.services.pictures["item 7001?"];
    icon.m_width = icon.m_height = 24;
    icon.m_pixels.assign(24 * 24, 0xFF000000u | kIconColour);
    const uint32_t cell = WindowHarness::ColourOf("basic_interface\\itemwin_mid.bmp");
    ASSERT_NE(cell, 0u);

    GridWnd window;
    window.Create(280, 134);
    window.Fill(10);  // apples at positions 0, 3, 6, 9
    window.m_drawCount = 0;
    window.OnDraw();
    EXPECT_EQ(Pixel(window, 41, 18), cell) << "the cell's corner, outside the icon";
    EXPECT_EQ(Pixel(window, 44, 21), kIconColour) << "slot 0's icon, 4 pixels in";
    EXPECT_EQ(Pixel(window, 43, 21), cell);
    EXPECT_EQ(Pixel(window, 40 + 32 * 2 + 4 + 23, 17 + 32 + 4 + 23), kIconColour) << "slot 9 at column 2, row 1";
    EXPECT_EQ(Pixel(window, 40 + 32 * 4 + 8, 17 + 32 + 8), cell) << "an empty slot";
}

} // namespace
