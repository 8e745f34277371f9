// The chat window's stand-in: Enter stores the typed line and posts mode
// message 42 with the parsed command; lines come in by window message.
#include <gtest/gtest.h>

#include "session/session.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "windows/chat/chat_wnd_standin.h"
#include "../ui/fake_window_services.h"

namespace {

// Drives the chat window as a user would, by putting text in its input and pressing Enter, and
// records what it hands to its services. A typed line is stored, parsed into a command id with up
// to three arguments, and sent on. Parsing goes through the real session, so its command tables
// must be filled before anything is typed. Lines to be shown take the other way, as window
// messages carrying a text pointer, and end up in the window's list and its history box.
struct RecordingStandInServices final : IChatStandInServices {
    void SetChatMsg(const std::string& text) override { stored = text; }
    int ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) override {
        return g_session.ParseChatCommand(line.c_str(), id, args);
    }
    // Both lists grow by one per command, so the same index in each belongs to the same command.
    void SendChatCommand(int id, const std::string (&args)[3]) override {
        commands.push_back(id);
        firstArgs.push_back(args[0]);
    }
    std::string stored;
    std::vector<int> commands;
    std::vector<std::string> firstArgs;
};

class ChatStandInTest : public ::testing::Test {
protected:
    // The window services are installed before Create, so the window is built over the fakes.
    ChatStandInTest() {
        g_session.InitChatCommandTables(0);
        shell::Install<IWindowServices>(&windowServices);
        window.Create(UIChatWndStandIn::kWidth, UIChatWndStandIn::kHeight);
    }
    ~ChatStandInTest() override { shell::Install<IWindowServices>(nullptr); }
    // Replaces whatever the input holds, then sends Enter to the input itself, not to the window.
    void Type(const char* line) {
        window.Input()->SetText(line);
        window.Input()->SendMsg(nullptr, UIWindow::kMsgEnter);
    }
    FakeWindowServices windowServices;
    RecordingStandInServices services;
    // Declared after the services it refers to, so it is built after them and destroyed before
    // them.
    UIChatWndStandIn window{services};
};

TEST_F(ChatStandInTest, EnterStoresThePlainLineAndPostsCommandZero) {
    Type("hello");
    EXPECT_EQ(services.stored, "hello");
    EXPECT_EQ(services.commands, std::vector<int>{0});
    EXPECT_STREQ(window.Input()->GetText(), "");
    Type("");  // nothing typed: nothing sent
    // Still the one command from "hello".
    EXPECT_EQ(services.commands.size(), 1u);
}

TEST_F(ChatStandInTest, UpAndDownRecallTheSentLines) {
    Type("hello");
    Type("/sit");
    // Returns a copy, because the next key changes the text the input points to.
    auto key = [this](int message) {
        window.Input()->SendMsg(nullptr, message);
        return std::string(window.Input()->GetText());
    };
    EXPECT_EQ(key(UIEditCtrl::kMsgUp), "/sit");
    EXPECT_EQ(key(UIEditCtrl::kMsgUp), "hello");
    EXPECT_EQ(key(UIEditCtrl::kMsgDown), "/sit");
    // Going down past the newest line gives an empty input again.
    EXPECT_EQ(key(UIEditCtrl::kMsgDown), "");
    EXPECT_EQ(window.Input()->History(), (std::vector<std::string>{"hello", "/sit"}));
}

TEST_F(ChatStandInTest, SlashCommandsPostTheirIds) {
    Type("/sit");
    Type("/stand");
    EXPECT_EQ(services.commands, (std::vector<int>{22, 21}));
}

TEST_F(ChatStandInTest, LinesArriveByWindowMessageAndTheLastSixShow) {
    for (int i = 0; i < 8; ++i) {
        // This string dies at the end of each round, so the window must keep its own copy for the
        // checks below to hold.
        const std::string text = "line " + std::to_string(i);
        window.SendMsg(nullptr, i % 2 ? UIChatWndStandIn::kMsgChatLineAlt : UIChatWndStandIn::kMsgChatLine,
                       reinterpret_cast<intptr_t>(text.c_str()), 0x00FF00);
    }
    // Every line is kept for scrolling back; the box shows the newest six.
    ASSERT_EQ(window.Lines().size(), 8u);
    EXPECT_EQ(window.Lines().front().text, "line 0");
    EXPECT_EQ(window.Lines().back().text, "line 7");
    EXPECT_EQ(window.Lines().back().colour, 0x00FF00u);
    UIChatHisBox* history = window.History();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->m_w, UIChatWndStandIn::kWidth);
    EXPECT_EQ(history->Visible(), int(UIChatWndStandIn::kShownLines));
    // Eight lines with six shown put the first visible one at 8 - 6 = 2.
    EXPECT_EQ(history->m_firstLine, 2);
    history->OnWheel(120);  // the wheel scrolls back
    EXPECT_EQ(history->m_firstLine, 0);
    window.SendMsg(nullptr, UIChatWndStandIn::kMsgChatLine, 0);  // no text: nothing
    EXPECT_EQ(window.Lines().back().text, "line 7");
    EXPECT_EQ(history->GetItemCount(), 8);
}

TEST_F(ChatStandInTest, ALongLineWrapsToTheWindowsWidth) {
    const std::string text(200, 'w');
    window.SendMsg(nullptr, UIChatWndStandIn::kMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), 0xFFFFFF);
    ASSERT_EQ(window.Lines().size(), 1u);
    // The window keeps the line whole; only the history box breaks it into rows.
    EXPECT_EQ(window.Lines()[0].text, text);
    // The number of rows depends on the font's width, so only a minimum is asked.
    EXPECT_GE(window.History()->GetItemCount(), 2);
}

} // namespace
