// The chat tabs and separate chat windows the player arranges: the settings
// file they are kept in, read back through the loader the client starts
// with; adding, renaming, deleting, tearing off and dropping back tabs, with
// the tab list, the tab strip and the history boxes kept in step; the
// message filter window; and the chat logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "sample_chat_wnd_scripts.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "text/msg_str.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/snap_mgr.h"
#include "windows/manager_window_services.h"
#include "windows/social/chat/battle_msg_option_wnd.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "windows/social/chat/sub_chat_his_wnd.h"
#include "windows/social/chat/whisper_wnd.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_resizer.h"
#include "windows/window_harness.h"
#include "game/mode_messages.h"
#include "ui/pointer.h"
#include "windows/hud/menu_wnd.h"
#include "support/scoped_session.h"

namespace {

namespace fs = std::filesystem;

SUBCHATWND_INFO Entry(const std::string& name, std::vector<int> positions, int x = 0, int y = 0, int w = 0,
                      int h = 0) {
    SUBCHATWND_INFO info;
    info.m_tabName = name;
    for (int position : positions) info.m_options[size_t(position - 1)] = 1;
    info.m_x = x, info.m_y = y, info.m_width = w, info.m_height = h;
    return info;
}

// The error box a file that stops with an error shows.
struct RecordingDialogs final : IDataDialogs {
    void MessageBox(const std::string&, const std::string& text) override { boxes.push_back(text); }
    void ErrorBox(const std::string& text) override { boxes.push_back(text); }
    std::vector<std::string> boxes;
};

// Runs into a fresh state what start-up runs: the saved file as a saved file,
// then the sample world's script that hands its tables to the client.
class ChatWndInfoRoundTrip : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        m_previousFolder = fs::current_path();
        fs::current_path(m_folder.Path());
        ClearSubChatWndLists();
    }
    void TearDown() override {
        ClearSubChatWndLists();
        fs::current_path(m_previousFolder);
    }
    bool Load() {
        ClearSubChatWndLists();
        lua.bridge.Close();
        lua.bridge.Open();
        if (!lua.bridge.LoadFile("SaveData\\ChatWndInfo_U", false, true)) return false;
        for (const auto& file : sampleworld::SampleChatWndScripts())
            if (file.path.find("ChatWndInfo_F") != std::string::npos) EXPECT_TRUE(lua.Define(file.bytes.c_str()));
        return true;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::LuaStubs lua;
    RecordingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    TempDir m_folder;
    fs::path m_previousFolder;
};

TEST_F(ChatWndInfoRoundTrip, CaptionsPlacesAndOptionsReadBackAsTheyWere) {
    // 60 bytes of CP949 text: thirty two-byte characters.
    std::string korean;
    for (int i = 0; i < 30; ++i) korean += "\xB0\xA1";
    const std::string captions[] = {"Party", "", "say \"hi\"", "]]--", "a\nb", korean, "\\x\\"};
    for (const std::string& caption : captions) {
        GetSubChatTabList()[0] = Entry("All", {1, 2, 3, 20});
        GetSubChatTabList()[1] = Entry(caption, {2, 21});
        GetSubChatWndList()[0] = Entry(caption, {3, 5, 20}, 120, 80, 312, 106);
        ASSERT_TRUE(SaveChatWndInfo(true));
        const std::string text = ChatWndInfoText(true);
        ASSERT_TRUE(Load()) << caption;
        ASSERT_EQ(GetSubChatTabList().size(), 2u) << caption;
        ASSERT_EQ(GetSubChatWndList().size(), 1u) << caption;
        EXPECT_EQ(GetSubChatTabList()[1].m_tabName, caption);
        const SUBCHATWND_INFO& sub = GetSubChatWndList()[0];
        EXPECT_EQ(sub.m_tabName, caption);
        EXPECT_EQ((std::vector<int>{sub.m_x, sub.m_y, sub.m_width, sub.m_height}),
                  (std::vector<int>{120, 80, 312, 106}));
        // Options 1..20 come back; position 21 is not kept.
        std::array<uint8_t, 21> tabOptions{}, subOptions{};
        tabOptions[1] = 1;
        for (int p : {3, 5, 20}) subOptions[size_t(p - 1)] = 1;
        EXPECT_EQ(GetSubChatTabList()[1].m_options, tabOptions) << caption;
        EXPECT_EQ(sub.m_options, subOptions) << caption;
        EXPECT_EQ(lua.Global("CanDragWnd"), 1);
        // Tabs stand at 0, 0 with no size in the file.
        EXPECT_NE(text.find("ChatSubWnd_2 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n"
                            "\tTabState = \"On\",\r\n"),
                  std::string::npos);
        EXPECT_NE(text.find("ChatSubWnd_3 = {\r\n\tXPos = 120,\r\n\tYPos = 80,\r\n\tWidth = 312,\r\n\tHeight = 106,\r\n"
                            "\tTabState = \"Off\",\r\n"),
                  std::string::npos);
    }
}

