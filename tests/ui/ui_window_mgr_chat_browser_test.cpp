// The manager's chat, guild and name operations (the chat window's two edit
// controls and the focus, the letter keys of the shortcut bar by scan code,
// the name request, the guild and clan refreshes) and its browser windows
// (five at most, the shared one, the mouse while one is active).
#include "ui/manager/ui_window_mgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_window_mgr_input.h"
#include "fake_window_mgr_owners.h"
#include "platform/core/process.h"
#include "session/session.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "support/scoped_session.h"

namespace {

// A window that notes the messages it gets, by its id.
class NotingWindow : public UIWindow {
public:
    NotingWindow(std::vector<std::string>& log, int id) : m_log(log), m_windowId(id) {}
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == 34) return 0;  // the layout record
        m_log.push_back(std::to_string(m_windowId) + ": " + std::to_string(message) + " " + std::to_string(a) + "," +
                        std::to_string(b));
        return 0;
    }

private:
    std::vector<std::string>& m_log;
    int m_windowId;
};

// An edit control that notes its focus changes.
class NotingEdit : public UIEditCtrl {
public:
    explicit NotingEdit(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void OnSetFocus() override { m_log.push_back(m_name + " focus"); }
    void OnKillFocus() override { m_log.push_back(m_name + " lost"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

constexpr int kNotedIds[] = {window_ids::kChatWnd, window_ids::kShortcutBarWnd, window_ids::kGuildInfoPageWnd,
                             window_ids::kGuildMemberPageWnd, window_ids::kGuildTotalInfoPageWnd,
                             window_ids::kClanWnd};

class ChatOpsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ChatOpsTest() {
        for (int id : kNotedIds)
            RegisterWindowConstructor(id, [this](int windowId) -> UIWindow* { return new NotingWindow(log, windowId); });
        InstallWindowMgrOwners(owners.All());
        shell::Install<IWindowMgrInputNeighbours>(&input);
        g_session.m_isLetterKeyShortcutOn = 1;
        g_session.m_isLetterKeyShortcutPaused = 0;
    }
    ~ChatOpsTest() override {
        mgr.DestroyAllWindows();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        InstallWindowMgrOwners({});
        for (int id : kNotedIds) UnregisterWindowConstructor(id);
    }
    // The chat window with its message line and whisper-name box.
    UIWindow* OpenChat() {
        UIWindow* chat = mgr.OpenWindowById(window_ids::kChatWnd);
        line = new NotingEdit(log, "line");
        whisper = new NotingEdit(log, "whisper");
        for (UIEditCtrl* edit : {line, whisper}) {
            edit->Create(100, 14);
            chat->AddChild(edit);
        }
        owners.messageLine = line;
        owners.whisperNameEdit = whisper;
        log.clear();
        return chat;
    }
    static int Key(int scan) { return (scan << 16) | 1; }

    std::vector<std::string> log;
    FakeWindowMgrOwners owners;
    FakeWindowMgrInput input;
    UIWindowMgr mgr;
    NotingEdit* line = nullptr;
    NotingEdit* whisper = nullptr;
};

TEST_F(ChatOpsTest, ChatEditFocusAndTheChatLine) {
    // Without a chat window the focus stays where it is.
    UIEditCtrl other;
    mgr.SetFocusWindow(&other);
    mgr.FocusChatLine();
    EXPECT_EQ(mgr.GetFocusWindow(), &other);
    EXPECT_FALSE(mgr.IsChatEditFocused());
    mgr.ResetChatEditText();  // nothing to reset
    mgr.SetFocusWindow(nullptr);

    OpenChat();
    EXPECT_FALSE(mgr.IsChatEditFocused());
    mgr.SetFocusWindow(whisper);
    EXPECT_TRUE(mgr.IsChatEditFocused());
    log.clear();
    mgr.FocusChatLine();
    EXPECT_EQ(mgr.GetFocusWindow(), line);
    EXPECT_EQ(log, (std::vector<std::string>{"whisper lost", "line focus"}));
    EXPECT_TRUE(mgr.IsChatEditFocused());
    // Another control of the chat window is no chat edit.
    auto* button = new UIWindow;
    mgr.FindWindowById(window_ids::kChatWnd)->AddChild(button);
    mgr.SetFocusWindow(button);
    EXPECT_FALSE(mgr.IsChatEditFocused());
}

TEST_F(ChatOpsTest, ResetEmptiesTheMessageLineAndKeepsTheWhisperName) {
    OpenChat();
    line->SetText("half typed");
    whisper->SetText("Pell Warrick");
    mgr.SetFocusWindow(whisper);
    mgr.ResetChatEditText();
    EXPECT_STREQ(whisper->GetText(), "Pell Warrick");
    EXPECT_STREQ(line->GetText(), "half typed");
    mgr.SetFocusWindow(line);
    mgr.ResetChatEditText();
    EXPECT_STREQ(line->GetText(), "");
    mgr.HideChatWindow();
    EXPECT_FALSE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());
}

TEST_F(ChatOpsTest, LetterKeysReachTheShortcutBarByScanCode) {
    OpenChat();
    mgr.SetFocusWindow(line);
    log.clear();
    // With the shortcut bar closed the key only goes on to the chat line.
    EXPECT_FALSE(mgr.HandleLetterShortcutKey('Q', Key(0x10)));
    EXPECT_TRUE(log.empty());
    mgr.OpenWindowById(window_ids::kShortcutBarWnd);
    log.clear();
    // The same physical keys under two layouts: the virtual keys differ, the
    // scan codes (and so the slots) do not. Repeats and extended keys miss.
    struct Case {
        int vk, lParam;
        const char* slot;  // "" when the bar hears nothing
    };
    const Case cases[] = {
        {'Q', Key(0x10), "36: 41 0,1"},           // QWERTY Q: row 1, column 0
        {'A', Key(0x10), "36: 41 0,1"},           // the same key under AZERTY
        {'Z', Key(0x2C), "36: 41 0,0"},           // row 0 starts at Z
        {'W', Key(0x2C), "36: 41 0,0"},           // ... which AZERTY calls W
        {190, Key(0x34), "36: 41 8,0"},           // the period ends row 0
        {'L', Key(0x26), "36: 41 8,2"},           // L ends row 2
        {'Q', (0x10 << 16) | 2, ""},              // a repeat count of 2
        {'Q', Key(0x10) | 1 << 24, ""},           // the extended-key bit
        {'Q', Key(0x10) | 1 << 30, ""},           // held down (previous state)
        {'P', Key(0x19), ""},                     // P is no shortcut key
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(mgr.HandleLetterShortcutKey(c.vk, c.lParam));
        EXPECT_EQ(log, c.slot[0] ? std::vector<std::string>{c.slot} : std::vector<std::string>{}) << c.lParam;
    }
    // Off, or paused: nothing.
    log.clear();
    g_session.m_isLetterKeyShortcutPaused = 1;
    mgr.HandleLetterShortcutKey('Q', Key(0x10));
    g_session.m_isLetterKeyShortcutPaused = 0;
    g_session.m_isLetterKeyShortcutOn = 0;
    mgr.HandleLetterShortcutKey('Q', Key(0x10));
    EXPECT_TRUE(log.empty());
}

TEST_F(ChatOpsTest, NameRequestAndGuildRefreshes) {
    char name[24];
    std::memset(name, 'x', sizeof name);  // the buffer goes out as given
    std::memcpy(name, "Pell", 5);
    mgr.SendNameRequest(name);
    ASSERT_EQ(input.packets.size(), 1u);
    const std::vector<uint8_t>& p = input.packets[0];
    ASSERT_EQ(p.size(), 26u);
    EXPECT_EQ(p[0] | p[1] << 8, 0x89B);
    EXPECT_EQ(std::memcmp(p.data() + 2, name, 24), 0);

    // None of the guild windows open: nothing is sent.
    mgr.RefreshGuildWindows();
    mgr.RefreshClanWindow();
    EXPECT_TRUE(log.empty());
    for (int id : {60, 66, 254}) mgr.OpenWindowById(id);
    log.clear();
    mgr.RefreshGuildWindows();
    mgr.RefreshClanWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"60: 60 0,0", "66: 60 0,0", "254: 60 0,0"}));
}

class BrowserTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    BrowserTest() {
        shell::Install<IWindowMgrInputNeighbours>(&input);
        platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~BrowserTest() override {
        mgr.DestroyAllWindows();
        platform::SetUrlOpener(nullptr);
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
    }
    FakeWindowMgrInput input;
    UIWindowMgr mgr;
    std::vector<std::string> opened;
};

TEST_F(BrowserTest, FiveAtMostThenOneAfterAClose) {
    std::vector<CWebBrowser*> open;
    for (int i = 0; i < 5; ++i) open.push_back(mgr.OpenBrowserWindow(400, 300));
    for (CWebBrowser* b : open) ASSERT_NE(b, nullptr);
    EXPECT_EQ(mgr.OpenBrowserWindow(400, 300), nullptr);
    // The refusal is told in the chat: the chat window comes up, then a red line.
    ASSERT_GE(mgr.m_uiMessages.size(), 2u);
    const auto& show = mgr.m_uiMessages[mgr.m_uiMessages.size() - 2];
    const auto& line = mgr.m_uiMessages.back();
    EXPECT_EQ(show.message, ui_msg::kShowChat);
    EXPECT_EQ(line.message, ui_msg::kChatLine);
    EXPECT_EQ(line.b, 0xFF);
    const intptr_t third = open[2]->Handle();
    EXPECT_EQ(mgr.FindBrowserByHwnd(third), open[2]);
    mgr.CloseBrowser(third);
    EXPECT_EQ(mgr.FindBrowserByHwnd(third), nullptr);
    EXPECT_NE(mgr.OpenBrowserWindow(400, 300), nullptr);
    // The shared browser counts among the five.
    mgr.DestroyAllBrowsers();
    mgr.GetSharedBrowser(1, 1);
    for (int i = 0; i < 4; ++i) EXPECT_NE(mgr.OpenBrowserWindow(1, 1), nullptr);
    EXPECT_EQ(mgr.OpenBrowserWindow(1, 1), nullptr);
}

