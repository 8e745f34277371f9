// The notice box the login's first state opens (window 20): OK sends the
// mode message it was given, Cancel quits, Enter is OK.
#include <gtest/gtest.h>

#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "windows/hud/notice_confirm_wnd.h"
#include "../ui/fake_window_services.h"

TEST(NoticeConfirmWndTest, OkSendsTheGivenModeMessageAndCancelQuits) {
    FakeWindowServices services;
    shell::Install<IWindowServices>(&services);
    {
        UINoticeConfirmWnd box;
        box.Create(280, 120);
        ASSERT_EQ(box.m_children.size(), 3u);
        auto* label = dynamic_cast<UIStaticText*>(box.m_children.back());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), MsgStr(0));
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 147);  // before message 80: 28
        box.SendMsg(nullptr, UINoticeConfirmWnd::kMsgSetOkMessage, 10018);
        box.SendMsg(nullptr, UIWindow::kMsgEnter);
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 148);
        box.SendMsg(nullptr, UIWindow::kMsgCommand, 164);  // no such button: nothing
        EXPECT_EQ(services.modeMessages, (std::vector<int>{28, 10018, 2}));
    }
    shell::Install<IWindowServices>(nullptr);
}