TEST_F(ChatWndInfoRoundTrip, NoEntriesLeavesTheSwitchAloneAndATruncatedFileIsNotTaken) {
    EXPECT_EQ(ChatWndInfoText(false), "CanDragWnd = 0\r\n\r\n");
    GetSubChatTabList()[0] = Entry("All", {1});
    const std::string whole = ChatWndInfoText(true);
    fs::create_directories("SaveData");
    std::ofstream("SaveData/ChatWndInfo_U.lua", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // The loader then runs the default tables instead; nothing of the cut file is kept.
    EXPECT_FALSE(Load());
    EXPECT_TRUE(GetSubChatTabList().empty());
}

// --- The main chat window's tabs ---

class ChatTabsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ChatTabsTest() {
        ClearSubChatWndLists();
        GetSubChatTabList()[0] = Entry("All", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
        GetSubChatTabList()[1] = Entry("Talk", {2, 3, 4, 5});
        GetSubChatTabList()[2] = Entry("Quiet", {});
        g_session.SetPlayerName("Cyd");
        g_session.m_canDragWnd = 1;
        shell::Install<IWindowMgrInputNeighbours>(&input);
        RegisterNewChatWnd(mgr);
        InstallWindowMgrOwners({.chat = &duties});
        services.screenWidth = 800, services.screenHeight = 600;
        mgr.SetScreenSize(800, 600);
        mgr.m_chatX = 0, mgr.m_chatY = 600 - 98;
        mgr.m_layout.chatWndStatus = 1;
        chat = dynamic_cast<UINewChatWnd*>(mgr.OpenWindowById(UINewChatWnd::kWindowId));
    }
    ~ChatTabsTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        InstallWindowMgrOwners({});
        UnregisterNewChatWnd();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        ClearSubChatWndLists();
    }
    // Key i of the tab list, tab i of the strip and box i are one tab.
    void ExpectTabsAgree(const std::string& step) {
        const auto& tabs = GetSubChatTabList();
        ASSERT_EQ(int(tabs.size()), chat->Tabs()->GetTabCount()) << step;
        ASSERT_EQ(tabs.size(), chat->TabBoxes().size()) << step;
        int key = 0;
        for (const auto& [index, tab] : tabs) {
            EXPECT_EQ(index, key) << step;
            EXPECT_EQ(tab.m_tabName, chat->Tabs()->m_labels[size_t(key)]) << step;
            ++key;
        }
        ASSERT_GE(chat->CurrentTab(), 0) << step;
        ASSERT_LT(chat->CurrentTab(), int(tabs.size())) << step;
        EXPECT_EQ(chat->Tabs()->m_curTab, chat->CurrentTab()) << step;
        EXPECT_EQ(chat->TabBoxes()[size_t(chat->CurrentTab())]->m_x, 5) << step;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [index, tab] : GetSubChatTabList()) names.push_back(tab.m_tabName);
        return names;
    }
    // A mouse event at a screen point, through the manager's hit testing.
    void Mouse(int x, int y, int left) {
        input.Frame(x, y);
        mgr.HandleMouseInput();
        input.Frame(x, y, left);
        mgr.HandleMouseInput();
    }
    void Click(int x, int y) {
        Mouse(x, y, 1);
        Mouse(x, y, 3);
    }
    void Say(const char* text, int type) {
        mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text), 0x00FF00, type);
    }
    void Command(int command) { chat->SendMsg(nullptr, UIWindow::kMsgCommand, command); }
    UISubChatHisWnd* Sub(int index) {
        auto it = mgr.m_subChatWindows.find(index);
        return it == mgr.m_subChatWindows.end() ? nullptr : dynamic_cast<UISubChatHisWnd*>(it->second);
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    shell::ScopedInstall<IWindowMgrNeighbours> modesInstalled{&modes};
    ChatWindowDuties duties{&mgr};
    UINewChatWnd* chat = nullptr;
};

