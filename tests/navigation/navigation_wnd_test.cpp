// The navigation window through the window manager: its width and height
// rules, the compact strip's place, the result lines, closing while guiding,
// the search and list choices; the files of places with the drop-down that
// lists them, what a file's lines give and what a replay keeps of them; the
// picture box's geometry; and the help window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "fake_navi_neighbours.h"
#include "navigation/navi_data_file.h"
#include "navigation/navigation_wnd.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/combo_box_wnd.h"
#include "ui/fixed_width_fonts.h"
#include "ui/pointer.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

class NavigationWndTest : public ::testing::Test {
protected:
    NavigationWndTest() {
        g_navi.ClearTables();
        auto pelk = std::make_unique<CNavi_Map>(0, 5001, "pelk", "Pelk Harbour", 24, 24);
        pelk->AddNpc(std::make_unique<CNavi_Object>(101, 0, "Corwen Ashby", "pedlar", 4, 15, pelk.get()));
        for (int count : {4, 100, 0})
            pelk->AddMob(std::make_unique<CNavi_Object>(300, count * 65536 + 1101, ("Toad " + std::to_string(count)).c_str(),
                                                       "TOAD", 6, 0, pelk.get()));
        g_navi.m_maps.push_back(std::move(pelk));
        g_navi.SetCurrentMapNameSource([] { return std::string("pelk"); });
        g_navi.ResetRoute(true);
        g_navi.m_guideState = 0;
        g_navi.m_docked = 0;
        g_navi.m_listPage = 0;
        g_navi.m_targetText.clear();
        services.screenWidth = kScreenW;
        services.screenHeight = kScreenH;
        mgr.SetScreenSize(kScreenW, kScreenH);
        mgr.m_layout.navigation.Set(100, 100, 360, 174);
        mgr.m_layout.navigation.isScreen = 1;
        // The route finder refreshes the window as the client's adapter does.
        env.windowOpen = true;
        env.onRefresh = [this] {
            if (UINavigationWnd* window = Shown()) window->UpdateAll();
        };
        RegisterComboBoxWnd();
        RegisterNavigationWnd({.clientFolder = [this] { return folder.Path(); },
                               .askYesNo = [this](const std::string&) { return answer; }});
    }
    ~NavigationWndTest() override {
        mgr.DestroyAllWindows();
        UnregisterNavigationWnd();
        UnregisterComboBoxWnd();
        g_navi.ResetRoute(true);
        g_navi.m_guideState = 0;
        g_navi.m_docked = 0;
        g_navi.ClearTables();
        g_navi.SetCurrentMapNameSource(nullptr);
    }
    UINavigationWnd* Open() { return dynamic_cast<UINavigationWnd*>(mgr.OpenWindowById(UINavigationWnd::kWindowId)); }
    UINavigationWnd* Shown() { return dynamic_cast<UINavigationWnd*>(mgr.FindWindowById(UINavigationWnd::kWindowId)); }
    // Clicks a control of the window where it stands on the screen.
    void Click(UINavigationWnd& window, int id) {
        UIWindow* control = Pointer::Control(window, id);
        ASSERT_NE(control, nullptr) << id;
        int x = control->m_w / 2, y = control->m_h / 2;
        control->ClientToScreen(&x, &y);
        pointer.ClickAt(x, y);
    }
    static NAVI_SEARCH_RESULT Mob(int index) {
        const CNavi_Map& pelk = *g_navi.m_maps.front();
        return {3, pelk.FindMob(index, false), -1, -1, {}};
    }
    static std::vector<std::string> Lines(const UIListBoxNavi& list) { return list.m_items; }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    navitest::FakeNaviNeighbours env;
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    Pointer pointer{mgr};
    TempDir folder;
    int answer = 0;
};

// --- The window ---

