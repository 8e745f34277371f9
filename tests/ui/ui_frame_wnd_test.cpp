// The frame window: Enter and Esc, dragging with the capture, the id
// reorder, the drag fade, snapping when moved, the system box and item counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "frame_pictures.h"
#include "render/dc_bitmap.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/snap_mgr.h"
#include "data/items/item_info.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

// A frame that records the commands it gets.
struct Frame : UIFrameWnd {
    std::vector<intptr_t> commands;
    // Notes the first argument of each command message, then hands the message to the real frame.
    // The base turns Enter and Esc into commands sent back through this override, which is how
    // they land in the list.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override {
        if (message == kMsgCommand) commands.push_back(a);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
};

// Answers 0 to whatever reaches it and passes nothing on, so an entry in the list means that a
// child let a message out.
struct Parent : UIWindow {
    std::vector<int> messages;
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        return 0;
    }
};

class UIFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override { shell::Install<IWindowServices>(&services); }
    void TearDown() override {
        // The snap manager is a global that outlives a test; without the clear, one test's windows
        // could still be registered in the next.
        g_snapMgr.Clear();
        shell::Install<IWindowServices>(nullptr);
    }
    // Reads row by row with the window's width as the stride: in a 28 wide window (13, 55) is
    // element 55 * 28 + 13 = 1553. There is no bounds check, and the window needs its surface from
    // Create first.
    uint32_t Pixel(UIWindow& w, int x, int y) { return w.GetSurface()->Pixels()[y * w.m_w + x]; }

    FakeWindowServices services;
};

} // namespace

// Goes through three states of the button ids: untouched (kNoId), zero and real ids. The return
// value is 0 in the first two, so the recorded commands are what tells them apart.
TEST_F(UIFrameWndTest, EnterAndEscPressTheirButtonsAndStayInTheWindow) {
    Parent parent;
    auto* frame = new Frame;
    parent.AddChild(frame);
    EXPECT_EQ(frame->SendMsg(nullptr, UIWindow::kMsgEnter), 0);
    EXPECT_EQ(frame->SendMsg(nullptr, UIWindow::kMsgEsc), 0);
    // Untouched ids do not silence the keys: a command still goes out, carrying kNoId.
    EXPECT_EQ(frame->commands, (std::vector<intptr_t>{UIWindow::kNoId, UIWindow::kNoId}));
    // Zero is the value that means no button. Enter and Esc are still consumed with 0, but no
    // command follows.
    frame->m_defaultId = 0;
    frame->m_cancelId = 0;
    frame->commands.clear();
    EXPECT_EQ(frame->SendMsg(nullptr, UIWindow::kMsgEnter), 0);
    EXPECT_EQ(frame->SendMsg(nullptr, UIWindow::kMsgEsc), 0);
    EXPECT_TRUE(frame->commands.empty());
    frame->m_defaultId = 120;
    frame->m_cancelId = 121;
    // Esc comes first here, so the expected order 121, 120 also shows that each key uses its own
    // id.
    frame->SendMsg(nullptr, UIWindow::kMsgEsc);
    frame->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(frame->commands, (std::vector<intptr_t>{121, 120}));
    EXPECT_TRUE(parent.messages.empty()) << "Enter and Esc never reach the parent";
}

TEST_F(UIFrameWndTest, DragFollowsTheMouseWhileCapturedAndFades) {
    Frame frame;
    frame.Create(100, 60);
    frame.m_id = 11;
    // The qualified call skips the frame's own Move, so this placement leaves no entry in
    // snapUpdates. The list checked after the drag can then hold exactly one.
    frame.UIWindow::Move(100, 100);
    services.now = 2000;
    frame.OnLBtnDown(10, 5);  // screen (110, 105)
    EXPECT_EQ(services.capture, &frame);
    EXPECT_EQ(services.lastPressedFrameId, 11);
    EXPECT_EQ(frame.m_targetAlpha, UIFrameWnd::kDragAlpha);
    EXPECT_EQ(frame.m_fadeStart, 2000u);

    // Mouse positions are relative to the window's current place: (30, 25) in a window at (100,
    // 100) is screen (130, 125), 20 past the press point both ways.
    frame.OnMouseMove(30, 25);  // 20 right and down
    EXPECT_EQ(frame.m_x, 120);
    EXPECT_EQ(frame.m_y, 120);
    EXPECT_EQ(services.snapUpdates, std::vector<UIWindow*>{&frame});  // moved through Move

    // An unregistered window still takes the manager's snap shift.
    services.snapDx = -3;
    services.snapDy = 4;
    // The window now stands at (120, 120), hence the negative coordinates. The distance from the
    // press point is zero, which gives (100, 100), and the shift of -3 and 4 turns that into (97,
    // 104). Shifts are added to the dragged place, not to the last one.
    frame.OnMouseMove(-10, -15);  // back to the press point, screen (110, 105)
    EXPECT_EQ(frame.m_x, 97);
    EXPECT_EQ(frame.m_y, 104);
    services.snapDx = services.snapDy = 0;

    // A later clock lets the fade back to opaque be told from the one begun at 2000.
    services.now = 3000;
    frame.OnLBtnUp(0, 0);
    EXPECT_EQ(services.capture, nullptr);
    EXPECT_EQ(services.lastPressedFrameId, UIFrameWnd::kNoFramePressed);
    EXPECT_EQ(frame.m_targetAlpha, 255u);
    EXPECT_EQ(frame.m_fadeStart, 3000u);
}

