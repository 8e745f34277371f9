// The notice box the login's first state opens (window 20): OK sends the
// mode message it was given, Cancel quits, Enter is OK; the text of message 0
// stands in its text viewer.
#include <gtest/gtest.h>

#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "windows/hud/notice_box_wnd.h"
#include "../ui/fake_window_services.h"

TEST(NoticeConfirmWndTest, OkSendsTheGivenModeMessageAndCancelQuits) {
    FakeWindowServices services;
    shell::Install<IWindowServices>(&services);
    {
        UINoticeConfirmWnd box;
        box.Create(280, 120);
        ASSERT_EQ(box.m_children.size(), 3u);
        auto* viewer = dynamic_cast<UITextViewer*>(box.m_children.back());
        ASSERT_EQ(viewer, box.m_textViewer);
        EXPECT_EQ(viewer->m_x, 10);
        EXPECT_EQ(viewer->m_y, 22);
        EXPECT_EQ(viewer->m_w, 260);
        EXPECT_EQ(viewer->m_h, 65);
        ASSERT_FALSE(viewer->m_items.empty());
        EXPECT_EQ(viewer->m_items.front(), MsgStr(0));
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 147);  // before message 80: 28
        box.SendMsg(nullptr, UINoticeConfirmWnd::kMsgSetOkMessage, 10018);
        box.SendMsg(nullptr, UIWindow::kMsgEnter);
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 148);
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 164);  // no such button: nothing
        EXPECT_EQ(services.modeMessages, (std::vector<int>{28, 10018, 2}));
    }
    shell::Install<IWindowServices>(nullptr);
}