// One window at most; its width follows the screen flag, and without the
// flag a click on the picture box changes nothing.
TEST_F(NavigationWndTest, OneWindowWhoseWidthFollowsTheScreenFlag) {
    struct Case {
        uint8_t screen;
        int width;
        int modeAfterClick;  // the picture mode after a click on the box, from 1
    };
    for (const Case c : {Case{1, 360, 2}, Case{0, 228, 1}}) {
        mgr.m_layout.navigation.isScreen = c.screen;
        UINavigationWnd* window = Open();
        ASSERT_NE(window, nullptr);
        // A second opening makes no other window and moves nothing.
        window->UIWindow::Move(120, 130);
        UIWindow* again = mgr.OpenWindowById(UINavigationWnd::kWindowId);
        EXPECT_TRUE(again == nullptr || again == window);
        EXPECT_EQ(Shown(), window);
        EXPECT_EQ(window->m_x, 120);
        EXPECT_EQ(window->m_w, c.width);
        EXPECT_EQ(g_navi.m_guideState, 1) << "opening moves the state from 0 to 1 only";
        g_navi.m_shown = {2, g_navi.m_maps.front()->FindNpc(0, false), 4, 15, {}};
        g_navi.m_pictureMode = 1;
        pointer.ClickAt(window->m_x + 50, window->m_y + 100);
        EXPECT_EQ(g_navi.m_pictureMode, c.modeAfterClick) << int(c.screen);
        window->SendMsg(nullptr, UIWindow::kMsgCommand, UINavigationWnd::kCloseId);
        mgr.DestroyAllWindows();
        g_navi.m_guideState = 0;
    }
}

// The height is held to 174..500; the compact strip keeps to the screen's
// right edge when it stood in the last 360 pixels, else stays.
TEST_F(NavigationWndTest, HeightRangeAndTheCompactStripsPlace) {
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (const auto& [asked, height] : {std::pair{100, 174}, std::pair{173, 174}, std::pair{300, 300}, std::pair{600, 500}}) {
        window->SendMsg(nullptr, UINavigationWnd::kMsgResize, UIResizer::kBottomRight, 360, asked);
        EXPECT_EQ(window->m_h, height) << asked;
        EXPECT_EQ(window->m_resultList->m_h, height - 78) << asked;
    }
    window->SetHeight(174);
    struct Case {
        int x, expectedX;
    };
    for (const Case c : {Case{kScreenW - 300, kScreenW - 180}, Case{100, 100}}) {
        g_navi.m_docked = 0;
        window->Relayout();
        window->UIWindow::Move(c.x, 50);
        Click(*window, UINavigationWnd::kCompactId);
        EXPECT_EQ(g_navi.m_docked, 1);
        EXPECT_EQ(window->m_w, 180);
        EXPECT_EQ(window->m_h, 44);
        EXPECT_EQ(window->m_x, c.expectedX) << c.x;
        EXPECT_EQ(window->m_title, MsgStr(2219));
        EXPECT_LT(window->m_resultList->m_x, 0) << "the lists hide";
        EXPECT_EQ(window->m_status, MsgStr(2220));
    }
    // Back to the normal form: the lists return.
    Click(*window, UINavigationWnd::kCompactId);
    EXPECT_EQ(window->m_w, 360);
    EXPECT_EQ(window->m_resultList->m_x, 360 - 222);
}

