// UI messages: chat lines to the chat window (waiting for it when it is not
// there yet), the chat room's lines and the chat window's show request,
// which lays it over no window opened since.
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One message as a window received it. The text is held as a string of its own, and the defaulted
// comparison lets a test check a whole log, order included.
struct Received {
    int window, message;
    std::string text;
    intptr_t colour, channel;
    bool operator==(const Received&) const = default;
};

// Stands in for the real windows and writes to a log owned by the fixture, so messages to
// different windows land in one sequence.
class ListeningWindow : public UIWindow {
public:
    ListeningWindow(std::vector<Received>& log, int id) : m_log(log), m_windowId(id) {}
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        if (message == 34) return 0;  // the layout record
        // The first argument is read as a C string for every message but 16, which is logged with
        // an empty text instead.
        m_log.push_back({m_windowId, message, message == 16 ? "" : reinterpret_cast<const char*>(a), b, c});
        return 0;
    }
    std::vector<Received>& m_log;
    int m_windowId;
};

// Only the playback state can be changed by a test; the other answers are fixed, and an option
// query gives back the caller's default.
struct ReplayNeighbours : IWindowMgrNeighbours {
    bool playing = false;
    bool GetWindowInfo(int, int*, int*, int*, int*) override { return false; }
    int32_t CurrentMapProperty(int32_t) override { return 0; }
    bool IsReplayPlaying() override { return playing; }
    int ServiceType() override { return 0; }
    int GetOptionValue(const char*, int defaultValue) override { return defaultValue; }
    void SetStoreSearchOpen(bool) override {}
    void SendModeMsg(int, intptr_t) override {}
};

class UiMessagesTest : public ::testing::Test {
protected:
    UiMessagesTest() {
        // Ids 1 and 28 now build listening windows. The lambda captures the fixture to reach its
        // log, so it must not stay registered after the fixture is gone.
        for (int id : {1, 28})
            RegisterWindowConstructor(id, [this](int windowId) -> UIWindow* { return new ListeningWindow(log, windowId); });
        shell::Install<IWindowMgrNeighbours>(&neighbours);
    }
    ~UiMessagesTest() override {
        // The windows go first, while the log they refer to and the installed neighbours still
        // exist.
        mgr.DestroyAllWindows();
        shell::Install<IWindowMgrNeighbours>(nullptr);
        for (int id : {1, 28}) UnregisterWindowConstructor(id);
    }
    // Sends a line on channel 3. Message 1 reaches the chat window as 37 and message 19 as 115.
    void Line(const char* text, int colour = 0, int message = 1) {
        mgr.DispatchUiMessage(message, reinterpret_cast<intptr_t>(text), colour, 3);
    }

    // Declared before the manager and so destroyed after it, since members go in reverse order.
    std::vector<Received> log;
    ReplayNeighbours neighbours;
    UIWindowMgr mgr;
};

TEST_F(UiMessagesTest, ChatLinesReachTheChatWindowWithTheDefaultColour) {
    mgr.OpenWindowById(window_ids::kChatWnd);
    mgr.OpenWindowById(window_ids::kChatRoomWnd);
    Line("hello");
    Line("red", 0xFF);
    Line("other", 0, 19);
    mgr.DispatchUiMessage(ui_msg::kChatRoomLine, reinterpret_cast<intptr_t>("room"), 0);
    // The filter matches exact spelling: this line and the next are dropped, while the two after
    // them differ only in case and get through.
    Line("NO MSG");
    Line("No Msg");
    Line("No msg");
    Line("NO msg");
    // A colour of 0 turns into white, 0xFFFFFF, for chat lines only; the chat room's line keeps
    // its 0.
    EXPECT_EQ(log, (std::vector<Received>{
                       {28, 53, "", 0, 0},  // the chat room takes its layout record on opening
                       {1, 37, "hello", 0xFFFFFF, 3},
                       {1, 37, "red", 0xFF, 3},
                       {1, 115, "other", 0xFFFFFF, 3},
                       {28, 37, "room", 0, 0},
                       {1, 37, "No msg", 0xFFFFFF, 3},
                       {1, 37, "NO msg", 0xFFFFFF, 3},
                   }));
    EXPECT_EQ(mgr.m_uiMessages.front().text, "hello") << "every message is still recorded";
}

