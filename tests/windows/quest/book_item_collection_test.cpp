// The book reader (106) and the item description windows (12, 251, 82, 47,
// 201): pages, colour line, reading aloud, bookmarks in the settings file;
// descriptions, heights, the comparison, the card row and its windows.
// Buttons are clicked where they stand on the screen, through the window
// manager's hit testing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/items/item_tables.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "table_writer.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/pointer.h"
#include "windows/manager_window_services.h"
#include "windows/quest/book_wnd.h"
#include "windows/quest/item_collection_wnds.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

// These ids tie the rows the fixture writes to the items the tests build. kMissingBook is a book
// in the tables, but no test writes its text; kSpecial stands for the id range that gets no card
// row.
constexpr int kBook = 7701, kOtherBook = 7702, kMissingBook = 7703, kSword = 7101, kStaff = 7102, kCard = 7401;
constexpr int kLongSword = 7105, kSpecial = 9100;

// A book file of `count` lines "line 0", "line 1", ... after `head`.
std::string BookText(int count, const std::string& head = "") {
    std::string text = head;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Runs the real windows on the global window manager and session, with tables and book files in a
// temporary folder. Each ScopedInstall stands after the object it installs: members go in reverse
// order, so a service is taken out before it is destroyed. The constructor and destructor bodies
// both run while all of these members are alive.
class BookAndDescriptionTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The order matters: the table files must lie in the folder before LoadItemTables reads them,
    // and the window kinds must be registered before a test opens one by id.
    BookAndDescriptionTest() {
        dir.Write("data/item.txt",
                  tables::WriteItemText({{kBook, "Tarnwick Almanac", {"A book."}, "Book", {"A book."}, false},
                                         {kOtherBook, "Reed Primer", {"A book."}, "Book", {"A book."}, false},
                                         {kMissingBook, "Lost Ledger", {"A book."}, "Book", {"A book."}, false},
                                         {kSword, "Iron Sword", {"A plain iron sword.", "Class : Sword"},
                                          "Sword", {"A blade."}, false},
                                         {kLongSword, "Long Sword",
                                          {"one", "two", "three", "four", "five", "six", "seven"}, "Sword", {"x"},
                                          false},
                                         {kStaff, "Oak Staff", {"A staff."}, "Staff", {"A stick."}, false},
                                         {kCard, "Ember Card", {"Burns on hit."}, "Card", {"x"}, false},
                                         {kSpecial, "Odd Blade", {"Odd."}, "Blade", {"x"}, false}}));
        // Only the sword gets an entry here, and it is the item the height cases expect to show a
        // card row.
        dir.Write("data/itemSlotTable.txt", tables::WriteFieldTable({{std::to_string(kSword), "2"}}));
        // The missing book is listed as well, so that opening it fails for want of its text and
        // not because the item is no book.
        dir.Write("data/BookItemNameTable.txt",
                  tables::WriteFieldTable({{std::to_string(kBook)}, {std::to_string(kOtherBook)},
                                           {std::to_string(kMissingBook)}}));
        dir.Write("data/CardItemNameTable.txt", tables::WriteFieldTable({{std::to_string(kCard)}}));
        // The picture test looks for this name again, as cardBmp\ember.bmp.
        dir.Write("data/Num2CardIllustNameTable.txt", tables::WriteFieldTable({{std::to_string(kCard), "ember"}}));
        LoadItemTables();
        // The size is set twice because the manager and the window services each hold their own;
        // both must agree for clicks to land where windows stand.
        g_windowMgr.SetScreenSize(1024, 768);
        services.screenWidth = 1024;
        services.screenHeight = 768;
        services.now = 100000;
        // The session is global, so whatever an earlier test carried or wore is cleared. With
        // m_itemWndCheck at 0 no comparison opens until a test asks for it.
        g_session.ClearInventory();
        g_session.ClearEquipment();
        g_session.m_itemWndCheck = 0;
        g_session.m_serverName = "Tarnwick";
        RegisterBookWnd();
        RegisterItemCollectionWnds();
    }
    // Windows go first, while their services are still installed and their kinds registered. The
    // item tables outlive the fixture, so they are loaded again from an emptied item.txt before
    // the folder goes.
    ~BookAndDescriptionTest() override {
        g_windowMgr.DestroyAllWindows();
        UnregisterItemCollectionWnds();
        UnregisterBookWnd();
        dir.Write("data/item.txt", "");
        LoadItemTables();
    }

    // The file is named after the item id, so a second call for the same id replaces that book's
    // text.
    void WriteBook(int id, const std::string& text) { dir.Write("book/" + std::to_string(id) + ".txt", text); }
    UIBookWnd* Book() { return dynamic_cast<UIBookWnd*>(g_windowMgr.FindWindowById(UIBookWnd::kWindowId)); }
    // The id travels as decimal text, and idText lives only until this function returns. Pages
    // count from 1; page 0 asks for the bookmark. The window is looked up again at the end, so a
    // book that did not stay open gives null.
    UIBookWnd* OpenBook(int id, int button, int page = 0) {
        auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.OpenWindowById(UIBookWnd::kWindowId));
        if (!book) return nullptr;
        const std::string idText = std::to_string(id);
        book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>(idText.c_str()), button, page);
        return Book();
    }
    template <class W>
    W* Find(int id) {
        // Null stands for both no window of that id and a window of another type.
        return dynamic_cast<W*>(g_windowMgr.FindWindowById(id));
    }
    // Follows the window's own toggle: describing the item already shown, not from a slot, closes
    // the window, and this then returns null. The purge comes before the lookup so that a closed
    // window is not found.
    UIItemCollectionWnd* Describe(const ITEM_INFO& item, int fromSlot = 0, int noCompare = 0) {
        UIWindow* window = g_windowMgr.OpenWindowById(UIItemCollectionWnd::kWindowId);
        if (!window) return nullptr;
        window->SendMsg(nullptr, UIItemCollectionWnd::kMsgShowItem, reinterpret_cast<intptr_t>(&item), fromSlot,
                        noCompare);
        g_windowMgr.PurgeDeletedWindows();
        return Find<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId);
    }
    // Clicks the control where it stands; false when the click cannot reach it.
    bool Click(UIWindow& window, int id) {
        UIWindow* control = Pointer::Control(window, id);
        if (!control) return false;
        // The result is kept before the purge, since the click may have closed the window. After a
        // click on a close button the caller's window pointer must not be used again.
        const bool reached = pointer.Click(*control);
        g_windowMgr.PurgeDeletedWindows();
        return reached;
    }
    // Moves the clock first and then gives the book one OnProcess. The book is looked up on each
    // step because reading to the end closes it; later steps then only move the clock.
    void Frames(int count, uint32_t stepMs) {
        for (int i = 0; i < count; ++i) {
            services.now += stepMs;
            if (UIBookWnd* book = Book()) book->OnProcess();
            g_windowMgr.PurgeDeletedWindows();
        }
    }
    // Gives the texts in the order they were sent, from the start of the fixture's run unless the
    // test clears m_uiMessages first.
    std::vector<std::string> ChatLines() const {
        std::vector<std::string> lines;
        for (const auto& message : g_windowMgr.m_uiMessages)
            if (message.message == 1) lines.push_back(message.text);
        return lines;
    }
    static std::vector<std::string> Shown(const UITextViewer& viewer) { return viewer.m_items; }
    // Type 5 also gets wearable location 2, the place where the comparison test puts the worn
    // staff. The default index 2 differs from the staff's 4, so the two are separate items.
    static ITEM_INFO Item(int id, int type, bool identified = true, int index = 2) {
        ITEM_INFO item;
        item.SetItemId(id);
        item.m_type = type;
        item.m_isIdentified = identified ? 1 : 0;
        item.m_itemIndex = index;
        item.m_num = 1;
        item.m_wearableLocation = type == 5 ? 2 : 0;
        return item;
    }

    datatest::TempWorkDir dir;
    windows_test::ItemNameTexts itemTexts;
    shell::ScopedInstall<IDataText> itemTextsInstalled{&itemTexts};
    windows_test::BuiltInMessages messages;
    windows_test::WindowHarness harness;
    windows_test::ManagerWindowServices services{g_windowMgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    windows_test::TempSettings settings;
    Pointer pointer{g_windowMgr};
};