// Mouse moves and the release count only while the frame itself holds the capture. Here it is
// handed to another window in mid-drag.
TEST_F(UIFrameWndTest, AnotherCaptureBlocksMovesAndRelease) {
    Frame frame, other;
    frame.Create(50, 50);
    frame.OnLBtnDown(0, 0);
    services.capture = &other;
    frame.OnMouseMove(40, 40);
    EXPECT_EQ(frame.m_x, 0);
    EXPECT_EQ(frame.m_y, 0);
    frame.OnLBtnUp(40, 40);
    // The release must not drop a capture that belongs to someone else.
    EXPECT_EQ(services.capture, &other);
    EXPECT_EQ(frame.m_targetAlpha, UIFrameWnd::kDragAlpha) << "the drag did not end";
}

TEST_F(UIFrameWndTest, IdsReorderOncePerPressAndRelease) {
    Frame frame;
    frame.Create(50, 50);
    frame.m_id = 8;
    frame.OnLBtnDown(1, 1);
    // The frame's id is still the last pressed one, so this press asks for no reorder and the list
    // keeps its single 8.
    frame.OnLBtnDown(1, 1);  // pressed last, no release between
    EXPECT_EQ(services.frontIds, std::vector<int>{8});
    // The release resets the last pressed id to kNoFramePressed; the same frame can then come to
    // the front again, which gives the second 8.
    frame.OnLBtnUp(1, 1);
    frame.OnLBtnDown(1, 1);
    EXPECT_EQ(services.frontIds, (std::vector<int>{8, 8}));
}

TEST_F(UIFrameWndTest, SystemBoxTilesAndFill) {
    FixedWidthFonts fonts;
    const uint32_t corner = 0xFF102030, edge = 0xFF405060, side = 0xFF708090;
    for (const char* name : {"sysbox_lu.bmp", "sysbox_ru.bmp", "sysbox_ld.bmp", "sysbox_rd.bmp"})
        AddPicture(services, kUIFolder + name, 14, 14, corner);
    for (const char* name : {"sysbox_mu.bmp", "sysbox_md.bmp"}) AddPicture(services, kUIFolder + name, 14, 14, edge);
    for (const char* name : {"sysbox_lm.bmp", "sysbox_rm.bmp"}) AddPicture(services, kUIFolder + name, 14, 14, side);

    // Width 28: the corners meet, no top or bottom tiles; height 56: two side tiles.
    UIFrameWnd narrow;
    // The 14 pixel corners take 28 of the 56 rows, leaving (56 - 28) / 14 = 2 side tiles at rows
    // 14 to 27 and 28 to 41. The pixels checked below are the first row of the left column and the
    // last of the right one.
    narrow.Create(28, 56);
    narrow.ClearDC(UIWindow::kColorKey);
    narrow.DrawSysBox();
    EXPECT_EQ(Pixel(narrow, 0, 0), corner);
    EXPECT_EQ(Pixel(narrow, 27, 0), corner);
    EXPECT_EQ(Pixel(narrow, 13, 55), corner);
    EXPECT_EQ(Pixel(narrow, 0, 14), side);
    EXPECT_EQ(Pixel(narrow, 27, 41), side);
    int edges = 0;
    // A single pixel could miss a stray tile, so the whole surface is searched for the edge
    // colour.
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 28; ++x) edges += Pixel(narrow, x, y) == edge;
    EXPECT_EQ(edges, 0);

    // Width 50: (50 - 28) / 14 rounds up to two tiles along the top and bottom,
    // the inside in the skin's colour.
    UIFrameWnd wide;
    // 22 / 14 is 1.57, so two tiles start at x = 14 and x = 28. The second would reach x = 41, but
    // the right corner begins at 36.
    wide.Create(50, 40);
    wide.ClearDC(UIWindow::kColorKey);
    wide.DrawSysBox();
    EXPECT_EQ(Pixel(wide, 14, 0), edge);
    EXPECT_EQ(Pixel(wide, 28, 39), edge);
    EXPECT_EQ(Pixel(wide, 36, 0), corner) << "the right corner is drawn over the second tile";
    uint8_t r = 0, g = 0, b = 0;
    // The expected fill is read from the skin instead of being written out, so the check holds for
    // whatever colour that chip has.
    GetSkinMgr().GetColorChip(2, 2, r, g, b);
    EXPECT_EQ(Pixel(wide, 20, 20), 0xFF000000u | r << 16 | g << 8 | b);
}

