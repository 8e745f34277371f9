// The text viewer: message 29's line breaking and styles, the link buttons
// laid over their words and kept in view while scrolling, what a click on
// each kind of link does (a recording page opener, window services and
// navigation), and the button's pixels over the words. Six-pixel fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "platform/core/process.h"
#include "render/dc_bitmap.h"
#include "ui/controls/link_navigation.h"
#include "ui/controls/ui_text_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/controls/web_browser.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

// The item window: records the item it is shown.
class ItemWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == UITextViewer::kMsgShowItem) {
            const auto* item = reinterpret_cast<const ITEM_INFO*>(a);
            // Name, type and identified flag are joined into one string, so a single comparison
            // covers all three: "5012/3/1".
            shown.push_back(item->m_itemName + "/" + std::to_string(item->m_type) + "/" +
                            std::to_string(item->m_isIdentified));
        }
        return 0;
    }
    std::vector<std::string> shown;
};

// Answers for the item window id alone; other ids give null but are still recorded by the base
// class.
struct ViewerServices : FakeWindowServices {
    ItemWindow* itemWindow = nullptr;
    UIWindow* OpenWindowById(int id) override {
        FakeWindowServices::OpenWindowById(id);
        return id == UITextViewer::kItemWindowId ? itemWindow : nullptr;
    }
};

// Both calls are written into one list, so a test checks which of them was made, with what values,
// and in what order. The request's fields follow the order map, type, flags, flag byte, position,
// id.
struct RecordingNavigation final : ILinkNavigation {
    std::vector<std::string> calls;
    void NavigateTo(const LinkNaviRequest& r) override {
        calls.push_back("go " + r.mapName + " " + std::to_string(r.type) + " " + std::to_string(r.flags) + " " +
                        std::to_string(r.flagByte) + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                        std::to_string(r.id));
    }
    void StartSearch(const std::string& text, int kind, int flag) override {
        calls.push_back("search " + text + " " + std::to_string(kind) + " " + std::to_string(flag));
    }
};

// The window manager's side of the links' browser: one shared browser, and
// the size each link asked for.
struct SharedBrowserKeeper final : IBrowserWindows {
    CWebBrowser browser;
    // Starts at -1 so that a link asking for size 0 can be told from no request at all.
    int askedWidth = -1, askedHeight = -1;
    CWebBrowser* GetSharedBrowser(int width, int height) override {
        askedWidth = width, askedHeight = height;
        return &browser;
    }
};

// The viewer is declared last and so destroyed first, while the fonts and fakes it may have used
// still exist.
class TextViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        shell::Install<IBrowserWindows>(&browsers);
        shell::Install<ILinkNavigation>(&navigation);
        services.itemWindow = &itemWindow;
        // Addresses are caught here instead of reaching the system's browser. The lambda holds
        // this fixture's pointer, so TearDown has to remove it before the fixture goes away.
        // Returning true reports the address as opened.
        platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // 200 x 90: five 18-pixel lines.
        viewer.CreateAt(0, 0, 200, 90, 0);
    }
    void TearDown() override {
        platform::SetUrlOpener(nullptr);
        shell::Install<ILinkNavigation>(nullptr);
        shell::Install<IBrowserWindows>(nullptr);
        shell::Install<IWindowServices>(nullptr);
    }
    // Lines are appended to those already there, so later checks count from the earlier texts
    // unless ResetContent is called. The defaults give width code 0 and no pixel wrap.
    void Add(const std::string& text, int width = 0, int barFlag = 0, int pixelWrap = 0) {
        viewer.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), width, barFlag,
                       pixelWrap);
    }
    // Sends the viewer the click message directly, with the button as sender and its id and
    // parameter as arguments, so no mouse position is involved.
    void Click(UITextButton* button) {
        viewer.SendMsg(button, UITextViewer::kMsgLinkClicked, button->m_id, button->m_commandParam);
    }

    FixedWidthFonts fonts;
    ViewerServices services;
    RecordingNavigation navigation;
    SharedBrowserKeeper browsers;
    ItemWindow itemWindow;
    std::vector<std::string> opened;
    UITextViewer viewer;
};