// --- The book reader ---

TEST_F(BookAndDescriptionTest, PagesColourLineAndPageButtons) {
    // A page holds 19 lines: 38 lines fill two pages, 39 leave one line for a third, and 20 leave
    // one for a second. The colour line reads as hex pairs: FF, E0, C0 give 255, 224, 192.
    struct Case {
        int lines;
        std::string head;
        int pages, lastPageLines;
        int red, green, blue;  // -1: the skin's chip colour
    };
    const Case cases[] = {
        {38, "", 2, 19, -1, -1, -1},
        {39, "", 3, 1, -1, -1, -1},
        {20, "%FFE0C0\r\n", 2, 1, 255, 224, 192},  // the colour line is not a line of the book
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        WriteBook(kBook, BookText(c.lines, c.head));
        UIBookWnd* book = OpenBook(kBook, UIBookWnd::kReadButton, 1);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->m_title, "Tarnwick Almanac");
        EXPECT_EQ(book->m_lineCount, c.lines);
        EXPECT_EQ(book->m_pageCount, c.pages);
        ASSERT_NE(book->m_textViewer, nullptr);
        EXPECT_EQ(Shown(*book->m_textViewer).front(), "line 0");
        // Cases with -1 make no claim about the colour, as it then comes from the skin.
        if (c.red >= 0) EXPECT_EQ(std::vector<int>({book->m_colorR, book->m_colorG, book->m_colorB}),
                                  std::vector<int>({c.red, c.green, c.blue}));
        // Right to the last page and one more: it stays there.
        for (int i = 0; i < c.pages; ++i) ASSERT_TRUE(Click(*book, UIBookWnd::kPageRightId));
        // From page 1, a book of three pages goes 1, 2, 3, 3: the last click still reaches the
        // button but turns nothing.
        EXPECT_EQ(book->m_page, c.pages);
        EXPECT_EQ(int(Shown(*book->m_textViewer).size()), c.lastPageLines);
        // Left past the first page stays on it.
        for (int i = 0; i < c.pages; ++i) ASSERT_TRUE(Click(*book, UIBookWnd::kPageLeftId));
        EXPECT_EQ(book->m_page, 1);
        // The close is needed between cases: all use the same book id, and opening a book that is
        // already shown would keep the old pages.
        ASSERT_TRUE(Click(*book, UIBookWnd::kCloseId));
        EXPECT_EQ(Book(), nullptr);
    }
}

