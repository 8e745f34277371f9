// The chat history boxes: the bounded shown lines and history, the view that
// follows new lines only from the bottom, re-wrapping on a new width, saving
// to a file, the member list's balloon and the shadowed lines on a memory
// surface. Six-pixel fonts record each drawn run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "render/text/font_cache.h"
#include "render/text/font_engine.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_scroll_bar.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace fs = std::filesystem;

namespace {

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

class ChatHisBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        panel.Create(400, 300);
        panel.Move(30, 40);
    }
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    // A box of six 14-pixel rows at (10, 20).
    template <typename Box = UIChatHisBox>
    Box* Make(int width = 200, int height = 86) {
        auto* box = new Box;
        // The panel takes the box over; a test that makes several in a loop removes them with
        // DeleteChild. 86 / 14 leaves six whole rows.
        box->CreateAt(10, 20, width, height, 0);
        panel.AddChild(box);
        return box;
    }
    static void Show(UIChatHisBox& box, int count, const char* stem = "line ") {
        for (int i = 0; i < count; ++i)
            box.AddDisplayLine(Numbered(stem, i).c_str(), 0x00FF00, Numbered("who ", i).c_str());
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    Recorder panel;
};

TEST_F(ChatHisBoxTest, TheLineAfterTheLimitDropsTheOlderHalf) {
    UIChatHisBox* box = Make();
    EXPECT_EQ(box->m_transparent, 1) << "see-through whatever the flag";
    EXPECT_TRUE(box->IsClickThrough());
    ASSERT_NE(dynamic_cast<UIScrollBar2*>(box->m_vertBar), nullptr);
    Show(*box, 240);
    ASSERT_EQ(box->GetItemCount(), 240);
    box->AddDisplayLine("line 240", 0x0000FF, nullptr);
    ASSERT_EQ(box->GetItemCount(), 121);
    ASSERT_EQ(box->m_lineColors.size(), 121u);
    ASSERT_EQ(box->m_lineRaw.size(), 121u);
    EXPECT_EQ(box->m_items[0], "line 120");
    EXPECT_EQ(box->m_lineRaw[0], "who 120");
    EXPECT_EQ(box->m_items[120], "line 240");
    EXPECT_EQ(box->m_lineColors[120], 0x0000FF);
    EXPECT_EQ(box->GetLineRaw(120), nullptr) << "no extra text";
    EXPECT_STREQ(box->GetLineRaw(119), "who 239");
    EXPECT_EQ(box->m_firstLine, 121 - 6) << "the view stays at the bottom";
    EXPECT_EQ(box->m_vertBar->GetPos(), 115);
}

