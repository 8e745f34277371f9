// The marked-up text view: message 29 cut into pieces (colour runs, tagged
// pieces, line feeds), the pieces flowed into rows and placed when drawn,
// item pictures and links, and texts cut short. Six-pixel fonts, recording
// window services.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "render/dc_bitmap.h"
#include "ui/controls/ui_text_view_ex.h"
#include "ui/skin/ui_path.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace {

// The item window: records the item id it is shown.
class ItemWindow : public UIWindow {
public:
    // The item arrives as a pointer packed into the integer argument. Its name is copied into a
    // string, so what was recorded stays valid after the sender's ITEM_INFO is gone.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == UIString::kMsgShowItem) shown.push_back(reinterpret_cast<const ITEM_INFO*>(a)->m_itemName);
        return 0;
    }
    std::vector<std::string> shown;
};

// The two maps keep apart the windows that opening can produce and those already standing open. An
// id absent from its map gives null, so a test can click a link whose window does not exist. The
// base class is called first because it records the id even when null is returned.
struct ViewServices : FakeWindowServices {
    std::map<int, UIWindow*> openable, open;
    UIWindow* OpenWindowById(int id) override {
        FakeWindowServices::OpenWindowById(id);
        auto it = openable.find(id);
        return it == openable.end() ? nullptr : it->second;
    }
    UIWindow* FindWindowById(int id) override {
        auto it = open.find(id);
        return it == open.end() ? nullptr : it->second;
    }
};

// The fakes are fixture members installed by pointer, so TearDown must uninstall the services
// before the members are destroyed.
class TextViewExTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        panel.Create(400, 300);
        panel.Move(30, 40);
    }
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }

    // The view is handed to the panel, and no test deletes it directly; the table tests remove it
    // through the panel. The position 10, 20 is part of the sums expected in the monster window
    // test.
    UITextViewEX* Make(int width, int height = 100) {
        auto* view = new UITextViewEX;
        view->CreateAt(10, 20, width, height, 0);
        panel.AddChild(view);
        return view;
    }
    // The text pointer travels as an integer message argument. A new text replaces the pieces of
    // the previous one, which is why a second Show in the same test can look at m_pieces[0] again.
    static void Show(UITextViewEX& view, const char* text) {
        view.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text));
    }
    // Each row's piece texts, a row break written "|".
    static std::vector<std::vector<std::string>> Rows(const UITextViewEX& view) {
        // A row is added before its pieces are walked, so an empty row shows up as {} instead of
        // vanishing. The flow tests depend on that.
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : view.m_rows) {
            rows.emplace_back();
            for (const UIString* piece : row) rows.back().push_back(piece->IsRowBreak() ? "|" : piece->m_text);
        }
        return rows;
    }
    static std::vector<std::string> Texts(const UITextViewEX& view) {
        std::vector<std::string> texts;
        for (const UIString* piece : view.m_pieces) texts.push_back(piece->IsRowBreak() ? "|" : piece->m_text);
        return texts;
    }
    // Rgb puts red in the lowest byte, so the text code FF0000 compares equal to 0x0000FF here.
    static uint32_t Colour(const UIString& piece) {
        return UIListBox::Rgb(piece.m_textRed, piece.m_textGreen, piece.m_textBlue);
    }

    FixedWidthFonts fonts;
    ViewServices services;
    Recorder panel;
};

using Rows_ = std::vector<std::vector<std::string>>;

TEST_F(TextViewExTest, AColourRunColoursItsWordsUntilTheClosingCode) {
    UITextViewEX* view = Make(300);
    EXPECT_EQ(view->m_lineHeight, 21);
    // The closing code names white: its characters are never a colour.
    Show(*view, "^FF0000two words^FFFFFF plain");
    ASSERT_EQ(Texts(*view), (std::vector<std::string>{"two", "words", "plain"}));
    EXPECT_EQ(Colour(*view->m_pieces[0]), 0x0000FFu);
    EXPECT_EQ(Colour(*view->m_pieces[1]), 0x0000FFu);
    EXPECT_EQ(Colour(*view->m_pieces[2]), 0u);
    // The first word follows the colour code with no blank between and is marked as joined; the
    // second comes after a blank and is not.
    EXPECT_EQ(view->m_pieces[0]->m_joinPrev, 1);
    EXPECT_EQ(view->m_pieces[1]->m_joinPrev, 0);
    for (UIString* piece : view->m_pieces) {
        EXPECT_FALSE(piece->IsShow()) << "hidden until drawn";
        EXPECT_EQ(piece->m_parent, view);
    }
    // Drawing the view places and shows the pieces; each piece then draws its own text, so both
    // steps are needed before the runs are read.
    view->OnDraw();
    for (UIString* piece : view->m_pieces) piece->OnDraw();
    // Keyed by text, the map keeps just the last colour drawn for a word. That is enough here
    // because the words differ.
    std::map<std::u16string, uint32_t> drawn;
    for (const TextRun& run : fonts.runs) drawn[run.text] = run.color;
    EXPECT_EQ(drawn[u"two"], 0x0000FFu);
    EXPECT_EQ(drawn[u"plain"], 0u);
}