TEST_F(TextViewerTest, MessageTwentyNineBreaksAndChoosesTheStyle) {
    EXPECT_EQ(viewer.m_lineHeight, 18);
    Add(std::string(50, 'x'));
    EXPECT_EQ(viewer.m_items, (std::vector<std::string>{std::string(35, 'x'), std::string(15, 'x')}))
        << "width code 0 splits at 35 bytes";
    EXPECT_EQ(viewer.m_viewerFlag, 0);

    // Forty bytes split at 38 here, leaving a second line of 2. With the two lines from before
    // that makes four, and the new ones start at index 2.
    Add(std::string(40, 'y'), UITextViewer::kOutlinedWidth);
    ASSERT_EQ(viewer.GetItemCount(), 4);
    EXPECT_EQ(viewer.m_items[2], std::string(38, 'y'));
    EXPECT_EQ(viewer.m_viewerFlag, 1);
    fonts.runs.clear();
    viewer.OnDraw();
    // Only the first line holds 35 x's, and its plain text is drawn at y 4. A run of the same text
    // at any other y must therefore be an outline copy.
    bool firstLineOutlined = false;
    for (const TextRun& run : fonts.runs)
        if (run.y != 4 && run.text == std::u16string(35, u'x')) firstLineOutlined = true;
    EXPECT_TRUE(firstLineOutlined) << "138 outlines the old lines too";

    // The style belongs to the whole viewer and follows the latest text added, so one ordinary
    // message switches the outline off again.
    Add("plain again", 38);
    EXPECT_EQ(viewer.m_viewerFlag, 0);
    viewer.ResetContent();
    Add("word word word", 0, 0, 1);  // pixel wrap: 196 pixels hold it
    EXPECT_EQ(viewer.m_items, std::vector<std::string>{"word word word"});
}

TEST_F(TextViewerTest, LinkButtonsLieOverTheirWords) {
    Add("see <URL>the map<INFO>https://quorvane.example/map,640,480,1</INFO></URL> now");
    EXPECT_EQ(viewer.m_items, std::vector<std::string>{"see the map now"});
    ASSERT_EQ(viewer.m_links.size(), 1u);
    UITextButton* web = viewer.m_links[0];
    EXPECT_EQ(web->m_id, UITextViewer::kWebLinkId);
    EXPECT_EQ(web->m_caption, "the map");
    EXPECT_EQ(web->m_params, (std::vector<std::string>{"https://quorvane.example/map", "640", "480", "1"}));
    // Text starts at x 2 and "see " is four characters of 6 pixels, so the button begins at 26.
    // Its width is the seven characters of its words plus one pixel, 43.
    EXPECT_EQ(web->m_x, 2 + 4 * 6);
    EXPECT_EQ(web->m_y, 3);
    EXPECT_EQ(web->m_w, 7 * 6 + 1);
    EXPECT_TRUE(web->IsShow());

    // A navigation link's words that stand twice in the added lines go on the first.
    Add("Fenwick lies west; walk to <NAVI>Fenwick<INFO>fenwick,10,20</INFO></NAVI>", 20);
    ASSERT_EQ(viewer.m_links.size(), 2u);
    UITextButton* navi = viewer.m_links[1];
    EXPECT_EQ(navi->m_id, UITextViewer::kNaviLinkId);
    EXPECT_EQ(navi->m_commandParam, 1) << "line 1, the first added line";
    // The first "Fenwick" opens that line, hence the left margin of 2, although the tagged one
    // comes at the end of the text.
    EXPECT_EQ(navi->m_x, 2);

    viewer.ResetContent();
    EXPECT_TRUE(viewer.m_links.empty());
    EXPECT_EQ(viewer.m_children.size(), 2u) << "only the bars are left";
}

TEST_F(TextViewerTest, ScrollingShowsOnlyButtonsOfLinesInView) {
    for (int i = 0; i < 5; ++i) Add("line " + std::to_string(i));
    Add("at the <URL>edge<INFO>https://quorvane.example/</INFO></URL>");
    // at() throws if no link was made, which fails the test instead of reading past the end.
    UITextButton* link = viewer.m_links.at(0);
    EXPECT_EQ(link->m_commandParam, 5);
    EXPECT_FALSE(link->IsShow()) << "line 5 = first line 0 + 5 visible: hidden";
    EXPECT_TRUE(link->m_disabled);
    viewer.SendMsg(nullptr, UIListBox::kMsgScrollV, 1);
    EXPECT_TRUE(link->IsShow());
    EXPECT_EQ(link->m_y, 4 * 18 + 3);
    viewer.SendMsg(nullptr, UIListBox::kMsgUp);
    EXPECT_FALSE(link->IsShow());
}

