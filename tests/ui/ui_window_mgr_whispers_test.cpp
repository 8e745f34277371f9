// A whisper from someone without a window: the options that open one, the
// friend and guild marks, the look-alike warnings, the code text and the
// sound; the whisper-name box, the chat line being sent, the inventory
// fan-out, and Escape in the chat input panel or a sub-chat window.
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"

#include "../text/text_test_util.h"
#include "fake_window_mgr_owners.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "session_windows_placeholder.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "windows/social/chat/chat_window_duties.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Log = std::vector<std::string>;
using Options = IWindowMgrSessionNeighbours::WhisperOptions;

// A window noting in the owners' log the messages the manager sends it:
// chat lines with their colour, the whisper-name selection, and the rest by
// number.
class NotingWindow : public UIWindow {
public:
    NotingWindow(FakeWindowMgrOwners& owners, int id) : m_owners(owners), m_windowId(id) {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        const std::string id = std::to_string(m_windowId);
        if (message == 34) return 0;  // the layout record
        // Here a is the address of the text and b its colour, printed as at least six hex digits,
        // so 0xFFFF reads 00FFFF.
        if (message == 37) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(b));
            m_owners.Note(id + " line " + reinterpret_cast<const char*>(a) + " " + colour);
        } else if (message == 39) {
            // The address is compared, not the contents: a copy of the owners' box with the same
            // names is logged as another box.
            const auto* box = reinterpret_cast<const WhisperNameBox*>(a);
            m_owners.Note(id + " names " + std::to_string(b) + (box == &m_owners.nameBox ? "" : " (another box)"));
        } else {
            // The sender's id is added when there is one; the Escape rows tell by it which control
            // the message came from.
            m_owners.Note(id + " message " + std::to_string(message) + " " + std::to_string(a) +
                          (sender ? " from " + std::to_string(sender->m_id) : ""));
        }
        return 0;
    }

private:
    FakeWindowMgrOwners& m_owners;
    int m_windowId;
};

constexpr int kNotedIds[] = {window_ids::kChatWnd, window_ids::kInventoryWnd, window_ids::kShortcutBarWnd};

// A message file of service type 1 in a temporary data folder with the
// friend mark and the two look-alike warnings, every other id "m<id>".
class WhisperTexts {
public:
    // An id is the position of its entry in the file, so none from 0 to 919 may be left out, or
    // the texts at 102, 917 and 919 would shift.
    WhisperTexts() {
        std::string file;
        for (int id = 0; id <= 919; ++id)
            file += (id == 102 ? "Friend" : id == 917 ? "Looks like a friend" : id == 919 ? "Looks like a guild member"
                                                                                            : "m" + std::to_string(id)) +
                    "#";
        m_data.Write("msgStringTable.txt", file + "\r\n");
        g_serviceType = 1;
        LoadMsgStringTable();
    }
    // The service type and the table are globals that outlive the test. This body runs before
    // m_data is destroyed, so the folder still exists when the table is reset.
    ~WhisperTexts() {
        g_serviceType = 0;
        ResetMsgStringTable();
    }

private:
    texttest::TempDataFolder m_data;
};

// One manager wired to one set of fake owners, whose log gathers in order what the manager does.
// Tests compare the log whole, so an extra call fails them just like a missing one.
class WhisperTest : public ::testing::Test {
protected:
    WhisperTest() {
        // The constructors keep this and give the windows a reference to owners, so they must not
        // stay registered once the fixture is gone.
        for (int id : kNotedIds)
            RegisterWindowConstructor(id, [this](int windowId) -> UIWindow* { return new NotingWindow(owners, windowId); });
        InstallWindowMgrOwners(owners.All());
    }
    // The windows go first, while the owners they refer to are still installed.
    ~WhisperTest() override {
        mgr.DestroyAllWindows();
        InstallWindowMgrOwners({});
        for (int id : kNotedIds) UnregisterWindowConstructor(id);
    }
    static std::string Shown(const std::string& name, const char* mark) {
        return name + "  (" + mark + ")  *^_^*";
    }