// The result list: a header line, then one line per result by its kind;
// a monster's count names its density.
TEST_F(NavigationWndTest, ResultLinesByKindAndDensity) {
    const std::string pelk = "pelk";
    const auto mob = [&](int index, const char* name, int density) {
        return density ? text::CheckedFormat(MsgStr(2447), {pelk, std::string(name), std::string(MsgStr(density))})
                       : text::CheckedFormat(MsgStr(2224), {pelk, std::string(name)});
    };
    g_navi.m_results = {Mob(0), Mob(1), Mob(2),
                        {2, g_navi.m_maps.front()->FindNpc(0, false), 4, 15, {}},
                        {1, g_navi.m_maps.front().get(), -1, -1, {}},
                        {0, g_navi.m_maps.front().get(), 7, 8, " south gate"},
                        {0, g_navi.m_maps.front().get(), 9, 10, {}}};
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> expected = {
        text::CheckedFormat(MsgStr(2222), {7}),
        mob(0, "Toad 4", 2453),
        mob(1, "Toad 100", 2449),
        mob(2, "Toad 0", 0),
        text::CheckedFormat(MsgStr(2223), {pelk, std::string("Corwen Ashby")}),
        text::CheckedFormat(MsgStr(2225), {pelk}),
        text::CheckedFormat(MsgStr(2422), {std::string(" south gate"), pelk, 7, 8}),
        text::CheckedFormat(MsgStr(2421), {pelk, 9, 10}),
    };
    EXPECT_EQ(Lines(*window->m_resultList), expected);
    for (const auto& [count, msg] : {std::pair{0, 0}, std::pair{1, 2453}, std::pair{4, 2453}, std::pair{5, 2452},
                                    std::pair{20, 2451}, std::pair{50, 2450}, std::pair{99, 2450}, std::pair{100, 2449}})
        EXPECT_EQ(UINavigationWnd::DensityMsg(count), msg) << count;
}

// Closing while guiding asks; any answer but yes keeps guidance and the
// window, yes ends both. Not guiding, it closes at once; the route goes.
TEST_F(NavigationWndTest, ClosingWhileGuidingAsksFirst) {
    struct Case {
        int guide;
        int answer;
        bool stays;
        int stateAfter;
    };
    for (const Case c : {Case{2, 151, true, 2}, Case{2, 0, true, 2}, Case{2, 150, false, 0}, Case{1, 0, false, 0}}) {
        UINavigationWnd* window = Shown() ? Shown() : Open();
        ASSERT_NE(window, nullptr);
        g_navi.m_guideState = c.guide;
        answer = c.answer;
        Click(*window, UINavigationWnd::kCloseId);
        EXPECT_EQ(Shown() != nullptr, c.stays) << c.guide << " " << c.answer;
        EXPECT_EQ(g_navi.m_guideState, c.stateAfter) << c.guide << " " << c.answer;
        mgr.PurgeDeletedWindows();
    }
}

// An empty search does nothing; a header line chosen is ignored, a result
// line shows its result.
TEST_F(NavigationWndTest, EmptySearchAndTheHeaderLine) {
    g_navi.m_results = {Mob(0), Mob(1)};
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->m_searchEdit->SetText("");
    window->SendMsg(window->m_searchEdit, UIWindow::kMsgEnter);
    EXPECT_EQ(g_navi.ResultCount(), 2);
    UIListBoxNavi& list = *window->m_resultList;
    const auto clickLine = [&](int line) {
        int x = 20, y = line * list.m_lineHeight + list.m_lineHeight / 2;
        list.ClientToScreen(&x, &y);
        pointer.ClickAt(x, y);
    };
    g_navi.m_shown = {};
    clickLine(0);
    EXPECT_EQ(g_navi.m_shown.object, nullptr) << "the header line";
    clickLine(2);
    EXPECT_EQ(g_navi.m_shown.object, Mob(1).object);
    // Words search and the result list shows.
    window->m_searchEdit->SetText("Toad");
    window->SendMsg(window->m_searchEdit, UIWindow::kMsgEnter);
    EXPECT_EQ(g_navi.m_targetText, "Toad");
    EXPECT_EQ(g_navi.ResultCount(), 3);
    EXPECT_EQ(list.m_items.size(), 4u);
}

// --- Files of places ---