// A picture set of its own, at a place inside a larger window: each edge
// tile carries a marker in its first column (top, bottom) or row (sides), so
// the markers count the tiles drawn.
TEST_F(UIFrameWndTest, SystemBoxAtAPlaceCountsItsEdgeTilesAndFillsWithTheChosenColour) {
    const std::string prefix = "frames\\plain_";
    const uint32_t corner = 0xFF102030, edge = 0xFF405060, marker = 0xFF0000FF, fill = 0xFF00FF00;
    for (const char* name : {"lu.bmp", "ru.bmp", "ld.bmp", "rd.bmp"}) AddPicture(services, prefix + name, 14, 14, corner);
    for (const char* name : {"mu.bmp", "md.bmp", "lm.bmp", "rm.bmp"}) {
        AddPicture(services, prefix + name, 14, 14, edge);
        // A reference, not a copy: the markers have to go into the picture that the window will
        // draw.
        CBitmapRes& tile = services.pictures[prefix + name];
        // The second letter gives the direction: u and d are the top and bottom tiles, while the
        // side tiles lm and rm have an m there.
        const bool across = name[1] == 'u' || name[1] == 'd';
        // Stepping by 14 walks down the first column; stepping by 1 walks along the first row.
        for (int i = 0; i < 14; ++i) tile.m_pixels[across ? i * 14 : i] = marker;
    }
    struct Case {
        // The expected counts are (size - 28) / 14 rounded up: 42 gives 1, 43 gives 15 / 14 and so
        // 2, and 71 gives 43 / 14 and so 4.
        int width, height, across, down;
    } cases[] = {
        {28, 28, 0, 0}, {29, 42, 1, 1}, {42, 43, 1, 2}, {43, 56, 2, 2}, {70, 71, 3, 4},
    };
    // A place away from the origin, different in x and y, shows up a tile positioned from the
    // window's corner or with its axes swapped.
    constexpr int kX = 5, kY = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        UIWindow window;
        window.Create(100, 100);
        window.ClearDC(UIWindow::kColorKey);
        window.DrawSysBoxAt(prefix.c_str(), kX, kY, c.width, c.height, fill, true);
        int top = 0, bottom = 0, left = 0, right = 0;
        // The scan line runs 5 pixels inside the top and bottom tiles. A last tile partly covered
        // by the corner still counts: at width 43 it starts at 28 and the corner at 29, so its
        // marker column stays visible.
        for (int x = 0; x < 100; ++x) {
            top += Pixel(window, x, kY + 5) == marker;
            bottom += Pixel(window, x, kY + c.height - 14 + 5) == marker;
        }
        for (int y = 0; y < 100; ++y) {
            left += Pixel(window, kX + 5, y) == marker;
            right += Pixel(window, kX + c.width - 14 + 5, y) == marker;
        }
        EXPECT_EQ(top, c.across);
        EXPECT_EQ(bottom, c.across);
        EXPECT_EQ(left, c.down);
        EXPECT_EQ(right, c.down);
        EXPECT_EQ(Pixel(window, kX, kY), corner);
        EXPECT_EQ(Pixel(window, kX + c.width - 1, kY + c.height - 1), corner);
        EXPECT_EQ(Pixel(window, kX + c.width, kY), UIWindow::kColorKey) << "nothing right of the box";
        // A box of 28 is filled by its corners and has no inside. From 29 on, the pixel at (14,
        // 14) belongs to it.
        if (c.width > 28 && c.height > 28) EXPECT_EQ(Pixel(window, kX + 14, kY + 14), fill);
    }
}