    WhisperTexts texts;
    FakeWindowMgrOwners owners;
    UIWindowMgr mgr;
};

// Each row starts from one chat window and fresh owners, then receives a single whisper. The log
// pins the order of the effects: the look-alike warning in the chat window, the new window with
// its title, the sound, and last the line itself.
TEST_F(WhisperTest, ReceivedWhisperOpensAWindowAsTheOptionsAndNamesSay) {
    const std::string friendMark = "Friend", friendWarning = "Looks like a friend",
                      guildWarning = "Looks like a guild member";
    const std::string newSound = "..\\..\\BGM\\Msg_NewMsg.wav";
    // Written as raw bytes, so the name does not depend on the encoding of the source file. The
    // dot ends the last hex escape.
    const std::string buttonSound = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";
    const std::string wave = " at 0,0,0 250/40 x1.0";
    // Says which of the owners' sets the name is put into before the whisper. BothLike goes into
    // both look-alike sets, Stranger into none.
    enum Kind { Stranger, Friend, Guild, FriendLike, GuildLike, BothLike, Self, OpenBefore };
    struct Case {
        const char* what;
        Kind kind;
        Options options;
        bool newSoundExists;
        uint32_t number;
        // The expected return value. It tells whether the line was shown, not whether a window
        // opened: the own-name row opens one and still expects false.
        bool shown;
        Log log;
    };
    // Friends and others have separate switches, and a guild member comes under forOthers. The
    // guild mark is the fixed word GuildMember, not a text from the message file. With buttonSound
    // set, the new-message wave is played if that resource exists, otherwise the button wave.
    const Case cases[] = {
        {"options clear", Stranger, {}, true, 0, false, {}},
        {"only friends open", Stranger, {.forFriends = true}, true, 0, false, {}},
        {"friend but only others open", Friend, {.forOthers = true}, true, 0, false, {}},
        {"stranger, silent", Stranger, {.forOthers = true}, false, 0, true,
         {"whisper Pell Warrick as Pell Warrick", "line hi"}},
        {"new-message sound and code", Stranger, {.forOthers = true, .buttonSound = true}, true, 77, true,
         {"whisper Pell Warrick as Pell Warrick [#77]", "wave " + newSound + wave, "line hi"}},
        {"button sound in its stead", Stranger, {.forOthers = true, .buttonSound = true}, false, 0, true,
         {"whisper Pell Warrick as Pell Warrick", "wave " + buttonSound + wave, "line hi"}},
        {"friend", Friend, {.forFriends = true}, false, 0, true,
         {"whisper Pell Warrick as " + Shown("Pell Warrick", friendMark.c_str()), "line hi"}},
        {"guild member", Guild, {.forOthers = true}, false, 0, true,
         {"whisper Pell Warrick as " + Shown("Pell Warrick", "GuildMember"), "line hi"}},
        {"looks like a friend", FriendLike, {.forOthers = true}, false, 0, true,
         {"1 line " + friendWarning + " 00FFFF", "whisper Pell Warrick as Pell Warrick", "line hi"}},
        {"looks like a guild member", GuildLike, {.forOthers = true}, false, 0, true,
         {"1 line " + guildWarning + " 00FFFF", "whisper Pell Warrick as Pell Warrick", "line hi"}},
        {"looks like both: the friend warning", BothLike, {.forOthers = true}, false, 0, true,
         {"1 line " + friendWarning + " 00FFFF", "whisper Pell Warrick as Pell Warrick", "line hi"}},
        {"own name: a window, never the line", Self, {.forOthers = true}, false, 0, false,
         {"whisper Orla Venn as Orla Venn"}},
        {"window open already: no second one, no sound", OpenBefore, {.forOthers = true, .buttonSound = true}, true,
         0, true, {"line hi"}},
    };
    for (const Case& c : cases) {
        // The old windows refer to owners, so they are closed before it is reset. Assigning to the
        // member keeps its address, which the registered constructors go on handing to new
        // windows.
        mgr.DestroyAllWindows();
        owners = FakeWindowMgrOwners{};
        mgr.OpenWindowById(window_ids::kChatWnd);
        const std::string name = c.kind == Self ? owners.playerName : "Pell Warrick";
        owners.whisperOptions = c.options;
        if (c.newSoundExists) owners.resources.insert(newSound);
        if (c.kind == Friend) owners.friends.insert(name);
        if (c.kind == Guild) owners.guildMembers.insert(name);
        if (c.kind == FriendLike || c.kind == BothLike) owners.friendLookAlikes.insert(name);
        if (c.kind == GuildLike || c.kind == BothLike) owners.guildLookAlikes.insert(name);
        // Opens the window through the UI message, then drops what that logged, so the row sees
        // the effects of the whisper alone.
        if (c.kind == OpenBefore) {
            mgr.DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()), 0);
            owners.log.clear();
        }
        EXPECT_EQ(mgr.ReceiveWhisper(name.c_str(), "hi", 0x222222, c.number), c.shown) << c.what;
        EXPECT_EQ(owners.log, c.log) << c.what;
        // The log can stand in for the count because the rows with output end with one whisper
        // window and the rows with an empty log with none.
        EXPECT_EQ(mgr.m_whisperWindows.size(), c.log.empty() ? 0u : 1u) << c.what;
    }
}