TEST_F(ChatTabsTest, AddRenameDeleteDetachAndDropBackKeepListStripAndBoxesInStep) {
    ASSERT_NE(chat, nullptr);
    Say("Ann : the mill wheel turns", 1);
    ExpectTabsAgree("start");

    Command(UINewChatWnd::kCmdNewTab);
    EXPECT_EQ(Names(), (std::vector<std::string>{"All", "Talk", "Quiet", "NewTab_4"}));
    EXPECT_EQ(chat->CurrentTab(), 3);
    ExpectTabsAgree("add");

    // A double click on the new tab opens its name in place; Enter keeps it.
    UITabControl& strip = *chat->Tabs();
    const int tabX = chat->m_x + strip.m_x + strip.GetTabOffset(3) + 6, tabY = chat->m_y + strip.m_y + 8;
    Mouse(tabX, tabY, 4);
    ASSERT_TRUE(strip.IsRenaming());
    strip.m_editCtrl->SetText("Mill");
    strip.SendMsg(strip.m_editCtrl, UIWindow::kMsgEnter);
    EXPECT_EQ(Names(), (std::vector<std::string>{"All", "Talk", "Quiet", "Mill"}));
    ExpectTabsAgree("rename");

    // Deleting the shown last tab shows the one before it; deleting tab 0
    // keeps tab 0 (the former tab 1) shown.
    Command(UINewChatWnd::kCmdDeleteTab);
    EXPECT_EQ(chat->CurrentTab(), 2);
    ExpectTabsAgree("delete last");
    strip.SelectTab(0);
    Command(UINewChatWnd::kCmdDeleteTab);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Talk", "Quiet"}));
    EXPECT_EQ(chat->CurrentTab(), 0);
    ExpectTabsAgree("delete first");

    // Tearing off the shown tab: it becomes separate window 0 with its lines.
    ASSERT_EQ(chat->TabBoxes()[0]->m_srcTexts.size(), 1u);
    Command(UINewChatWnd::kCmdDetachTab);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Quiet"}));
    ExpectTabsAgree("detach");
    ASSERT_EQ(GetSubChatWndList().size(), 1u);
    EXPECT_EQ(GetSubChatWndList()[0].m_tabName, "Talk");
    UISubChatHisWnd* sub = Sub(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Caption(), "Talk");
    ASSERT_EQ(sub->History()->m_srcTexts.size(), 1u);
    EXPECT_EQ(sub->History()->m_srcTexts[0], "Ann : the mill wheel turns");
    // The only tab left stays.
    Command(UINewChatWnd::kCmdDetachTab);
    ExpectTabsAgree("detach the only tab");
    EXPECT_EQ(GetSubChatWndList().size(), 1u);

    // Lines reach the window by its filter, not the tab that stayed.
    Say("Bo : see you at the pond", 2);
    EXPECT_EQ(sub->History()->m_srcTexts.size(), 2u);
    EXPECT_EQ(chat->TabBoxes()[0]->m_srcTexts.size(), 0u);

    // Dragged by its caption so that its bottom-left corner lies on the chat
    // window, it is a tab again, lines and filter with it.
    const int grabX = sub->m_x + 100, grabY = sub->m_y + 8;
    Mouse(grabX, grabY, 1);
    const int dropX = chat->m_x + chat->m_w + (grabX - sub->m_x), dropY = chat->m_y + 40 - sub->m_h + (grabY - sub->m_y);
    input.Frame(dropX, dropY);
    mgr.HandleMouseInput();
    input.Frame(dropX, dropY, 3);
    mgr.HandleMouseInput();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Quiet", "Talk"}));
    EXPECT_TRUE(GetSubChatWndList().empty());
    EXPECT_EQ(GetSubChatTabList()[1].m_options[1], 1);
    EXPECT_EQ(chat->CurrentTab(), 1);
    ExpectTabsAgree("drop back");
    EXPECT_EQ(chat->TabBoxes()[1]->m_srcTexts.size(), 2u);
    EXPECT_TRUE(mgr.m_subChatWindows.empty());
}