// Sixty lines make four pages, the last of three lines. The test opens page 2 and moves to page 3,
// so a request for page 1 that took effect would be seen.
TEST_F(BookAndDescriptionTest, TheSameBookAgainAndReadingAloud) {
    WriteBook(kBook, BookText(60));
    UIBookWnd* book = OpenBook(kBook, UIBookWnd::kReadButton, 2);
    ASSERT_NE(book, nullptr);
    // Button 250 for the book shown: nothing changes.
    book->SendMsg(nullptr, UIBookWnd::kMsgShowPage, 3);
    const std::string idText = std::to_string(kBook);
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>(idText.c_str()), UIBookWnd::kReadButton, 1);
    EXPECT_EQ(book->m_page, 3);
    EXPECT_FALSE(book->m_reading);
    // Button 251: reading starts from the shown page; the window hides.
    book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>(idText.c_str()),
                  UIBookWnd::kReadAloudButton, 1);
    EXPECT_TRUE(book->m_reading);
    EXPECT_FALSE(book->IsShow());
    // Lines count from 0, so page 3 starts at (3 - 1) * 19 = 38. The page 1 sent with the message
    // is passed over here too.
    EXPECT_EQ(book->m_readLine, 38);
    // The first line comes at once, the next only after four seconds.
    Frames(1, 1);
    ASSERT_NE(book->m_balloon, nullptr);
    EXPECT_EQ(book->m_balloon->m_lines, std::vector<std::string>{"line 38"});
    EXPECT_EQ(book->m_balloon->m_y, 81);
    Frames(1, 3999);
    EXPECT_EQ(book->m_readLine, 39);
    Frames(1, 2);
    EXPECT_EQ(book->m_readLine, 40);
    // Lines read aloud go to the chat as well as to the balloon.
    EXPECT_EQ(ChatLines().back(), "line 39");
    // Message 114 ends the reading: the balloon and the window go.
    book->SendMsg(nullptr, UIBookWnd::kMsgEndReading);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(Book(), nullptr);
}