TEST_F(TextViewExTest, TaggedPieceReadsItsAttributes) {
    UITextViewEX* view = Make(300);
    // Covers both ways of writing a value: quoted, where the outer blanks of the link name are
    // trimmed, and unquoted, with a blank on either side. The colour must come after the link,
    // since a link sets its own blue and the later attribute wins.
    Show(*view, "<image=\"501\" link=\" Grey Wolf \" font=\"Serif\" color= 00FF80 size= 14 bold=1>Two words<\\end>");
    ASSERT_EQ(view->m_pieces.size(), 1u);
    const UIString& piece = *view->m_pieces[0];
    EXPECT_EQ(piece.GetText(), "Two words") << "one piece, whatever blanks it holds";
    EXPECT_EQ(piece.GetImage(), "501");
    EXPECT_EQ(piece.m_link, "Grey Wolf");
    EXPECT_EQ(piece.m_fontName, "Serif");
    EXPECT_EQ(Colour(piece), UIListBox::Rgb(0, 255, 128)) << "the colour after the link's blue";
    EXPECT_EQ(piece.m_fontSize, 14);
    // Nine characters of 6 pixels plus 24 for the picture give 78. The height is the picture's 24
    // as well.
    EXPECT_EQ(piece.m_w, 9 * 6 + 24);
    EXPECT_EQ(piece.m_h, 24);

    Show(*view, "<link=\"Cave Bat\">bat<\\end>");
    EXPECT_EQ(Colour(*view->m_pieces[0]), UIListBox::Rgb(10, 10, 255)) << "a link is blue";
}

TEST_F(TextViewExTest, ItemPieceShowsItsPictureAndOpensTheItemWindow) {
    CBitmapRes picture;
    picture.m_width = picture.m_height = 24;
    picture.m_pixels.assign(24 * 24, 0xFF2040C0u);
    // The fake hands out this pointer without a copy, so the picture has to outlive each draw of
    // the piece.
    services.bitmaps[ResolveUIPath("item 501?")] = &picture;
    ItemWindow itemWindow;
    services.openable[12] = &itemWindow;

    UITextViewEX* view = Make(300);
    Show(*view, "Take <image=\"501\">Red Potion<\\end> home");
    ASSERT_EQ(Texts(*view), (std::vector<std::string>{"Take", "Red Potion", "home"}));
    UIString& item = *view->m_pieces[1];
    view->OnDraw();
    EXPECT_TRUE(item.IsShow());
    EXPECT_EQ(item.m_y, 0) << "a picture piece stands 7 pixels higher";
    EXPECT_EQ(view->m_pieces[0]->m_y, 7);
    // Forgets earlier runs, so the single run counted below can only come from the item piece.
    fonts.runs.clear();
    item.OnDraw();
    EXPECT_EQ(item.GetSurface()->Pixels()[0], 0xFF2040C0u);
    ASSERT_EQ(fonts.runs.size(), 1u);
    EXPECT_EQ(fonts.runs[0].text, u"Red Potion");
    // The words start right of the 24-pixel picture and 7 pixels down inside the piece. With the
    // piece at y 0 they line up with the plain word, whose own piece stands at y 7.
    EXPECT_EQ(fonts.runs[0].x, 24);
    EXPECT_EQ(fonts.runs[0].y, 7);

    item.OnSetCursor(3, 3);
    view->m_pieces[0]->OnSetCursor(3, 3);
    EXPECT_EQ(services.cursorActions, std::vector<int>{2}) << "only a link or a picture asks for the hand";
    item.OnLBtnUp(3, 3);
    EXPECT_EQ(itemWindow.shown, std::vector<std::string>{"501"});
    view->m_pieces[0]->OnLBtnUp(3, 3);
    EXPECT_EQ(services.openedIds, std::vector<int>{12}) << "a plain word opens nothing";

    // The piece looks its picture up again on each draw, so emptying the fake's bitmaps affects a
    // piece that was already built. The words go too, not just the picture.
    services.bitmaps.clear();
    fonts.runs.clear();
    item.OnDraw();
    EXPECT_TRUE(fonts.runs.empty()) << "no picture: nothing is drawn";
}