TEST_F(ChatTabsTest, WithoutTheDragSwitchTabsStayAndAFullSetRefusesNewTabs) {
    g_session.m_canDragWnd = 0;
    Command(UINewChatWnd::kCmdDetachTab);
    ExpectTabsAgree("locked");
    EXPECT_TRUE(GetSubChatWndList().empty());
    g_session.m_canDragWnd = 1;
    // Seven more entries make ten; the eleventh is refused.
    for (int i = 0; i < 7; ++i) Command(UINewChatWnd::kCmdNewTab);
    EXPECT_EQ(GetSubChatTabList().size() + GetSubChatWndList().size(), 10u);
    services.messageBoxes.clear();
    Command(UINewChatWnd::kCmdNewTab);
    EXPECT_EQ(GetSubChatTabList().size() + GetSubChatWndList().size(), 10u);
    EXPECT_EQ(services.messageBoxes.size(), 1u);
    ExpectTabsAgree("full");
}

TEST_F(ChatTabsTest, ReattachingTheFirstOfTwoWindowsRenumbersTheOther) {
    chat->Tabs()->SelectTab(1);
    Command(UINewChatWnd::kCmdDetachTab);  // "Talk" becomes window 0
    Command(UINewChatWnd::kCmdDetachTab);  // "All" (now shown) becomes window 1
    ASSERT_EQ(GetSubChatWndList().size(), 2u);
    UISubChatHisWnd* first = Sub(0);
    UISubChatHisWnd* second = Sub(1);
    ASSERT_TRUE(first && second);
    first->SendMsg(nullptr, UIWindow::kMsgCommand, UISubChatHisWnd::kCmdAttach);
    ASSERT_EQ(GetSubChatWndList().size(), 1u);
    EXPECT_EQ(GetSubChatWndList()[0].m_tabName, second->Caption());
    EXPECT_EQ(Sub(0), second);
    EXPECT_EQ(second->Index(), 0);
    ExpectTabsAgree("re-attach");
}

// --- The message filter window ---