// The last argument picks the style: false gives an outlined count, five text runs each, and true
// gives one plain run. Two outlined counts therefore make the ten runs asserted.
TEST_F(UIFrameWndTest, ItemCountsSitRightOfTheIconUntilFourDigits) {
    FixedWidthFonts fonts;
    UIFrameWnd frame;
    frame.Create(100, 50);
    frame.DrawItemCount(10, 0, 999, false);
    frame.DrawItemCount(10, 0, 1000, false);
    ASSERT_EQ(fonts.runs.size(), 10u);
    // Four white outline copies, then the black count at (x', y + 15).
    EXPECT_EQ(fonts.runs[4], (TextRun{24, 15, u"999", 0x000000}));
    // The outline copies are drawn before the black one, here one pixel to the right of it, so the
    // black text ends up on top.
    EXPECT_EQ(fonts.runs[0], (TextRun{25, 15, u"999", 0xFFFFFF}));
    // Three digits start 14 pixels right of the icon's x; 1000 starts at that x itself. This is
    // the last run of the second call.
    EXPECT_EQ(fonts.runs[9], (TextRun{10, 15, u"1000", 0x000000}));
    fonts.runs.clear();
    frame.DrawItemCount(10, 0, 5, true);
    frame.DrawItemCount(10, 0, 0, true);  // no count: nothing
    // The plain style sits at 16 right and 20 down. The single entry also shows that a count of 0
    // wrote nothing.
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{26, 20, u"5", 0x000000}}));
}

TEST_F(UIFrameWndTest, ItemPicturesMarksAndTheItemWindowPiece) {
    FixedWidthFonts fonts;
    constexpr uint32_t kIdentified = 0xFF112233, kUnidentified = 0xFF445566, kMid = 0xFF778899, kMark = 0xFFAABBCC;
    AddPicture(services, "item 1201", 4, 4, kIdentified);
    AddPicture(services, "item 1201?", 4, 4, kUnidentified);
    AddPicture(services, kBasicFolder + "itemwin_mid.bmp", 3, 3, kMid);
    AddPicture(services, kBasicFolder + "new_item.bmp", 2, 2, kMark);
    // A keyed corner: the item picture shows what lies beneath it there.
    services.pictures["item 1201"].m_pixels[0] = 0xFFFF00FF;

    UIFrameWnd frame;
    frame.Create(40, 10);
    // Filled with opaque black and not the key colour, so that an untouched pixel can be
    // recognised further down.
    frame.ClearDC(0xFF000000);
    ITEM_INFO item;
    item.m_itemName = "1201";
    item.m_num = 7;
    struct Case {
        uint8_t identified;
        bool forced;
        uint32_t expected;
    };
    // The order matters. The unidentified picture is drawn first, and its corner must still show
    // through the keyed pixel after the two identified draws. The third case forces the identified
    // picture although the record says 0.
    for (const Case& c : {Case{0, false, kUnidentified}, Case{1, false, kIdentified}, Case{0, true, kIdentified}}) {
        item.m_isIdentified = c.identified;
        frame.DrawItemInfoIcon(0, 0, item, c.forced);
        EXPECT_EQ(Pixel(frame, 1, 1), c.expected) << int(c.identified) << c.forced;
    }
    EXPECT_EQ(Pixel(frame, 0, 0), 0xFF445566u) << "keyed: the unidentified picture beneath stays";

    frame.DrawItemIcon(10, 0, "999", true);  // a picture that does not exist draws nothing
    EXPECT_EQ(Pixel(frame, 11, 1), 0xFF000000u);

    fonts.runs.clear();
    // The last case left the record's flag at 0 and nothing is forced here, so the unidentified
    // picture appears. The count takes the plain style: 20 + 16 = 36.
    frame.DrawItemIconWithCount(20, 0, item, false, true);
    EXPECT_EQ(Pixel(frame, 21, 1), kUnidentified);  // the record is not identified
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{36, 20, u"7", 0x000000}}));

    frame.DrawItemWinMid(30, 0);
    frame.DrawNewItemMark(35, 0);
    // These are the far corners of the 3 x 3 and 2 x 2 pictures, so each must have been drawn in
    // full at its place.
    EXPECT_EQ(Pixel(frame, 32, 2), kMid);
    EXPECT_EQ(Pixel(frame, 36, 1), kMark);
}

namespace {

// Builds a little-endian number from its highest byte down: the bytes AE 08 give 0x08AE. The
// caller has to know that the record is long enough, which is why the lengths are asserted first.
uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + size_t(i)];
    return value;
}

} // namespace