TEST_F(TextViewerTest, WebLinksOpenOnlyWebAddresses) {
    Add("<URL>a<INFO>file:///etc/passwd</INFO></URL> <URL>b<INFO>javascript:alert(1)</INFO></URL> "
        "<URL>c<INFO>https://quorvane.example/news,wide,tall,1</INFO></URL> <URL>d</URL>");
    ASSERT_EQ(viewer.m_links.size(), 4u);
    // Clicks all four, the one without parameters included; a single recorded address shows that
    // the other three opened nothing.
    for (UITextButton* link : viewer.m_links) Click(link);
    EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/news"});
    CWebBrowser* browser = &browsers.browser;
    EXPECT_EQ(browser->m_lastAddress, "https://quorvane.example/news");
    Click(viewer.m_links[2]);
    EXPECT_EQ(browsers.askedWidth, 0) << "a width that is no number reads 0";
    EXPECT_EQ(browsers.askedHeight, 0);
    EXPECT_TRUE(browser->m_addressBarShown);
}

TEST_F(TextViewerTest, ItemAndNavigationLinksFollowTheirParameters) {
    Add("<ITEMLINK>Ember Shard<INFO>5012,3</INFO></ITEMLINK> <ITEMLINK>bare</ITEMLINK>");
    ASSERT_EQ(viewer.m_links.size(), 2u);
    // The bare link is clicked first, while openedIds is still empty; after the other click the
    // check would prove nothing.
    Click(viewer.m_links[1]);
    EXPECT_TRUE(services.openedIds.empty()) << "a link without parameters does nothing";
    Click(viewer.m_links[0]);
    EXPECT_EQ(services.openedIds, std::vector<int>{12});
    // The parameters "5012,3" supply the name and the type. The 1 is not in the text: the viewer
    // marks the item as identified itself.
    EXPECT_EQ(itemWindow.shown, std::vector<std::string>{"5012/3/1"});

    viewer.ResetContent();
    Add("<NAVI>bare</NAVI> <NAVI>Oakfield<INFO>oakfield,30,40</INFO></NAVI> "
        "<NAVI>Mill<INFO>mill,5,6,1,111,0,77</INFO></NAVI> <NAVI>Gate<INFO>gate,5,6,3,9,2</INFO></NAVI> "
        "<NAVI>keeper<INFO>lantern keeper,0,0,3,-222</INFO></NAVI>",
        200);
    ASSERT_EQ(viewer.m_links.size(), 5u);
    for (UITextButton* link : viewer.m_links) Click(link);
    // Five clicks give four calls, since the bare link makes none. Oakfield gives just a map and a
    // position, so type 2, flags 5 and id 1002 are defaults. Mill's seventh parameter, 77, becomes
    // the id; Gate stops after six and gets 0. The keeper's fifth parameter, -222, leads to a
    // search instead of a request, with "$$DB " put before the name.
    EXPECT_EQ(navigation.calls, (std::vector<std::string>{
                                    "go oakfield 2 5 0 30,40 1002",
                                    "go mill 1 7 1 5,6 77",
                                    "go gate 3 4 0 5,6 0",
                                    "search $$DB lantern keeper 3 0",
                                }));
}

TEST_F(TextViewerTest, TheWebLinkButtonIsDrawnOverItsWords) {
    Add("read <URL>news<INFO>https://quorvane.example/</INFO></URL> here");
    UITextButton* link = viewer.m_links.at(0);
    viewer.DrawTree(true);
    const CDCBitmap& surface = *viewer.GetSurface();
    // The colour only: the screen shows every pixel opaque.
    auto pixel = [&](int x, int y) {
        // Pixels are stored row by row, so y is multiplied by the surface width; the mask drops
        // the alpha byte.
        return surface.Pixels()[static_cast<size_t>(y) * surface.Width() + x] & 0xFFFFFFu;
    };
    // The bottom pixel row of the button, where its underline runs.
    const int underline = link->m_y + link->m_h - 1;
    EXPECT_EQ(pixel(2 + 5 * 6, underline), 0x00A3E6u) << "the link's colour under its first letter";
    // The last column of the four letters: the word starts at 2 + 30 = 32 and covers 24 pixels, up
    // to 55.
    EXPECT_EQ(pixel(2 + 5 * 6 + 4 * 6 - 1, underline), 0x00A3E6u);
    const uint32_t c = viewer.m_bgColor;  // 0xAABBGGRR; surface pixels are ARGB
    // Swaps red and blue to match the surface's order: 0x112233 becomes 0x332211.
    const uint32_t background = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    // Column 14 lies within "read", left of the button, on the same pixel row as the underline.
    EXPECT_EQ(pixel(2 + 2 * 6, underline), background) << "no line under the plain words";
}

} // namespace