TEST_F(ChatTabsTest, TheFilterWindowFlipsTheShownTabsOptions) {
    Command(UINewChatWnd::kCmdFilter);
    auto* filter = dynamic_cast<UIBattleMsgOptionWnd*>(mgr.FindWindowById(window_ids::kBattleMsgFilterWnd));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Title(), std::string("All") + MsgStr(1777));
    EXPECT_TRUE(filter->AllOn());
    // Rows under points: the title strip, the first pixels of rows 0 and 1,
    // the last visible row and past it.
    struct Case {
        int x, y, row;
    };
    for (const Case& c : {Case{30, 16, -1}, Case{30, 17, 0}, Case{30, 36, 0}, Case{30, 37, 1}, Case{30, 176, 7},
                          Case{30, 177, -1}, Case{-1, 40, -1}})
        EXPECT_EQ(filter->RowAt(c.x, c.y), c.row) << c.x << "," << c.y;

    // The shown tab follows a tab change; a click on the first row flips type 0 for it.
    chat->Tabs()->SelectTab(2);
    EXPECT_EQ(filter->Title(), std::string("Quiet") + MsgStr(1777));
    Click(filter->m_x + 60, filter->m_y + 25);
    EXPECT_EQ(GetSubChatTabList()[2].m_options[0], 1);
    EXPECT_EQ(GetSubChatTabList()[1].m_options[0], 0);
    EXPECT_FALSE(filter->AllOn());
    Say("The gate opens at dawn", 0);
    EXPECT_EQ(chat->TabBoxes()[2]->m_srcTexts.size(), 1u);

    // The all-on box sets every position, the 21st as well.
    UICheckBox* all = filter->AllOnCheck();
    Click(filter->m_x + all->m_x + 4, filter->m_y + all->m_y + 4);
    EXPECT_TRUE(filter->AllOn());
    EXPECT_TRUE(std::all_of(GetSubChatTabList()[2].m_options.begin(), GetSubChatTabList()[2].m_options.end(),
                            [](uint8_t on) { return on == 1; }));

    // Deleting the shown tab shows the tab before it, here too.
    Command(UINewChatWnd::kCmdDeleteTab);
    EXPECT_EQ(filter->Title(), std::string("Talk") + MsgStr(1777));
    EXPECT_TRUE(filter->EditsTab());

    // A separate window's filter button points the window at it; once that
    // window is deleted a click changes no entry.
    Command(UINewChatWnd::kCmdDetachTab);
    UISubChatHisWnd* sub = Sub(0);
    ASSERT_NE(sub, nullptr);
    sub->SendMsg(nullptr, UIWindow::kMsgCommand, UISubChatHisWnd::kCmdFilter);
    EXPECT_FALSE(filter->EditsTab());
    EXPECT_EQ(filter->Title(), std::string("Talk") + MsgStr(1777));
    sub->SendMsg(nullptr, UIWindow::kMsgCommand, UISubChatHisWnd::kCmdDelete);
    EXPECT_TRUE(GetSubChatWndList().empty());
    const auto tabsBefore = GetSubChatTabList();
    GetSubChatWndList()[0] = Entry("Later", {});
    Click(filter->m_x + 60, filter->m_y + 25);
    EXPECT_EQ(GetSubChatWndList()[0].m_options[0], 0);
    for (const auto& [index, tab] : tabsBefore) EXPECT_EQ(GetSubChatTabList()[index].m_options, tab.m_options);
}

// --- Logs ---

class ChatLogTest : public ChatTabsTest {
protected:
    void SetUp() override {
        m_previousFolder = fs::current_path();
        fs::current_path(m_folder.Path());
    }
    void TearDown() override { fs::current_path(m_previousFolder); }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Files(const char* folder) {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir m_folder;
    fs::path m_previousFolder;
};

TEST_F(ChatLogTest, EachTabAndWindowGetsAFreshFileAnnouncedInGreen) {
    Say("Ann : the mill wheel turns", 1);
    chat->Tabs()->SelectTab(1);
    Command(UINewChatWnd::kCmdDetachTab);  // "Talk" becomes a window
    GetSubChatTabList()[1].m_tabName = "";  // "Quiet" loses its caption: no log
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    EXPECT_EQ(Files("Chat"), (std::vector<std::string>{"Chat_All.txt", "Chat_Talk.txt"}));
    EXPECT_EQ(Read("Chat/Chat_Talk.txt"), "Ann : the mill wheel turns\n");
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    EXPECT_EQ(Files("Chat"), (std::vector<std::string>{"Chat_All.txt", "Chat_All_001.txt", "Chat_All_002.txt",
                                                       "Chat_Talk.txt", "Chat_Talk_001.txt", "Chat_Talk_002.txt"}));
    // Told in green in the tab that shows every line.
    const std::vector<std::string>& shown = chat->TabBoxes()[0]->m_srcTexts;
    const auto told = std::count_if(shown.begin(), shown.end(), [](const std::string& line) {
        return line.find(" is Saved.") != std::string::npos;
    });
    EXPECT_EQ(told, 6);

    // A caption naming a path stays inside the folder.
    GetSubChatTabList()[0].m_tabName = "../x/..\\y";
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    EXPECT_TRUE(fs::exists("Chat/Chat_.._x_.._y.txt"));
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(ChatLogTest, ALogThatCannotBeWrittenSaysSoAndTheOthersAreSaved) {
    std::ofstream("Chat") << "a file where the folder would go";
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    const std::vector<std::string>& shown = chat->TabBoxes()[0]->m_srcTexts;
    const auto refused = std::count_if(shown.begin(), shown.end(), [](const std::string& line) {
        return line.find("could not be saved") != std::string::npos;
    });
    EXPECT_EQ(refused, 3);  // one line for each tab
}

} // namespace

// --- Whisper windows ---

class WhisperWndTest : public ChatLogTest {
protected:
    RecordingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    UIWhisperWnd* Open(const char* name, const char* info = nullptr, const char* code = nullptr) {
        mgr.DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name),
                              reinterpret_cast<intptr_t>(info), reinterpret_cast<intptr_t>(code));
        auto it = mgr.m_whisperWindows.find(name);
        return it == mgr.m_whisperWindows.end() ? nullptr : dynamic_cast<UIWhisperWnd*>(it->second);
    }
    void Type(UIWhisperWnd& window, const char* line) {
        window.Input()->SetText(line);
        window.SendMsg(window.Input(), UIWindow::kMsgEnter);
    }
};