// AddWhisperName returns the number of names in the box, so a repeated Ama gives 2 again and not
// 3. SetWhisperName also selects the name and tells the chat window its index.
TEST_F(WhisperTest, WhisperNameBoxSelectsAKnownNameAndAppendsANewOne) {
    mgr.SetWhisperName("Ama");  // no chat window: nothing
    EXPECT_EQ(mgr.AddWhisperName("Ama"), 0);
    EXPECT_TRUE(owners.nameBox.names.empty());
    mgr.OpenWindowById(window_ids::kChatWnd);
    owners.log.clear();
    EXPECT_EQ(mgr.AddWhisperName("Ama"), 1);
    EXPECT_EQ(mgr.AddWhisperName("Bex"), 2);
    EXPECT_EQ(mgr.AddWhisperName("Ama"), 2);
    struct Step {
        const char* name;
        int selected;
        std::vector<std::string> names;
    };
    // The steps share one box and build on each other, so their order matters. Be is a prefix of
    // Bex, yet it matches nothing and becomes entry 3.
    const Step steps[] = {
        {"Bex", 1, {"Ama", "Bex"}},             // known: only selected
        {"Cyr", 2, {"Ama", "Bex", "Cyr"}},      // new: appended and selected
        {"Be", 3, {"Ama", "Bex", "Cyr", "Be"}},  // the whole name is compared
        {"Ama", 0, {"Ama", "Bex", "Cyr", "Be"}},
    };
    for (const Step& s : steps) {
        owners.log.clear();
        mgr.SetWhisperName(s.name);
        EXPECT_EQ(owners.nameBox.selected, s.selected) << s.name;
        EXPECT_EQ(owners.nameBox.names, s.names) << s.name;
        EXPECT_EQ(owners.log, Log{"1 names " + std::to_string(s.selected)}) << s.name;
    }
}

// A caller may use the result as a C string without a null check: an unset, a null and a cleared
// line all read as empty.
TEST_F(WhisperTest, ChatLineBeingSentIsNeverNull) {
    EXPECT_STREQ(mgr.GetChatMsg(), "");
    mgr.SetChatMsg("meet at the mill");
    EXPECT_STREQ(mgr.GetChatMsg(), "meet at the mill");
    mgr.SetChatMsg(nullptr);
    EXPECT_STREQ(mgr.GetChatMsg(), "");
    mgr.SetChatMsg("again");
    mgr.ClearChatMsg();
    EXPECT_STREQ(mgr.GetChatMsg(), "");

    SessionWindowsPlaceholder sessionWindows;  // the session's chat-command parser sets it there
    sessionWindows.SetChatMsg("from the parser");
    EXPECT_STREQ(g_windowMgr.GetChatMsg(), "from the parser");
    // The placeholder wrote to the global manager, not to the fixture's. That one outlives the
    // test, so its line is emptied again.
    g_windowMgr.ClearChatMsg();
}

