// What the window manager does for the modes' frame drawing.
#include "platform/window/keys.h"
#include "files/formats/bitmap_source.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"

#include <gtest/gtest.h>

namespace {

// Notes each name it is asked for and reports failure without touching the TexBitmap, so a test
// can check the request without a real picture.
class AskedBitmaps final : public IBitmapSource {
public:
    bool LoadBitmap(const char* name, TexBitmap&) override {
        asked.push_back(name);
        return false;
    }
    std::vector<std::string> asked;
};

TEST(UIWindowMgrFrame, RecordsMessagesKeepingACopyOfChatLines) {
    UIWindowMgr mgr;
    std::string line = "shot000.jpg is Saved.";
    mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0xFF00);
    // The message was handed over as a raw pointer into this string, so overwriting it shows that
    // the recorded text doesn't depend on the caller's buffer.
    line = "changed";
    mgr.DispatchUiMessage(ui_msg::kCursorAction, 7, 0);
    ASSERT_EQ(mgr.m_uiMessages.size(), 2u);
    EXPECT_EQ(mgr.m_uiMessages[0].text, "shot000.jpg is Saved.");
    EXPECT_EQ(mgr.m_uiMessages[0].b, 0xFF00);
    EXPECT_EQ(mgr.m_uiMessages[1].a, 7);
    // With the two above, 102 messages go in and 64 remain; the last one, 99, is kept, so a full
    // record still takes new messages.
    for (int i = 0; i < 100; ++i) mgr.DispatchUiMessage(ui_msg::kCursorFrame, i, 0);
    EXPECT_EQ(mgr.m_uiMessages.size(), 64u);
    EXPECT_EQ(mgr.m_uiMessages.back().a, 99);
}

TEST(UIWindowMgrFrame, WindowsAreListedRaisedAndDeletedAtThePurge) {
    UIWindowMgr mgr;
    auto* a = new UIWindow;
    auto* b = new UIWindow;
    EXPECT_TRUE(mgr.AddWindow(a));
    EXPECT_TRUE(mgr.AddWindow(b));
    EXPECT_FALSE(mgr.AddWindow(nullptr));
    mgr.BringToTop(a);
    // The back of the list is the top: raising a turns {a, b} into {b, a}.
    EXPECT_EQ(mgr.m_drawList, (std::list<UIWindow*>{b, a}));
    mgr.QueueWindowDelete(a);
    // Queueing alone leaves the window listed; only the purge takes it out, and a must not be used
    // after that.
    EXPECT_EQ(mgr.m_drawList.size(), 2u);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.m_drawList, (std::list<UIWindow*>{b}));
}

TEST(UIWindowMgrFrame, PicturesComeFromTheBitmapSource) {
    UIWindowMgr mgr;
    mgr.DrawBitmapAt(0, 0, "qvn_logo.bmp");  // no source: nothing
    AskedBitmaps bitmaps;
    shell::Install<IBitmapSource>(&bitmaps);
    mgr.DrawBitmapAt(10, 20, "qvn_logo.bmp");
    // Uninstalled before the local source goes out of scope, or the installed pointer would
    // dangle.
    shell::Install<IBitmapSource>(nullptr);
    EXPECT_EQ(bitmaps.asked, std::vector<std::string>{"qvn_logo.bmp"});
}

TEST(UIWindowMgrFrame, ScreenshotKeyAsksTheCurrentMode) {
    UIWindowMgr mgr;
    CMode mode;
    CMode* previous = g_modeMgr.m_curMode;
    g_modeMgr.m_curMode = &mode;
    EXPECT_FALSE(mgr.HandleKeyInput('A', 1, true));
    EXPECT_EQ(mode.m_isScreenShotRequested, 0);
    EXPECT_FALSE(mgr.HandleKeyInput(platform::keys::kSnapshot, 1, true));
    EXPECT_EQ(mode.m_isScreenShotRequested, 1);
    // The mode manager is global and mode is local, so the earlier pointer must go back before the
    // test returns.
    g_modeMgr.m_curMode = previous;
}

} // namespace