TEST_F(TextViewExTest, MonsterLinkOpensTheMonsterWindowBesideTheQuestWindow) {
    UITextViewEX* view = Make(300);
    Show(*view, "<link=\"Grey Wolf\">wolves<\\end>");
    UIString& link = *view->m_pieces[0];
    link.OnLBtnUp(1, 1);
    // Nothing is openable yet, so the click gets a null window back. It must cope with that, and
    // the id is still recorded.
    EXPECT_EQ(services.openedIds, std::vector<int>{201}) << "the monster window, not built yet";

    struct MonsterWindow : UIWindow {
        std::string name;
        intptr_t b = 0;
        intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t bb, intptr_t, intptr_t) override {
            // The comma joins both assignments under the one condition, so other messages leave
            // the record alone.
            if (message == 62) name = reinterpret_cast<const char*>(a), b = bb;
            return 0;
        }
    } monster;
    UIWindow quest;
    quest.Move(100, 50);
    services.openable[201] = &monster;
    services.open[205] = &quest;
    // The pieces get their positions while drawing; without this the link would have no place for
    // the window position to be worked out from.
    view->OnDraw();
    link.OnLBtnUp(1, 1);
    EXPECT_EQ(monster.name, "Grey Wolf");
    EXPECT_EQ(monster.b, 1);
    // View position, link position, quest window position, then a fixed shift of 100. The link is
    // first in its row, at x 0, so x is 10 + 0 + 100 + 100 = 210. The panel's own 30, 40 does not
    // enter the sum.
    EXPECT_EQ(monster.m_x, 10 + link.m_x + 100 + 100);
    EXPECT_EQ(monster.m_y, 20 + link.m_y + 50 - 60);
}