// The text has six lines: "first", an empty one, "second", a single space, the coloured line and
// an empty one. The space counts as blank and is skipped, colour codes are dropped from the chat,
// and the empty last line is sent as one space.
TEST_F(BookAndDescriptionTest, BlankLinesAreSkippedAloudButALastBlankLine) {
    WriteBook(kBook, "first\r\n\r\nsecond\r\n \r\n^FF0000red^000000 end\r\n\r\n");
    UIBookWnd* book = OpenBook(kBook, UIBookWnd::kReadAloudButton, 1);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->m_lineCount, 6);
    g_windowMgr.m_uiMessages.clear();
    // Eight steps, each longer than the four seconds between lines, outnumber the six lines, so
    // the book is over however the blank ones are timed.
    Frames(8, 4001);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"first", "second", "red end", " "}));
    EXPECT_EQ(Book(), nullptr);  // the end of the book closes the window
}

// The names hold path and key separators, and "a" is also the start of "a\b". Each character gets
// a different page, so a bookmark stored under another's key would show as a wrong page.
TEST_F(BookAndDescriptionTest, BookmarksSurviveARestartAndNamesKeepTheirOwnKeys) {
    WriteBook(kBook, BookText(60));
    struct Character {
        std::string name;
        int page;
    };
    const Character characters[] = {{"a\\b", 3}, {"../x", 2}, {"a", 1}};
    for (const Character& c : characters) {
        // The name must be set before the book opens and stay until it closes, as the bookmark
        // belongs to the current character.
        g_session.SetPlayerName(c.name.c_str());
        UIBookWnd* book = OpenBook(kBook, UIBookWnd::kReadButton, c.page);
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(Click(*book, UIBookWnd::kCloseId));  // closing keeps the page
    }
    // From here on the pages can only come from what was stored, not from a window or settings
    // still in memory.
    ASSERT_TRUE(settings.Restart());
    for (const Character& c : characters) {
        SCOPED_TRACE(c.name);
        g_session.SetPlayerName(c.name.c_str());
        // Page 0: the bookmark; reading from the bookmark starts at its first line.
        UIBookWnd* book = OpenBook(kBook, UIBookWnd::kReadButton, 0);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->m_page, c.page == 1 ? 1 : c.page);
        book->SendMsg(nullptr, UIBookWnd::kMsgToggleReading, 0);
        EXPECT_EQ(book->m_readLine, (c.page - 1) * book::kLinesPerPage);
        book->SendMsg(nullptr, UIBookWnd::kMsgEndReading);
        g_windowMgr.PurgeDeletedWindows();
    }
    // One key component each, no name reaching past it.
    for (const std::string& component :
         {book::BookmarkComponent("Tarnwick", "a\\b"), book::BookmarkComponent("Tarnwick", "../x")}) {
        EXPECT_EQ(component.find_first_of("\\/."), std::string::npos) << component;
    }
    // Server and character are joined by a plus sign, and the dots and the slash become their hex
    // codes, 2E and 2F.
    EXPECT_EQ(book::BookmarkComponent("Tarnwick", "../x"), "Tarnwick+%2E%2E%2Fx");
    // Joined by a bare backslash, both pairs would read Tarn\wick\x and share one bookmark;
    // escaping the parts keeps them apart.
    EXPECT_NE(book::BookmarkKey("Tarn", "wick\\x"), book::BookmarkKey("Tarn\\wick", "x"));
}

// --- The item descriptions ---