TEST_F(WhisperWndTest, ResizingStepsBy32FromTheSmallestSize) {
    struct Case {
        int w, h, width, height;
    };
    for (const Case& c : {Case{300, 130, 280, 120}, Case{312, 152, 312, 152}, Case{600, 500, 504, 376},
                          Case{100, 50, 280, 120}}) {
        EXPECT_EQ(UIWhisperWnd::SteppedWidth(c.w), c.width) << c.w;
        EXPECT_EQ(UIWhisperWnd::SteppedHeight(c.h), c.height) << c.h;
    }
    // The separate chat windows step from 280 x 74.
    EXPECT_EQ(UISubChatHisWnd::SteppedWidth(300), 280);
    EXPECT_EQ(UISubChatHisWnd::SteppedHeight(100), 74);
    EXPECT_EQ(UISubChatHisWnd::SteppedWidth(600), 504);
    EXPECT_EQ(UISubChatHisWnd::SteppedHeight(500), 362);

    UIWhisperWnd* window = Open("Wenna");
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgGripDrag, UIResizer::kBottomRight, 600, 500);
    EXPECT_EQ((std::vector<int>{window->m_w, window->m_h}), (std::vector<int>{504, 376}));
    EXPECT_EQ(window->Input()->m_y, 376 - 18);
    EXPECT_EQ(window->History()->m_w, 502);
}

TEST_F(WhisperWndTest, RepliesGoToThePartnerAndSlashQClosesTheWindow) {
    g_session.InitChatCommandTables(0);
    UIWhisperWnd* first = Open("Wenna", "friend", "K-7");
    UIWhisperWnd* second = Open("Bram");
    UIWhisperWnd* third = Open("Odo");
    ASSERT_TRUE(first && second && third);
    // Each new window stands 17 pixels further down and right.
    EXPECT_EQ(second->m_x - first->m_x, 17);
    EXPECT_EQ(third->m_y - first->m_y, 34);
    EXPECT_EQ(first->Caption(), "With  Wenna  (friend)  *^_^* [K-7]");
    EXPECT_EQ(second->Caption(), "With  Bram");

    Type(*first, "see you at the mill");
    EXPECT_STREQ(mgr.GetChatMsg(), "see you at the mill");
    ASSERT_FALSE(services.modeMessagesWith.empty());
    EXPECT_EQ(services.modeMessagesWith.back().message, 11);
    EXPECT_EQ(reinterpret_cast<const char*>(services.modeMessagesWith.back().a), std::string("Wenna"));
    Type(*second, "/q");
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.m_whisperWindows.count("Bram"), 0u);
    EXPECT_EQ(mgr.m_whisperWindows.count("Wenna"), 1u);
}

TEST_F(WhisperWndTest, TheLogOfAPartnerNamedWithAColonHoldsAnUnderscore) {
    g_session.InitChatCommandTables(0);
    UIWhisperWnd* window = Open("a:b");
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgLine, reinterpret_cast<intptr_t>("a:b : hello"), 0x222222, 2);
    window->SaveWhisperLog();
    Type(*window, "/savechat");
    EXPECT_EQ(Files("Whisper"), (std::vector<std::string>{"a_b.txt", "a_b001.txt"}));
    EXPECT_EQ(Read("Whisper/a_b.txt"), "a:b : hello\n");
}