TEST_F(TextViewExTest, RowsBreakAtTheWidthAndAtLineFeedsThatFollowNoWord) {
    // A line feed that ends a word only separates; one that comes when no word is pending makes a
    // break piece, and that piece opens the next row. In "one\n\ntwo" the first feed ends "one"
    // and the second becomes the "|". In the width case two words take 24 + 5 + 24 = 53 pixels; a
    // third would end at 82 and already moves down, although the view is 100 wide.
    struct Case {
        const char* name;
        int width;
        const char* text;
        Rows_ rows;
    } cases[] = {
        {"the width", 100, "aaaa bbbb cccc dddd", {{"aaaa", "bbbb"}, {"cccc", "dddd"}}},
        {"one line feed only separates", 300, "one\ntwo", {{"one", "two"}}},
        {"blank then line feed", 300, "one \ntwo", {{"one"}, {"|", "two"}}},
        {"two line feeds", 300, "one\n\ntwo", {{"one"}, {"|", "two"}}},
        {"a line feed that starts the text", 300, "\none", {{}, {"|", "one"}}},
        {"a carriage return word is dropped", 300, "one \r two", {{"one", "two"}}},
        {"a piece wider than the view comes after an empty row", 40, "abcdefghijk", {{}, {"abcdefghijk"}}},
        {"an empty text: one empty row", 300, "", {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh view because the width is fixed on creation. EXPECT rather than
        // ASSERT lets a failing case still reach the DeleteChild below.
        UITextViewEX* view = Make(c.width);
        Show(*view, c.text);
        EXPECT_EQ(Rows(*view), c.rows);
        panel.DeleteChild(view);
    }
}

TEST_F(TextViewExTest, DrawingPlacesPiecesInRowsWithGapsExceptAfterATag) {
    // Expected x positions at 6 pixels a character: "ab" ends at 12 and the gap of 5 puts "cd" at
    // 17. "Tag" ends at 18, so the next word starts at 18 when joined and at 23 after a blank.
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> xs;
    } cases[] = {
        {"plain words 5 apart", "ab cd", {0, 17}},
        {"a word right after a tag joins it", "<color= FF0000 >Tag<\\end>next", {0, 18}},
        {"a blank after the tag keeps the gap", "<color= FF0000 >Tag<\\end> next", {0, 23}},
        {"a tag joins the word before it", "word<font=\"Serif\">Tag<\\end>", {0, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITextViewEX* view = Make(300);
        Show(*view, c.text);
        // Before this call the pieces have been sorted into rows but not placed, so m_x would say
        // nothing.
        view->OnDraw();
        std::vector<int> xs;
        for (UIString* piece : view->m_pieces) xs.push_back(piece->m_x);
        EXPECT_EQ(xs, c.xs);
        panel.DeleteChild(view);
    }
}

TEST_F(TextViewExTest, ScrollingCountsRowsAndHidesTheRowsAbove) {
    UITextViewEX* view = Make(300, 63);  // three rows in view
    // Doubled line feeds give one row per letter: the first holds just "a", the others a break
    // piece and then their letter.
    Show(*view, "a\n\nb\n\nc\n\nd\n\ne");
    ASSERT_EQ(view->m_rows.size(), 5u);
    EXPECT_EQ(view->GetItemCount(), 5) << "the list counts rows";
    EXPECT_EQ(view->m_vertBarOn, 1);
    // Asks for row 10; five rows with three in view leave 5 - 3 = 2 as the furthest first row.
    EXPECT_EQ(view->SendMsg(nullptr, 7, 10), 2) << "clamped to rows - visible";
    EXPECT_EQ(view->m_firstLine, 2);
    view->OnDraw();
    EXPECT_FALSE(view->m_pieces[0]->IsShow());
    // Index 1 because index 0 of this row is its break piece.
    UIString* c = view->m_rows[2][1];
    EXPECT_TRUE(c->IsShow());
    EXPECT_EQ(c->m_y, 7);
    // One row of 21 pixels below the first visible one: 7 + 21 = 28.
    EXPECT_EQ(view->m_rows[3][1]->m_y, 28);
    view->SendMsg(nullptr, 18);
    EXPECT_EQ(view->m_firstLine, 1);
    view->SendMsg(nullptr, 9);
    EXPECT_EQ(view->m_firstLine, 0);

    view->ResetContent();
    EXPECT_TRUE(view->m_pieces.empty());
    EXPECT_TRUE(view->m_rows.empty());
    // Pieces are children of the view too, so a reset has to take them out of this list as well as
    // out of m_pieces and m_rows.
    EXPECT_EQ(view->m_children.size(), 2u) << "only the scroll bars stay";
}

TEST_F(TextViewExTest, TextsCutShortShowWhatCameBefore) {
    // Two outcomes are told apart. A tag or colour run that never closes drops everything from its
    // start on, keeping the earlier words. A tag that does close keeps its text even when an
    // attribute is malformed. The tag's head ends at the first closing bracket, so "<<<>>>" leaves
    // ">>" as text. A lone end tag gives one piece with empty text, while carets alone give no
    // piece at all.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a tag never ended", "before <image=\"5\">never ended", {"before"}},
        {"a tag never ended after a whole one", "<font=\"a\">x<\\end> y <z", {"x", "y"}},
        {"a colour run without its closing code", "plain ^FF0000red words", {"plain"}},
        {"a closing code cut short by the end", "plain ^FF0000red^FFF", {"plain"}},
        {"a closing code cut short before a tag", "a ^FF0000b^FF<font=\"x\">t<\\end>", {"a"}},
        {"a colour value with nothing after it", "<color= FF0000>x<\\end>", {"x"}},
        {"a colour value with no blank at all", "<color=FF0000>x<\\end>", {"x"}},
        {"a size value with nothing after it", "<size= 12>x<\\end> y", {"x", "y"}},
        {"a quoted value never closed", "<image=\"77>x<\\end>", {"x"}},
        {"no closing bracket", "<image=\"77\" x<\\end>", {""}},
        {"carets only", "^^^^^^^^", {}},
        {"brackets only", "<<<>>><\\end>", {">>"}},
        {"an end tag alone", "<\\end>", {""}},
        {"a short colour run", "^F^FFFFFFafter", {"after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITextViewEX* view = Make(300);
        Show(*view, c.text);
        EXPECT_EQ(Texts(*view), c.pieces);
        // Has no expectation of its own: it runs the placing code over odd results, such as no
        // pieces at all or a piece with empty text.
        view->OnDraw();
        panel.DeleteChild(view);
    }
}

} // namespace