TEST_F(BookAndDescriptionTest, DescriptionHeightsNamesAndASecondRightClick) {
    struct Case {
        const char* what;
        ITEM_INFO item;
        bool cardRow;
        int height;
    };
    // The card row costs 29 pixels: 149 against 120. Either way the viewer keeps 80, since 149 -
    // 69 and 120 - 40 are equal. Seven lines need more and make the window taller.
    const Case cases[] = {
        {"identified sword: card row", Item(kSword, 5), true, 149},
        {"unidentified sword: no card row", Item(kSword, 5, false), false, 120},
        {"seven lines", Item(kLongSword, 0), false, 174},
        {"special id range: no card row", Item(kSpecial, 5), false, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIItemCollectionWnd* window = Describe(c.item);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_showCardRow, c.cardRow);
        EXPECT_EQ(window->m_h, c.height);
        EXPECT_EQ(window->m_w, 280);
        // The same item again (not from a slot) closes the window.
        window->SendMsg(nullptr, UIItemCollectionWnd::kMsgShowItem, reinterpret_cast<intptr_t>(&c.item));
        g_windowMgr.PurgeDeletedWindows();
        EXPECT_EQ(Find<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId), nullptr);
    }
    // The grip asks for more height: at most 450, never less than the row's.
    UIItemCollectionWnd* window = Describe(Item(kSword, 5));
    ASSERT_NE(window, nullptr);
    // The asked height of 900 is cut to 450, and the 10 below is raised to 149, the least that
    // holds the text and the card row.
    window->SendMsg(nullptr, UIItemCollectionWnd::kMsgResize, 7, 280, 900);
    EXPECT_EQ(window->m_h, 450);
    window->SendMsg(nullptr, UIItemCollectionWnd::kMsgResize, 7, 280, 10);
    EXPECT_EQ(window->m_h, 149);
    // An item without the row grown to the row's height, then one with it:
    // the viewer leaves the row free.
    Describe(Item(kStaff, 0));
    window->SendMsg(nullptr, UIItemCollectionWnd::kMsgResize, 7, 280, 149);
    ASSERT_EQ(window->m_h, 149);
    ASSERT_EQ(window->m_textViewer->m_h, 149 - 40);
    // The same window takes the new item and its height is already enough, so only the viewer has
    // to shrink, from 109 to 80. A layout done only on a change of height would leave the text
    // over the cards.
    Describe(Item(kSword, 5));
    EXPECT_EQ(window->m_textViewer->m_h, 149 - 69);
    ASSERT_TRUE(Click(*window, UIItemCollectionWnd::kCloseId));
    EXPECT_EQ(Find<UIItemCollectionWnd>(UIItemCollectionWnd::kWindowId), nullptr);
}

TEST_F(BookAndDescriptionTest, TheComparisonFollowsTheOptionAndTheWornItem) {
    // The location 2 matches the sword's wearable location, which is how the worn staff comes to
    // be the item compared with.
    ITEM_INFO staff = Item(kStaff, 5, true, 4);
    staff.m_location = 2;
    struct Case {
        const char* what;
        bool option, worn;
        int noCompare;
        bool opened;
    };
    const Case cases[] = {
        {"option off", false, true, 0, false},
        {"option on, staff worn", true, true, 0, true},
        {"option on, nothing worn there", true, false, 0, false},
        {"option on, asked for none", true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets up its own equipment and option, as the session keeps what the last case
        // left.
        g_session.ClearEquipment();
        if (c.worn) g_session.SetEquipItem(staff);
        g_session.m_itemWndCheck = c.option ? 1 : 0;
        // Another item first, so that the sword is not "the same item again".
        Describe(Item(kCard, 6));
        UIItemCollectionWnd* window = Describe(Item(kSword, 5), 0, c.noCompare);
        ASSERT_NE(window, nullptr);
        auto* comparison = Find<UIItemCollectionWnd>(UIItemCollectionWnd::kCompareWndId);
        ASSERT_EQ(comparison != nullptr, c.opened);
        if (!comparison) continue;
        EXPECT_EQ(comparison->m_item.GetItemId(), kStaff);
        // The comparison stands directly left of its master, one window width away: with a width
        // of 280, a master moved to 500 puts it at 220.
        EXPECT_EQ(comparison->m_x, window->m_x - window->m_w);
        EXPECT_EQ(comparison->m_y, window->m_y);
        // It follows its master and goes with it.
        window->Move(500, 300);
        EXPECT_EQ(comparison->m_x, 500 - window->m_w);
        EXPECT_EQ(comparison->m_y, window->m_y);
        // Only the master is closed here; the comparison must go without a call of its own.
        g_windowMgr.CloseWindowById(UIItemCollectionWnd::kWindowId);
        g_windowMgr.PurgeDeletedWindows();
        EXPECT_EQ(Find<UIItemCollectionWnd>(UIItemCollectionWnd::kCompareWndId), nullptr);
    }
}

TEST_F(BookAndDescriptionTest, CardButtonTogglesThePictureAndTheCardRowOpensTheCard) {
    UIItemCollectionWnd* window = Describe(Item(kCard, 6));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Click(*window, UIItemCollectionWnd::kViewId));
    auto* illust = Find<UICardItemIllustWnd>(UIItemCollectionWnd::kIllustWndId);
    ASSERT_NE(illust, nullptr);
    // The name comes from the picture table by the card's id, not from the item's name.
    EXPECT_NE(illust->m_pictureName.find("cardBmp\\ember.bmp"), std::string::npos);
    ASSERT_TRUE(Click(*window, UIItemCollectionWnd::kViewId));
    EXPECT_EQ(Find<UICardItemIllustWnd>(UIItemCollectionWnd::kIllustWndId), nullptr);

    // A sword is no card: its view button is off the window, out of reach.
    ITEM_INFO sword = Item(kSword, 5);
    // Only the second slot is filled, so the two right clicks below tell a filled cell from an
    // empty one.
    sword.m_slot[1] = kCard;
    window = Describe(sword);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Click(*window, UIItemCollectionWnd::kViewId));
    // A right click on the second cell opens the card in window 82.
    int x = 4 + 25 + 12, y = window->m_h - 13;
    window->ClientToScreen(&x, &y);
    pointer.RightClickAt(x, y);
    auto* card = Find<UIItemCollectionWnd>(UIItemCollectionWnd::kCardWndId);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_item.GetItemId(), kCard);
    // The empty first cell answers nothing.
    g_windowMgr.CloseWindowById(UIItemCollectionWnd::kCardWndId);
    g_windowMgr.PurgeDeletedWindows();
    x = 4 + 12, y = window->m_h - 13;
    window->ClientToScreen(&x, &y);
    pointer.RightClickAt(x, y);
    EXPECT_EQ(Find<UIItemCollectionWnd>(UIItemCollectionWnd::kCardWndId), nullptr);
}