// The drop-down is 16 pixels a file up to 160.
TEST_F(NavigationWndTest, TheFileDropDownsSize) {
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (const auto& [count, height] : {std::pair{3, 48}, std::pair{20, 160}}) {
        for (int i = 0; i < count; ++i) folder.Write("Navigationdata/places" + std::to_string(100 + i) + ".txt", "pelk 1/1\n");
        folder.Write("Navigationdata/notes.doc", "pelk 2/2\n");
        Click(*window, UINavigationWnd::kFolderId);
        UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
        ASSERT_NE(list, nullptr) << count;
        EXPECT_EQ(list->m_w, 160);
        EXPECT_EQ(list->m_h, height) << count;
        EXPECT_EQ(window->m_dataFiles.size(), size_t(count));
        EXPECT_EQ(window->m_dataFiles.front(), "places100.txt") << "sorted";
        mgr.CloseWindowById(window_ids::kComboBoxWnd);
    }
    for (const auto& [count, height] : {std::pair{1, 16}, std::pair{10, 160}, std::pair{9, 144}})
        EXPECT_EQ(UINavigationWnd::DropDownHeight(count), height);
}

// What a file's lines give: a cell must lie in 0..500 on both sides of the
// slash and the map must be the graph's; other lines are skipped. A file
// read while recording is kept as a block that plays back to the same list,
// and during playback a choice in the drop-down does nothing.
TEST_F(NavigationWndTest, FileLinesAndTheReplayBlock) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> labels;  // of the accepted lines, "" for none
    };
    const Case cases[] = {
        {"out of range and without a slash", "pelk 150/501\npelk 150\npelk 0/0\n", {""}},
        {"words parted by tabs, commas and blanks", "pelk\t7/8,south   gate\nPELK 1/1\nnowhere 1/1\n", {" south gate"}},
        {"a last line with its newline is read once", "pelk 3/4 end\n", {" end"}},
        {"no newline at the end", "pelk 3/4 end", {" end"}},
        {"a negative and an empty side", "pelk -1/4\npelk /4\npelk 4/\n", {}},
    };
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        folder.Write("Navigationdata/a.txt", c.text);
        Click(*window, UINavigationWnd::kFolderId);
        UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
        ASSERT_NE(list, nullptr) << c.what;
        services.replayRecording = true;
        services.replayRecords.clear();
        window->SendMsg(list, UINavigationWnd::kMsgChoice, 0);
        services.replayRecording = false;
        std::vector<std::string> labels;
        for (int i = 0; i < g_navi.ResultCount(); ++i) labels.push_back(g_navi.GetResult(i).text);
        EXPECT_EQ(labels, c.labels) << c.what;
        EXPECT_EQ(window->m_resultList->m_items.size(), c.labels.empty() ? 0u : c.labels.size() + 1) << c.what;
        // The block (kind 911 after the six-byte head) reads back to the same list.
        std::vector<uint8_t> block;
        for (const auto& [bytes, kind] : services.replayRecords)
            if (bytes.size() >= 6 && bytes[2] + 256 * bytes[3] == 911) block.assign(bytes.begin() + 6, bytes.end());
        EXPECT_EQ(block.empty(), c.labels.empty()) << c.what;
        if (!block.empty()) {
            const std::vector<std::string> before = window->m_resultList->m_items;
            g_navi.ClearResults();
            window->FillResultList();
            ASSERT_TRUE(g_navi.LoadResults(block.data(), block.size())) << c.what;
            EXPECT_EQ(window->m_resultList->m_items, before) << c.what << ": the window lists what was read back";
        }
    }
    // During playback the drop-down's choice is not acted upon.
    folder.Write("Navigationdata/a.txt", "pelk 9/9 played\n");
    g_navi.ClearResults();
    services.replayPlaying = true;
    window->SendMsg(nullptr, UINavigationWnd::kMsgChoice, 0);
    services.replayPlaying = false;
    EXPECT_EQ(g_navi.ResultCount(), 0);
    // An index outside the list, and a name with a folder part, read nothing.
    window->m_dataFiles = {"../a.txt"};
    for (const int index : {0, 1, -1}) {
        window->SendMsg(nullptr, UINavigationWnd::kMsgChoice, index);
        EXPECT_EQ(g_navi.ResultCount(), 0) << index;
    }
}