TEST_F(BrowserTest, SharedBrowserIsReusedUntilItCloses) {
    CWebBrowser* shared = mgr.GetSharedBrowser(640, 480);
    EXPECT_EQ(mgr.GetSharedBrowser(100, 100), shared);
    EXPECT_EQ(mgr.m_browsers.size(), 1u);
    EXPECT_EQ(shared->m_askedWidth, 640);  // the first size is kept
    mgr.CloseBrowser(shared->Handle());
    EXPECT_EQ(mgr.m_sharedBrowser, nullptr);
    CWebBrowser* again = mgr.GetSharedBrowser(100, 100);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(mgr.m_browsers.size(), 1u);
    EXPECT_EQ(mgr.FindBrowserByHwnd(again->Handle()), again);
    mgr.DestroyAllWindows();
    EXPECT_TRUE(mgr.m_browsers.empty());
    EXPECT_EQ(mgr.m_sharedBrowser, nullptr);
}

TEST_F(BrowserTest, TheMouseBelongsToTheInterfaceWhileABrowserIsActive) {
    CWebBrowser* shared = mgr.GetSharedBrowser(640, 480);
    input.Frame(300, 200);
    EXPECT_EQ(mgr.HandleMouseInput(), 0);  // over no window
    // Only web addresses are handed over, as one argument of the opener.
    EXPECT_FALSE(shared->Navigate("file:///etc/passwd"));
    EXPECT_FALSE(shared->Navigate("https://quorvane.example/a b"));
    EXPECT_FALSE(mgr.IsAnyBrowserActive());
    ASSERT_TRUE(shared->Navigate("https://quorvane.example/news"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/news"});
    EXPECT_TRUE(mgr.IsAnyBrowserActive());
    mgr.UpdateAllWindows();  // the frame that handed the page over
    EXPECT_EQ(mgr.HandleMouseInput(), 1);
    mgr.UpdateAllWindows();
    EXPECT_FALSE(mgr.IsAnyBrowserActive());
    EXPECT_EQ(mgr.HandleMouseInput(), 0);
}

} // namespace