TEST_F(UiMessagesTest, LinesWaitForTheChatWindowInOrder) {
    Line("first");
    // The filter holds for waiting lines as well, so this one is missing from the delivery below.
    Line("NO MSG");
    Line("second", 0xFFFF, 19);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kChatWnd), nullptr) << "a chat line opens no chat window";
    EXPECT_TRUE(log.empty());

    mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);  // show the chat window
    ASSERT_NE(mgr.FindWindowById(window_ids::kChatWnd), nullptr);
    // Opening the window hands over the waiting lines before the show message 16 arrives. Each
    // line kept its own message kind and colour while it waited.
    EXPECT_EQ(log, (std::vector<Received>{
                       {1, 37, "first", 0xFFFFFF, 3},
                       {1, 115, "second", 0xFFFF, 3},
                       {1, 16, "", 0, 0},
                   }));
    // An emptied queue keeps the same lines from being delivered again.
    EXPECT_TRUE(mgr.m_pendingChatLines.empty());
}

TEST_F(UiMessagesTest, TheShowRequestLaysTheChatWindowOverNoWindowOpenedSince) {
    RegisterWindowConstructor(window_ids::kNpcChoiceWnd, [this](int windowId) -> UIWindow* { return new ListeningWindow(log, windowId); });
    UIWindow* chat = mgr.OpenWindowById(window_ids::kChatWnd);
    ASSERT_NE(chat, nullptr);
    mgr.SetWindowVisible(window_ids::kChatWnd, 1);
    UIWindow* menu = mgr.OpenWindowById(window_ids::kNpcChoiceWnd);
    ASSERT_NE(menu, nullptr);
    // The steps run in order on the same two windows. After each one the chat window must be shown
    // and the menu must still be last in the draw list, which is the topmost place.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a line that asks for the chat window", [&] { mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0); }},
        {"the chat window shown again while shown", [&] { mgr.SetWindowVisible(window_ids::kChatWnd, 1); }},
        {"hidden and asked for again", [&] {
             // Hiding the window directly leaves its place in the draw list alone, so the request
             // that follows has to show it without raising it.
             chat->SetShow(false);
             mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
         }},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_TRUE(chat->IsShow()) << step.what;
        EXPECT_EQ(mgr.m_drawList.back(), menu) << step.what;
    }
    // Shown by the player from hidden, it comes up.
    mgr.SetWindowVisible(window_ids::kChatWnd, 0);
    // The hide before this matters: the same call on a window already shown left the order
    // unchanged in the second step.
    mgr.SetWindowVisible(window_ids::kChatWnd, 1);
    EXPECT_EQ(mgr.m_drawList.back(), chat);
    // The menu opened again comes up over it.
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kNpcChoiceWnd), menu);
    EXPECT_EQ(mgr.m_drawList.back(), menu);
    mgr.DestroyAllWindows();
    // The fixture unregisters only ids 1 and 28, so this one, whose lambda also holds the fixture,
    // is removed here.
    UnregisterWindowConstructor(window_ids::kNpcChoiceWnd);
}

TEST_F(UiMessagesTest, AtMost240LinesWaitAndTheOldestGoFirst) {
    // The strings are all built before any is sent, so the pointers passed on stay valid until the
    // window opens.
    std::vector<std::string> texts;
    for (int i = 0; i < 250; ++i) texts.push_back("line " + std::to_string(i));
    for (const std::string& text : texts) Line(text.c_str());
    mgr.OpenWindowById(window_ids::kChatWnd);
    // Of 250 lines the first ten, 0 to 9, are pushed out, which leaves 10 to 249. Opening the
    // window by id adds no show message to the count.
    ASSERT_EQ(log.size(), 240u);
    EXPECT_EQ(log.front().text, "line 10");
    EXPECT_EQ(log.back().text, "line 249");
}

TEST_F(UiMessagesTest, ReplayPlaybackDropsChatLines) {
    neighbours.playing = true;
    Line("while playing");
    // Playback ends before the window opens, so an empty log means the line was dropped on arrival
    // and not merely held back.
    neighbours.playing = false;
    mgr.OpenWindowById(window_ids::kChatWnd);
    EXPECT_TRUE(log.empty());
}

} // namespace