// Long lines come in pieces of 1023 bytes; at most 1000 lines are read.
TEST_F(NavigationWndTest, DataLinesAreBounded) {
    const std::string longLine = "pelk 1/1 " + std::string(3000, 'x') + "\n";
    const std::vector<std::string> pieces = navi::SplitDataLines(longLine);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 1023u);
    std::string many;
    for (int i = 0; i < 1500; ++i) many += "pelk 1/1\n";
    EXPECT_EQ(navi::SplitDataLines(many).size(), 1000u);
    EXPECT_EQ(navi::SplitDataWords(" ,\tdovrelia,150/180  south\tgate\r\n"),
              (std::vector<std::string>{"dovrelia", "150/180", "south", "gate"}));
    for (const char* bad : {"", ".txt", "a.doc", "../a.txt", "a/b.txt", "a\\b.txt"})
        EXPECT_FALSE(navi::IsDataFileName(bad)) << bad;
    EXPECT_TRUE(navi::IsDataFileName("places.txt"));
}

// --- The picture box ---

// In picture mode 2 an NPC's picture is 58 pixels at (77, 108) and its mark
// is scaled by 58/128; a monster's 32; in mode 1 the whole 128.
TEST_F(NavigationWndTest, PictureBoxGeometry) {
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    struct Case {
        int mode, kind;
        int size, x, y, markX, markY;
    };
    for (const Case c : {Case{2, 2, 58, 77, 108, 29, 29}, Case{2, 3, 32, 103, 134, 64, 64},
                         Case{1, 2, 128, 7, 38, 64, 64}, Case{2, 0, 128, 7, 38, 64, 64}}) {
        g_navi.m_pictureMode = c.mode;
        g_navi.m_shown.kind = c.kind;
        g_navi.m_markerX = g_navi.m_markerY = 64;
        const UINavigationWnd::PictureBox box = window->ComputePictureBox();
        EXPECT_EQ((std::vector<int>{box.size, box.x, box.y, box.markerX, box.markerY}),
                  (std::vector<int>{c.size, c.x, c.y, c.markX, c.markY}))
            << c.mode << " " << c.kind;
    }
}

// --- The help window ---

// The help button toggles window 229; it answers only its close button.
TEST_F(NavigationWndTest, HelpOpensByItsButtonAndAnswersOnlyItsClose) {
    UINavigationWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Click(*window, UINavigationWnd::kHelpId);
    auto* help = dynamic_cast<UINavigationHelpWnd*>(mgr.FindWindowById(UINavigationHelpWnd::kWindowId));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_x, 100);
    EXPECT_EQ(help->m_w, 310);
    EXPECT_GE(help->m_viewer->GetItemCount(), 32);
    for (int message : {UIWindow::kMsgEnter, UIWindow::kMsgEsc}) help->SendMsg(nullptr, message);
    EXPECT_NE(mgr.FindWindowById(UINavigationHelpWnd::kWindowId), nullptr);
    Click(*window, UINavigationWnd::kHelpId);
    EXPECT_EQ(mgr.FindWindowById(UINavigationHelpWnd::kWindowId), nullptr) << "the button toggles";
    Click(*window, UINavigationWnd::kHelpId);
    help = dynamic_cast<UINavigationHelpWnd*>(mgr.FindWindowById(UINavigationHelpWnd::kWindowId));
    ASSERT_NE(help, nullptr);
    int x = help->m_w - 14 + 5, y = 3 + 5;
    help->ClientToScreen(&x, &y);
    pointer.ClickAt(x, y);
    EXPECT_EQ(mgr.FindWindowById(UINavigationHelpWnd::kWindowId), nullptr);
}

}  // namespace