TEST_F(WhisperTest, InventoryChangeReachesTheItemWindowsThatExist) {
    mgr.OpenWindowById(window_ids::kInventoryWnd);
    auto* quickSlots = new NotingWindow(owners, 159);  // placed by the script: by hand here
    quickSlots->m_id = 159;
    mgr.AddWindow(quickSlots);
    // Entered under its id as well, so that a lookup by id finds it.
    mgr.m_windowMap[159] = quickSlots;
    owners.log.clear();
    mgr.RefreshItemWindows();
    EXPECT_EQ(owners.log, (Log{"8 message 23 0", "159 message 23 0"}));
}

// Builds three trees, the chat window with its input panel, a sub-chat window and the inventory,
// and moves the focus among their controls. In both routed rows the receiver is the direct parent
// of the focused control and the control itself is the sender.
TEST_F(WhisperTest, EscapeInTheChatInputPanelOrASubChatWindowIsTheirs) {
    auto child = [](UIWindow* parent, int id, int x) {
        auto* window = new UIWindow;
        window->m_id = id;
        parent->AddChild(window);
        window->Move(x, 5);
        return window;
    };
    UIWindow* chat = mgr.OpenWindowById(window_ids::kChatWnd);
    UIWindow* panel = new NotingWindow(owners, 700);
    chat->AddChild(panel);
    owners.inputPanel = panel;
    UIWindow* line = child(panel, 701, 4);
    // Inside the panel but moved out to x -100, which is enough for Escape not to be routed from
    // it.
    UIWindow* parked = child(panel, 702, -100);
    UIWindow* chatButton = child(chat, 703, 4);
    UIWindow* sub = mgr.OpenSubChatWindow(2, -1, -1, 0, 0);
    UIWindow* subInner = new NotingWindow(owners, 710);
    sub->AddChild(subInner);
    UIWindow* subLine = child(subInner, 711, 4);
    UIWindow* other = mgr.OpenWindowById(window_ids::kInventoryWnd);
    UIWindow* otherLine = child(other, 801, 4);

    struct Case {
        const char* what;
        UIWindow* focus;
        bool routed;
        Log log;
    };
    const Case cases[] = {
        {"no focus", nullptr, false, {}},
        {"the input line", line, true, {"700 message 0 1 from 701"}},
        {"a parked control", parked, false, {}},
        {"the chat window outside the panel", chatButton, false, {}},
        {"deep in a sub-chat window", subLine, true, {"710 message 0 1 from 711"}},
        {"another window", otherLine, false, {}},
    };
    for (const Case& c : cases) {
        owners.log.clear();
        mgr.m_focusWnd = c.focus;
        EXPECT_EQ(mgr.RouteEscToChatInput(), c.routed) << c.what;
        EXPECT_EQ(owners.log, c.log) << c.what;
    }

    // Routed, Escape stops there: the most recent window stays open.
    mgr.m_focusWnd = line;
    // Gives Escape a window it could close, so that the last check below means something.
    mgr.RecordRecentWindowId(window_ids::kInventoryWnd);
    owners.log.clear();
    mgr.RouteKey(27, true);
    EXPECT_EQ(owners.log, Log{"700 message 0 1 from 701"});
    EXPECT_NE(mgr.FindWindowById(window_ids::kInventoryWnd), nullptr);

    // With the main chat window's duties (its input bar is no panel of its
    // own), only sub-chat windows take it.
    ChatWindowDuties duties;
    // A copy with just the chat owner replaced: the same focus that was routed above is now
    // refused.
    WindowMgrOwners withDuties = owners.All();
    withDuties.chat = &duties;
    InstallWindowMgrOwners(withDuties);
    mgr.m_focusWnd = line;
    EXPECT_FALSE(mgr.RouteEscToChatInput());
    // The focus was set by hand, so it is dropped by hand before the fixture destroys the control
    // it points at.
    mgr.m_focusWnd = nullptr;
}

} // namespace