TEST_F(BookAndDescriptionTest, ReadButtonsOfACarriedBookAndAMissingBook) {
    WriteBook(kBook, BookText(30));
    // The indexes 7 and 8 are repeated in the items described below, so that each is recognised as
    // the one carried.
    g_session.m_inventoryList.push_back(Item(kBook, 2, true, 7));
    g_session.m_inventoryList.push_back(Item(kMissingBook, 2, true, 8));
    UIItemCollectionWnd* window = Describe(Item(kBook, 2, true, 7));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Click(*window, UIItemCollectionWnd::kReadId));
    UIBookWnd* book = Book();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsShow());
    EXPECT_EQ(book->m_title, "Tarnwick Almanac");
    // Closed so that finding no book further down speaks for the missing one alone.
    g_windowMgr.CloseWindowById(UIBookWnd::kWindowId);
    g_windowMgr.PurgeDeletedWindows();

    // A book without its file: no window, one chat line.
    window = Describe(Item(kMissingBook, 2, true, 8));
    ASSERT_NE(window, nullptr);
    // Cleared so that the comparison below covers just what the failed opening sends.
    g_windowMgr.m_uiMessages.clear();
    ASSERT_TRUE(Click(*window, UIItemCollectionWnd::kReadAloudId));
    EXPECT_EQ(Book(), nullptr);
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"책이 없습니다"});

    // An item not carried shows no read buttons.
    window = Describe(Item(kOtherBook, 2, true, 9));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Click(*window, UIItemCollectionWnd::kReadId));
}

TEST_F(BookAndDescriptionTest, MonsterPictureTakesOnlyAPlainName) {
    auto* monster = dynamic_cast<UIMonsterDisplayWnd*>(g_windowMgr.OpenWindowById(UIMonsterDisplayWnd::kWindowId));
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->m_w, 100);
    EXPECT_EQ(monster->m_h, 150);
    struct Case {
        const char* name;
        const char* kept;
    };
    // The plain name comes first, so the refused ones after it also show that a refusal empties
    // the picture name and does not keep the last monster's.
    const Case cases[] = {{"mossback_toad", "mossback_toad"}, {"..\\..\\data\\x", ""}, {"a/b", ""}, {"", ""}};
    for (const Case& c : cases) {
        monster->SendMsg(nullptr, UIMonsterDisplayWnd::kMsgShowMonster, reinterpret_cast<intptr_t>(c.name));
        EXPECT_EQ(monster->m_pictureName, c.kept) << c.name;
    }
    ASSERT_TRUE(Click(*monster, UIMonsterDisplayWnd::kCloseId));
    EXPECT_EQ(g_windowMgr.FindWindowById(UIMonsterDisplayWnd::kWindowId), nullptr);
}

} // namespace
