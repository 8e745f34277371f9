// The patch notice: what a first run writes, when the notice shows and
// where it starts, what OK leaves for the next run, the pages and their
// scrolling, a notice of more pages than are kept, and a link planted where
// a memory file is written. The files lie in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "../ui/fake_window_mgr_input.h"
#include "../ui/pointer.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/patch_notice_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"

namespace {

namespace fs = std::filesystem;
using patch_notice::kCheckFile;
using patch_notice::kNoticeFile;
using patch_notice::kReadFile;

constexpr int kScreenW = 1024, kScreenH = 768;

// `count` lines "<prefix> <n>", each ending in a line break.
std::string Lines(int count, const std::string& prefix = "line") {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + " " + std::to_string(i) + "\n";
    return text;
}

// The notice takes the keyboard focus: the manager's, which forgets a
// window it deletes.
struct FocusServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
};

class PatchNoticeTest : public ::testing::Test {
protected:
    PatchNoticeTest() {
        mgr.SetScreenSize(kScreenW, kScreenH);
        RegisterNoticeWnd([this] { return dir.Path(); });
    }
    ~PatchNoticeTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterNoticeWnd();
    }
    fs::path PathOf(const char* name) const { return fs::path(dir.Path()) / name; }
    void Put(const char* name, const std::string& bytes) {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Get(const char* name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The read position a run leaves (-1 when the file is not one byte).
    int ReadByte() const {
        const std::string read = Get(kReadFile);
        return read.size() == 1 ? uint8_t(read[0]) : -1;
    }
    // A run's start: the window opened, then one frame.
    UINoticeWnd* Start() {
        auto* window = static_cast<UINoticeWnd*>(mgr.OpenWindowById(UINoticeWnd::kWindowId));
        Frame();
        return static_cast<UINoticeWnd*>(mgr.FindWindowById(UINoticeWnd::kWindowId)) == window ? window : nullptr;
    }
    // The notice as a run finds it after an earlier one showed it.
    void Shown(const std::string& notice, int readByte) {
        Put(kNoticeFile, notice);
        Put(kCheckFile, notice);
        Put(kReadFile, std::string(1, char(readByte)));
    }
    void Frame() {
        mgr.UpdateAllWindows();
        mgr.DrawAllWindows();
        mgr.PurgeDeletedWindows();
    }
    void Press(const UIWindow& window, int id) {
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(window, id, &why)) << id << ": " << why;
        Frame();
    }

    TempDir dir;
    windows_test::WindowHarness harness;
    UIWindowMgr mgr;
    FocusServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    Pointer pointer{mgr};
};

// --- Runs ---

// The first run finds no files: it writes all three placeholders and the
// window goes at once.
TEST_F(PatchNoticeTest, TheFirstRunWritesThePlaceholdersAndCloses) {
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(Get(kNoticeFile), "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7\xC6\xC4\xC0\xCF\xBE\xF8\xC0\xBD");
    EXPECT_EQ(Get(kCheckFile), Get(kNoticeFile));  // the copy of what was found
    EXPECT_EQ(ReadByte(), 0);
}

// A new notice shows from its top, whatever the last one left; the copy is
// rewritten, so the next run starts where OK left it, and a notice read to
// its end stays away.
TEST_F(PatchNoticeTest, ANewNoticeShowsFromTheTopAndIsRememberedOnceRead) {
    Shown(Lines(100, "old"), 40);
    Put(kNoticeFile, Lines(100, "new"));
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_firstLine, 0);
    EXPECT_EQ(window->RowText(0), "new 0");
    EXPECT_EQ(ReadByte(), 0);
    EXPECT_EQ(Get(kCheckFile), Lines(100, "new"));

    window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, 10);
    Press(*window, UINoticeWnd::kCmdOk);
    EXPECT_EQ(mgr.FindWindowById(UINoticeWnd::kWindowId), nullptr);
    EXPECT_EQ(ReadByte(), 29);

    window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_firstLine, 29);
    EXPECT_EQ(window->RowText(0), "new 29");
    window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, 1000);
    window->SendMsg(nullptr, UIWindow::kMsgEnter);  // Enter is OK
    Frame();
    EXPECT_EQ(ReadByte(), 255);
    EXPECT_EQ(Start(), nullptr);
}

// What OK leaves, by the page and the line shown.
TEST_F(PatchNoticeTest, OkLeavesTheFirstLineNotYetSeen) {
    const struct Case {
        const char* what;
        std::string notice;
        int page, scroll, byte;
    } cases[] = {
        {"line 10 of 100", Lines(100), 0, 10, 29},
        {"the top of 100", Lines(100), 0, 0, 19},
        {"near the end of 100", Lines(100), 0, 75, 81},
        {"the end of 100", Lines(100), 0, 81, 255},
        {"page 1", Lines(30) + "^\n" + Lines(30), 1, 0, 255},
        {"all of a short page", Lines(5), 0, 0, 255},
        {"line 250 of 400", Lines(400), 0, 250, 254},
    };
    for (const Case& c : cases) {
        Shown(c.notice, 0);
        UINoticeWnd* window = Start();
        ASSERT_NE(window, nullptr) << c.what;
        for (int p = 0; p < c.page; ++p) Press(*window, UINoticeWnd::kCmdNext);
        window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, c.scroll);
        EXPECT_EQ(window->m_page, c.page) << c.what;
        Press(*window, UINoticeWnd::kCmdOk);
        EXPECT_EQ(ReadByte(), c.byte) << c.what;
        EXPECT_EQ(mgr.FindWindowById(UINoticeWnd::kWindowId), nullptr) << c.what;
    }
}