// Commands, commands with a text and drops, each with its head, length,
// window id and time kind; nothing while not recording.
TEST_F(UIFrameWndTest, ReplayRecordsOfCommandsTextsAndDrops) {
    Frame frame;
    frame.m_id = 41;
    // Pairs of flag and window id. Flag 5 is on for 41 and 8, so the first three calls stay
    // unrecorded just because recording is off.
    services.replayFlags = {{5, 41}, {5, 8}};
    frame.RecordReplayMsg(147, 100, 7, -2);
    frame.RecordReplayTextMsg(3, "Coin shop");
    struct Drag {
    } drag;
    // Only the address is used here: the drag bytes expected at the end are services.dragByte, not
    // anything held by this empty struct.
    const auto* dragRecord = reinterpret_cast<const DRAG_INFO*>(&drag);
    frame.RecordReplayItemDrop(12, 34, dragRecord, -1);
    EXPECT_TRUE(services.replayRecords.empty());

    services.replayRecording = true;
    frame.RecordReplayMsg(147, 100, 7, -2);
    frame.RecordReplayTextMsg(3, std::string(100, 't').c_str());
    frame.RecordReplayTextMsg(4, "Coin shop");
    // A window id of -1 means the frame's own, 41; the next call names window 8 and is recorded
    // under that id.
    frame.RecordReplayItemDrop(12, 34, dragRecord, -1);
    frame.RecordReplayItemDrop(1, 2, dragRecord, 8);
    frame.RecordReplayItemDrop(1, 2, dragRecord, 9);    // flag 5 off for 9
    frame.RecordReplayItemDrop(1, 2, dragRecord, 300);  // no flags above 286
    frame.RecordReplayItemDrop(1, 2, nullptr, -1);
    struct Row {
        int kind, length, windowId, timeKind;
    };
    // Each record starts with 10 bytes of head. Four values of 4 bytes make 26, a number and a
    // 100-byte text make 114, and two numbers with the drag bytes make 372. Three of the eight
    // calls leave no row.
    const Row rows[] = {{900, 26, 41, 42}, {907, 114, 41, 42}, {907, 114, 41, 42}, {901, 372, 41, 42}, {901, 372, 8, 42}};
    ASSERT_EQ(services.replayRecords.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& [bytes, timeKind] = services.replayRecords[i];
        ASSERT_EQ(bytes.size(), size_t(rows[i].length)) << i;
        EXPECT_EQ(Le(bytes, 0, 2), 0x08AEu) << i;
        EXPECT_EQ(Le(bytes, 2, 2), uint32_t(rows[i].kind)) << i;
        EXPECT_EQ(Le(bytes, 4, 2), uint32_t(rows[i].length)) << i;
        EXPECT_EQ(Le(bytes, 6, 4), uint32_t(rows[i].windowId)) << i;
        EXPECT_EQ(timeKind, rows[i].timeKind) << i;
    }
    const std::vector<uint8_t>& command = services.replayRecords[0].first;
    EXPECT_EQ(Le(command, 10, 4), 147u);
    EXPECT_EQ(Le(command, 14, 4), 100u);
    EXPECT_EQ(Le(command, 18, 4), 7u);
    // A negative value is stored in two's complement, so it reads back as 0xFFFFFFFE.
    EXPECT_EQ(Le(command, 22, 4), uint32_t(-2));
    // A 100-byte text fills its field with no zero; a short one is padded.
    const std::vector<uint8_t>& full = services.replayRecords[1].first;
    EXPECT_EQ(Le(full, 10, 4), 3u);
    // Compared by range, because a full field has no terminating zero to stop at.
    EXPECT_EQ(std::string(full.begin() + 14, full.end()), std::string(100, 't'));
    const std::vector<uint8_t>& shortText = services.replayRecords[2].first;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shortText.data() + 14)), "Coin shop");
    // The 9 letters start at 14 and end before 23; the other 114 - 23 = 91 bytes must be zero.
    EXPECT_EQ(std::count(shortText.begin() + 23, shortText.end(), 0), 91);
    const std::vector<uint8_t>& drop = services.replayRecords[3].first;
    EXPECT_EQ(Le(drop, 10, 4), 12u);
    EXPECT_EQ(Le(drop, 14, 4), 34u);
    EXPECT_EQ(std::count(drop.begin() + 18, drop.end(), services.dragByte), kReplayDragBytes);
}