// The right-click menu of a whisper window answers that window, though
// every whisper window has the same id: clicked where the entries show, it
// saves this conversation, or has the mode check the partner's name.
TEST_F(WhisperWndTest, TheRightClickMenuAnswersTheWindowItWasOpenedOver) {
    g_session.InitChatCommandTables(0);
    RegisterMenuWnd();
    UIWhisperWnd* wenna = Open("Wenna");
    UIWhisperWnd* bram = Open("Bram");
    ASSERT_TRUE(wenna && bram);
    bram->SendMsg(nullptr, UIWhisperWnd::kMsgLine, reinterpret_cast<intptr_t>("Bram : the sluice is open"), 0x222222);
    Pointer pointer(mgr);
    // The entry `index` of the menu, clicked in its middle.
    const auto choose = [&](int index) {
        UIWindow* menu = mgr.FindWindowById(window_ids::kMenuWnd);
        ASSERT_NE(menu, nullptr);
        pointer.ClickAt(menu->m_x + menu->m_w / 2, menu->m_y + index * UIMenuWnd::kLineHeight + 3);
    };
    // The mode was told the partner the menu's commands are for.
    const auto menuTargets = [&](const std::string& partner) {
        return std::any_of(services.modeMessagesWith.begin(), services.modeMessagesWith.end(), [&](const auto& m) {
            return m.message == mode_msg::kMenuTarget && m.a && reinterpret_cast<const char*>(m.a) == partner;
        });
    };

    // Bram's window lies over Wenna's: a right-click on its title strip.
    pointer.RightClickAt(bram->m_x + 60, bram->m_y + 8);
    ASSERT_NE(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);
    EXPECT_EQ(bram->MenuItems(), (std::vector<std::pair<std::string, int>>{{MsgStr(312), UIWhisperWnd::kMenuSaveLog},
                                                                          {MsgStr(358), UIWhisperWnd::kMenuCheckName}}));
    EXPECT_TRUE(menuTargets("Bram"));
    choose(0);
    EXPECT_EQ(Files("Whisper"), (std::vector<std::string>{"Bram.txt"}));
    EXPECT_EQ(Read("Whisper/Bram.txt"), "Bram : the sluice is open\n");
    EXPECT_EQ(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);

    // "Check the name": the mode's menu choice 1, for the partner it was told.
    services.modeMessagesWith.clear();
    pointer.RightClickAt(bram->m_x + 60, bram->m_y + 8);
    choose(1);
    ASSERT_FALSE(services.modeMessagesWith.empty());
    EXPECT_EQ(services.modeMessagesWith.back(), (FakeWindowServices::ModeMsg{mode_msg::kMenuChoice, 1, 0}));
    EXPECT_EQ(Files("Whisper").size(), 1u);

    // A menu whose window closed answers nobody.
    pointer.RightClickAt(bram->m_x + 60, bram->m_y + 8);
    Type(*bram, "/q");
    mgr.PurgeDeletedWindows();
    services.focus = nullptr;  // the fake keeps the focus it was given, here the closed window's line
    services.modeMessagesWith.clear();
    choose(1);
    for (const auto& m : services.modeMessagesWith) EXPECT_NE(m.message, mode_msg::kMenuChoice) << m.message;
    EXPECT_EQ(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);
    EXPECT_EQ(Files("Whisper").size(), 1u);

    // A friend's window offers only the saving.
    MEMBER_INFO friendOfCyd;
    friendOfCyd.m_name = "Wenna";
    g_session.AddFriend(friendOfCyd);
    pointer.RightClickAt(wenna->m_x + 60, wenna->m_y + 8);
    ASSERT_NE(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);
    EXPECT_EQ(wenna->MenuItems().size(), 1u);
    g_session.ClearFriendList();
    mgr.CloseWindowById(window_ids::kMenuWnd);
    UnregisterMenuWnd();
}