// Esc leaves the notice open and writes nothing.
TEST_F(PatchNoticeTest, EscDoesNothing) {
    Shown(Lines(40), 3);
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWindow::kMsgEsc);
    Frame();
    EXPECT_EQ(mgr.FindWindowById(UINoticeWnd::kWindowId), window);
    EXPECT_EQ(ReadByte(), 3);
}
// --- end of runs ---

// --- Pages and scrolling ---

// Next and Back jump to a page's first line and stop at the ends; the rows
// show the page's own lines and nothing past it; scrolling stays in it.
TEST_F(PatchNoticeTest, PagesTurnAndScrollWithinThemselves) {
    Shown(Lines(30, "first") + "^\n" + Lines(5, "second"), 0);
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_pages.pageCount, 1);
    EXPECT_EQ(window->m_scrollBar->m_maxPos, 30 - 19);
    Press(*window, UINoticeWnd::kCmdBack);
    EXPECT_EQ(window->m_page, 0);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstLine, 6);
    window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, 100);
    EXPECT_EQ(window->m_firstLine, 11);
    EXPECT_EQ(window->RowText(18), "first 29");  // the page's last line comes into sight
    EXPECT_EQ(window->m_scrollBar->m_pos, 11);

    Press(*window, UINoticeWnd::kCmdNext);
    EXPECT_EQ(window->m_page, 1);
    EXPECT_EQ(window->m_firstLine, 31);
    EXPECT_EQ(window->RowText(0), "second 0");
    EXPECT_EQ(window->RowText(4), "second 4");
    EXPECT_EQ(window->RowText(5), "");
    // A page of fewer than 19 lines: the bar has nothing to scroll.
    EXPECT_EQ(window->m_scrollBar->m_maxPos, 0);
    EXPECT_EQ(window->m_scrollBar->m_page, 19);
    EXPECT_EQ(window->m_scrollBar->m_total, 19);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstLine, 31);
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstLine, 31);
    Press(*window, UINoticeWnd::kCmdNext);
    EXPECT_EQ(window->m_page, 1);
    Press(*window, UINoticeWnd::kCmdBack);
    EXPECT_EQ(window->m_page, 0);
    EXPECT_EQ(window->m_firstLine, 0);
}

// A stored start past the page's end starts at its last place; "\r" ends
// a line's text.
TEST_F(PatchNoticeTest, AStoredStartIsHeldWithinThePage) {
    Shown("one\r\ntwo\r\n" + Lines(30), 200);
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_firstLine, 32 - 19);
    window->SendMsg(nullptr, UINoticeWnd::kMsgScroll, -100);
    EXPECT_EQ(window->RowText(0), "one");
    EXPECT_EQ(window->RowText(1), "two");
}

// Ten pages are kept; the rest of a longer notice is not shown, and paging
// stops at the tenth.
TEST_F(PatchNoticeTest, ANoticeOfFourteenPagesShowsItsFirstTen) {
    std::string notice;
    for (int p = 0; p < 14; ++p) notice += Lines(3, "page " + std::to_string(p)) + "^\n";
    Shown(notice, 0);
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_pages.cut);
    EXPECT_EQ(window->m_pages.pageCount, 9);
    for (int p = 0; p < 13; ++p) Press(*window, UINoticeWnd::kCmdNext);
    EXPECT_EQ(window->m_page, 9);
    EXPECT_EQ(window->RowText(0), "page 9 0");
    EXPECT_EQ(window->RowText(2), "page 9 2");
    EXPECT_EQ(window->RowText(3), "");
}

// The test of a changed notice: the copy's first 1000 bytes, line breaks
// and page marks aside.
TEST_F(PatchNoticeTest, ANoticeIsChangedWhereItsFirstBytesDiffer) {
    const std::string notice = Lines(200);
    const struct Case {
        const char* what;
        std::string copy;
        bool changed;
    } cases[] = {
        {"the same", notice, false},
        {"an empty copy", "", true},
        {"a letter in the first 1000", "x" + notice.substr(1), true},
        {"a letter past 1000", notice.substr(0, 1500) + "x" + notice.substr(1501), false},
        {"a line break for a page mark", "^" + notice.substr(1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(patch_notice::Changed(notice, c.copy), c.changed) << c.what;
    EXPECT_FALSE(patch_notice::Changed("a\nb", "a^b"));
    EXPECT_TRUE(patch_notice::Changed("short", "short and more"));  // shorter than the copy
    EXPECT_FALSE(patch_notice::Changed("short and more", "short"));  // only what the copy holds is compared
}
// --- end of pages and scrolling ---

// A link planted where the read position is written is replaced by
// nothing and written through never: the file it points at stays whole.
TEST_F(PatchNoticeTest, ALinkWhereAFileIsWrittenIsNotFollowed) {
    TempDir outside;
    const fs::path target = fs::path(outside.Path()) / "kept.txt";
    std::ofstream(target) << "kept";
    Put(kNoticeFile, Lines(40));
    Put(kCheckFile, "older");
    fs::create_symlink(target, PathOf(kReadFile));
    UINoticeWnd* window = Start();
    ASSERT_NE(window, nullptr);
    Press(*window, UINoticeWnd::kCmdOk);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");
}

} // namespace