TEST_F(ChatHisBoxTest, NewLinesMoveTheViewOnlyFromTheBottom) {
    // With 20 lines and six rows the first line is 14. A scroll of -5 gives 9 and the new line
    // leaves it there; -100 stops at 0. Unscrolled, it moves on to 21 - 6 = 15.
    struct Case {
        const char* name;
        int scroll;  // message 7 before the new line
        int first;   // the first line after it
    } cases[] = {
        {"at the bottom the view follows", 0, 21 - 6},
        {"scrolled up, the view stays", -5, 20 - 6 - 5},
        {"scrolled to the top, it stays", -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIChatHisBox* box = Make();
        Show(*box, 20);
        EXPECT_EQ(box->m_firstLine, 14);
        if (c.scroll) box->SendMsg(nullptr, UIListBox::kMsgScrollV, c.scroll);
        box->AddDisplayLine("new", 0, nullptr);
        EXPECT_EQ(box->m_firstLine, c.first);
        EXPECT_EQ(box->m_vertBar->GetPos(), c.first);
        panel.DeleteChild(box);
    }
    // The wheel scrolls back three lines.
    UIChatHisBox* box = Make();
    Show(*box, 20);
    box->OnWheel(120);
    EXPECT_EQ(box->m_firstLine, 11);
}

// AddLine fills the m_src lists, the history, and leaves the shown lines alone until it overflows.
// Then the older half goes, the box is filled again from the 120 entries left, and the new text
// joins the history without being shown. Showing it takes a separate call, as the wrapping test
// makes with AddText.
TEST_F(ChatHisBoxTest, AddLinePastTheLimitKeepsTheNewerHalfAndShowsIt) {
    UIChatHisBox* box = Make();
    for (int i = 0; i < 240; ++i) box->AddLine(Numbered("text ", i).c_str(), uint32_t(i), nullptr);
    EXPECT_EQ(box->GetItemCount(), 0) << "kept, not shown";
    box->AddLine("text 240", 240, "raw");
    ASSERT_EQ(box->m_srcTexts.size(), 121u);
    EXPECT_EQ(box->m_srcTexts.front(), "text 120");
    EXPECT_EQ(box->m_srcColors.front(), 120);
    EXPECT_EQ(box->m_srcTexts.back(), "text 240");
    EXPECT_EQ(box->m_srcRaw.back(), "raw");
    ASSERT_EQ(box->GetItemCount(), 120) << "the kept half is shown again, the new text is not";
    EXPECT_EQ(box->m_items.front(), "text 120");
    EXPECT_EQ(box->m_items.back(), "text 239");
    EXPECT_EQ(box->m_firstLine, 120 - 6);
}

// Forty-five letters take two rows at 30 a row and three at 15, so eight lines make 16 or 24 rows.
// The history keeps the texts whole, which lets a narrower box break them afresh; without the flag
// the 16 rows stay as they were broken.
TEST_F(ChatHisBoxTest, ANewWidthWrapsTheHistoryAgain) {
    // 200 wide: 184 pixels for the text, 30 characters; 110 wide: 15.
    const std::string text(45, 'a');
    struct Case {
        const char* name;
        int width;
        bool rewrap;
        int shown;
    } cases[] = {
        {"narrower, re-wrapped", 110, true, 3 * 8},
        {"narrower without the flag", 110, false, 2 * 8},
        {"same width", 200, true, 2 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIChatHisBox* box = Make();
        for (int i = 0; i < 8; ++i) {
            // AddLine stores the text for later wrapping and AddText shows it now; a line that is
            // visible and can be wrapped again needs both.
            box->AddLine(text.c_str(), 0x123456, nullptr);
            box->AddText(text.c_str(), 0x123456, nullptr);
        }
        ASSERT_EQ(box->GetItemCount(), 16);
        EXPECT_EQ(box->m_items[0].size(), 30u);
        // Moves the view off the bottom, so that finding it there afterwards is the resize's
        // doing.
        box->SendMsg(nullptr, UIListBox::kMsgScrollV, -4);
        box->ResizeAndRewrap(c.width, 86, c.rewrap);
        EXPECT_EQ(box->GetItemCount(), c.shown);
        EXPECT_EQ(box->m_lineColors.size(), size_t(c.shown));
        EXPECT_EQ(box->m_firstLine, c.shown - 6) << "the bottom shows";
        EXPECT_EQ(box->m_vertBar->m_x, c.width - 13);
        panel.DeleteChild(box);
    }
}

TEST_F(ChatHisBoxTest, SaveWritesTheShownLinesOnlyIntoAnExistingFolder) {
    // The process id keeps two runs apart, and the folder is cleared first so that old files can't
    // spoil the count at the end.
    const fs::path root = fs::temp_directory_path() / ("qv_chat_his_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path outside = root / "outside.txt";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, root / "linked.txt");
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    UIChatHisBox* box = Make();
    // Kept in the history but not shown, so it must not turn up in the file; the extra text "who"
    // is left out as well.
    box->AddLine("not shown", 0, nullptr);
    box->AddDisplayLine("first", 0, nullptr);
    box->AddDisplayLine("second", 0, "who");
    struct Case {
        const char* name;
        fs::path path;
        int result;
    } cases[] = {
        {"a missing folder", root / "missing" / "chat.txt", 0},
        {"a new file", root / "chat.txt", 1},
        {"over a planted link", root / "linked.txt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box->SaveToFile(c.path.string()), c.result);
        if (c.result) {
            // For linked.txt the link itself has been replaced by a plain file, which is why
            // outside.txt still holds "keep" below.
            EXPECT_FALSE(fs::is_symlink(c.path));
            EXPECT_EQ(read(c.path), "first\nsecond\n");
            // The lines said and whispered are the player's alone.
            EXPECT_EQ(fs::status(c.path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    EXPECT_FALSE(fs::exists(root / "missing")) << "no folder is made";
    EXPECT_EQ(read(outside), "keep") << "the link's target is untouched";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
    // These are outside.txt, linked.txt and chat.txt; a temporary file left behind would be the
    // fourth.
    EXPECT_EQ(names.size(), 3u) << "no temporary file is left";
    fs::remove_all(root);
}

TEST_F(ChatHisBoxTest, DoubleClickTellsTheExtraTextAndEveryDrawIsTold) {
    UIChatHisBox* box = Make();
    box->AddDisplayLine("plain", 0, nullptr);
    box->AddDisplayLine("whisper", 0x00FF00, "Wren");
    // Rows are 14 high, so y = 3 is on row 0 and y = 17 on row 1. Row 0 has no extra text, and its
    // double click sends nothing.
    box->OnLBtnDown(5, 3);  // row 0
    box->OnLBtnDblClk(5, 3);
    EXPECT_TRUE(panel.messages.empty());
    box->OnLBtnDown(5, 17);  // row 1
    EXPECT_EQ(box->m_curSel, 1);
    box->OnLBtnDblClk(5, 17);
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0].message, UIWindow::kMsgCommand);
    EXPECT_EQ(panel.messages[0].a, UIChatHisBox::kLineRawCommand);
    // b carries the text's address, so it is cast back and read while the line is still in the
    // box.
    EXPECT_STREQ(reinterpret_cast<const char*>(panel.messages[0].b), "Wren");
    panel.messages.clear();
    box->OnDraw();
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0].message, UIChatHisBox::kMsgDrawn);
    EXPECT_EQ(panel.messages[0].sender, box);
    // The shadow first, one pixel down and right, then the line in its colour.
    ASSERT_EQ(fonts.runs.size(), 4u);
    // Two lines with two runs each make four; 2 and 3 belong to the second. Its row starts at 14
    // and the text sits 2 in and 3 down, at (2, 17).
    EXPECT_EQ(fonts.runs[2], (TextRun{3, 18, u"whisper", 0x000000}));
    EXPECT_EQ(fonts.runs[3], (TextRun{2, 17, u"whisper", 0x00FF00}));
}

TEST_F(ChatHisBoxTest, AMemberNameShowsWholeInABalloonOnlyWhenCut) {
    auto* list = Make<UIMemberListBox>(100, 86);
    EXPECT_FALSE(list->IsClickThrough());
    list->AddDisplayLine("Bo", 0, nullptr);
    list->AddDisplayLine("Wilhelmina Thistledown", 0, nullptr);  // 132 pixels in 100
    // The count adds up over the rows: the cut name brings the first balloon, and the later rows
    // still expect 1 because they bring no other. The order of the rows therefore matters.
    struct Case {
        const char* name;
        int y;
        size_t balloons;
    } cases[] = {
        {"a name that fits", 5, 0},
        {"a cut name", 20, 1},
        {"below the names", 40, 1},
        {"above the list", -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->OnMouseHover(10, c.y);
        EXPECT_EQ(services.balloons.size(), c.balloons);
    }
    // At (-4, the row's top) in the box, on the screen.
    EXPECT_EQ(services.balloons[0], (FakeWindowServices::Balloon{"Wilhelmina Thistledown", 30 + 10 - 4, 40 + 20 + 14,
                                                                 0xFFFFFFFFu}));
    // The press selects the row and the release sends the message, with no sender.
    list->OnRBtnDown(5, 17);
    EXPECT_EQ(list->m_curSel, 1);
    list->OnRBtnUp(5, 17);
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0].message, UIMemberListBox::kMsgMemberMenu);
    EXPECT_EQ(panel.messages[0].sender, nullptr);
}

TEST_F(ChatHisBoxTest, ThePrefixedBoxBreaksToTheRoomLeftAndFollowsOnlyWhenAsked) {
    auto* box = Make<UIChatHisBox3>(200, 86);
    EXPECT_EQ(box->m_transparent, 0);
    EXPECT_EQ(box->m_vertBar->m_x, 190);
    // 200 - 2 x 12 x 2 = 152 pixels: 25 characters a piece.
    box->AddPrefixedText(std::string(60, 'b').c_str(), 0x00FFFF, "> ");
    // Sixty letters break into 25, 25 and 10, and each piece gets the prefix. No extra texts are
    // stored, so here m_lineRaw does not run parallel to the items.
    ASSERT_EQ(box->GetItemCount(), 3);
    EXPECT_EQ(box->m_items[0], "> " + std::string(25, 'b'));
    EXPECT_EQ(box->m_items[2], "> " + std::string(10, 'b'));
    EXPECT_TRUE(box->m_lineRaw.empty());
    box->AddPrefixedText("ends\r\nnext", 0, "");
    EXPECT_EQ(box->m_items[3], "ends");
    for (int i = 0; i < 10; ++i) box->AddColorLine("more", 0);
    EXPECT_EQ(box->m_firstLine, box->GetItemCount() - 6);
    // With m_autoScroll at 0 a new line is added without moving the view, even when the view is at
    // the bottom.
    box->m_autoScroll = 0;
    const int first = box->m_firstLine;
    box->AddColorLine("held", 0);
    EXPECT_EQ(box->m_firstLine, first);
}

// --- Pixels ---

// Faces that plot each character as one pixel at its top-left corner in the
// colour drawn, on the surface itself.
class DotFonts final : public IFontEngine {
public:
    // SetFontCache is a static call that takes the address of a member, so the destructor must
    // take it out again. The test declares DotFonts before its parent window, which is therefore
    // destroyed first.
    DotFonts() { UIWindow::SetFontCache(&m_cache); }
    ~DotFonts() override { UIWindow::SetFontCache(nullptr); }
    std::unique_ptr<IFontFace> CreateFace(const FontRequest&) override { return std::make_unique<Face>(); }
    int AddMemoryFont(const std::string&, std::vector<uint8_t>) override { return kFontAdded; }
    void ClearMemoryFonts() override {}

private:
    class Face final : public IFontFace {
    public:
        TextSize Measure(std::u16string_view text) override { return {static_cast<int>(text.size()) * 6, 12}; }
        void Draw(const DcTextTarget& target, int x, int y, std::u16string_view text, uint32_t color) override {
            for (size_t i = 0; i < text.size(); ++i) {
                const int px = x + static_cast<int>(i) * 6;
                // Text may run past the surface, so each dot is checked before it is written.
                // pitch counts pixels, since it indexes the pixel array. The colour is stored as
                // it comes: a line added as 0x0000FF reaches this point as ARGB 0xFFFF0000.
                if (px >= 0 && px < target.width && y >= 0 && y < target.height)
                    target.pixels[static_cast<size_t>(y) * target.pitch + px] = color;
            }
        }
    };
    CFontCache m_cache{*this};
};

TEST(ChatHisBoxPixels, EveryLineHasAOnePixelBlackShadow) {
    DotFonts fonts;
    UIWindow parent;
    parent.Create(120, 60);
    auto* box = new UIChatHisBox;
    box->CreateAt(0, 0, 120, 60, 0);
    parent.AddChild(box);
    box->AddDisplayLine("a", 0x0000FF, nullptr);  // red
    box->AddDisplayLine("b", 0x00FF00, nullptr);  // green
    parent.DrawTree(true);
    auto at = [](UIWindow& w, int x, int y) {
        return w.GetSurface()->Pixels()[static_cast<size_t>(y) * w.GetSurface()->Width() + x];
    };
    // The field box is the colour expected on the box's own surface. A row's text starts 2 in and
    // 3 down: (2, 3), then (2, 3 + 14). The shadow lies one pixel further each way.
    struct Case {
        int x, y;
        uint32_t box;
    } cases[] = {
        {2, 3, 0xFFFF0000},    // row 0 in red (ARGB)
        {3, 4, 0xFF000000},    // its shadow
        {2, 17, 0xFF00FF00},   // row 1 in green
        {3, 18, 0xFF000000},
        {2, 4, UIWindow::kColorKey},  // around them the box is see-through
        {4, 4, UIWindow::kColorKey},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(*box, c.x, c.y), c.box) << c.x << "," << c.y;
        // Copied into the parent, the see-through pixels keep what was there.
        EXPECT_EQ(at(parent, c.x, c.y), c.box == UIWindow::kColorKey ? at(parent, 60, 50) : c.box)
            << c.x << "," << c.y;
    }
    // A second box of the opaque kind draws no shadow.
    auto* opaque = new UIChatHisBox2;
    opaque->CreateAt(0, 0, 120, 60, 1);
    parent.AddChild(opaque);
    // A grey background, so that (3, 4), where a shadow would fall, can be told from black.
    opaque->m_boxRed = opaque->m_boxGreen = opaque->m_boxBlue = 0x40;
    opaque->AddDisplayLine("a", 0x0000FF, nullptr);
    opaque->OnDraw();
    EXPECT_EQ(at(*opaque, 2, 3), 0xFFFF0000u);
    EXPECT_EQ(at(*opaque, 3, 4), 0xFF404040u);
    // The member list marks its selected line on a fill from the row's second pixel.
    auto* members = new UIMemberListBox;
    members->CreateAt(0, 0, 120, 60, 0);
    parent.AddChild(members);
    members->AddDisplayLine("a", 0, nullptr);
    members->AddDisplayLine("b", 0, nullptr);
    // y = 20 lies in row 1, which starts at 14. The fill covers y 15 to 28, one pixel lower than
    // the row itself, so both its ends are read along with the white next to them.
    members->OnLBtnDown(50, 20);
    members->OnDraw();
    EXPECT_EQ(at(*members, 50, 14), 0xFFFFFFFFu);
    EXPECT_EQ(at(*members, 50, 15), 0xFF32C8C8u);
    EXPECT_EQ(at(*members, 50, 28), 0xFF32C8C8u);
    EXPECT_EQ(at(*members, 50, 29), 0xFFFFFFFFu);
}

} // namespace
