// The chat room windows: the room window's typed lines (a whisper to the
// selected member, a command, a line to the room), its log, menu, speakers
// and grip; the creation, change and password windows and the requests
// they post; the room's replay snapshot and what a restore takes of it.
// The buyer's side of a vending shop: what a drop on the purchase list
// takes, what it refuses, and the purchase the confirmation box sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "replay/tagged_record.h"
#include "data/tables/table_neighbours.h"
#include "session/session.h"
#include "shell/sound/sound_mgr.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_static_text.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/pointer.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/menu_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/vending/mirror_wnd.h"
#include "windows/items/vending/vendor_shop_wnds.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chatroom/chat_room_make_wnd.h"
#include "windows/social/chatroom/chat_room_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

namespace fs = std::filesystem;

// The services, keeping a copy of each room record posted with a request
// (the window's record lives only for the call).
struct RoomServices : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    // The call is forwarded first, then whatever the pointer arguments refer to is copied at once,
    // because the tests look at it after the window's own record has gone. Messages 43 and 44
    // carry a room record in a, while 11, 45, 46 and 47 carry a text.
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        ManagerWindowServices::SendModeMsg(message, a, b);
        // A null record is skipped, so a test that expects one sees an empty list rather than a
        // crash.
        if ((message == 43 || message == 44) && a) rooms.push_back(*reinterpret_cast<const CHATROOM_INFO*>(a));
        if (message == 42) commands.push_back(int(a));
        // Message 45 is the odd one: its a holds the room number and its text is in b. The other
        // three have the text in a. Reading a as a string for 45 would dereference a number such
        // as 12.
        if ((message == 11 || message == 45 || message == 46 || message == 47) && (message == 45 ? b : a))
            names.emplace_back(reinterpret_cast<const char*>(message == 45 ? b : a));
    }
    std::vector<CHATROOM_INFO> rooms;
    // The first argument of each message 42. The tests read 50 here as a line to the room and 52
    // as a request to save its log.
    std::vector<int> commands;
    std::vector<std::string> names;
};

// The waves played, with where and how far they carry.
struct FakeWaves final : IWavePlayer {
    struct Wave {
        std::string name;
        // Kept as one vector so that a test can compare the whole set at once; the order is that
        // of PlayWave's parameters.
        std::vector<float> place;  // x, y, z, farthest, nearest, volume
    };
    void PlayWave(const std::string& name, float x, float y, float z, float far, float near, float volume) override {
        played.push_back({name, {x, y, z, far, near, volume}});
    }
    std::vector<Wave> played;
};

class ChatRoomTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The members are already built when this body runs, so the manager, the services and the
    // fakes exist. The order here matters: input, window classes and owners are in place before
    // the chat window is opened, and the pointer is made last.
    ChatRoomTest() {
        m_previousFolder = fs::current_path();
        // Saving a chat log writes to a relative path, so the working folder is moved into the
        // temporary one. The saved files then land there and leave with it.
        fs::current_path(m_folder.Path());
        // The tests tell the player from the other members by this name. A member called Rowan is
        // the player's own row in the list.
        g_session.SetPlayerName("Rowan");
        g_session.InitChatCommandTables(0);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        RegisterNewChatWnd(mgr);
        RegisterChatRoomWnd(mgr);
        RegisterChatRoomMakeWnds(mgr);
        RegisterMenuWnd();
        InstallWindowMgrOwners({.chat = &duties});
        services.screenWidth = 800, services.screenHeight = 600;
        mgr.SetScreenSize(800, 600);
        // The ordinary chat window stays open beside the room, so a command meant for the room's
        // log could also have reached the wrong window.
        mgr.OpenWindowById(window_ids::kChatWnd);
        pointer.emplace(mgr);
    }
    // This undoes the constructor while the members are still alive. Windows go before their
    // classes are unregistered and before the owners and the input they may call are taken away.
    ~ChatRoomTest() override {
        pointer.reset();
        mgr.DestroyAllWindows();
        // The snap manager is a global, so windows it still knew of would carry over into the next
        // test.
        g_snapMgr.Clear();
        InstallWindowMgrOwners({});
        UnregisterMenuWnd();
        UnregisterChatRoomMakeWnds();
        UnregisterChatRoomWnd();
        UnregisterNewChatWnd();
        // The input was installed by hand and not through a ScopedInstall, so it must be removed
        // by hand before the member it points to is destroyed.
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        // Members are destroyed after this body, the temporary folder among them. Windows does not
        // remove a folder that is still the working folder, so the process has to leave it first.
        fs::current_path(m_previousFolder);
    }
    // The room as the packets open it: its settings, then its members.
    UIChatRoomWnd* OpenRoom(const std::vector<std::pair<const char*, int>>& members) {
        // The cast gives null both when no window opens and when it is of another class. Tests
        // therefore assert on the result before using it.
        auto* room = dynamic_cast<UIChatRoomWnd*>(mgr.OpenWindowById(window_ids::kChatRoomWnd));
        if (!room) return nullptr;
        CHATROOM_INFO info;
        info.title = "Lantern fair talk";
        info.type = CHATROOM_INFO::kPublic;
        info.currentMembers = int(members.size());
        info.memberLimit = 20;
        info.roomId = 7;
        room->SendMsg(nullptr, UIChatRoomWnd::kMsgSettings, reinterpret_cast<intptr_t>(&info));
        // The menu test calls this helper again on a room that may still be open. Clearing here
        // makes the list hold exactly the members passed in, not those of the previous case as
        // well.
        room->SendMsg(nullptr, UIChatRoomWnd::kMsgClearMembers);
        // Role 0 is the owner and the other values used here are plain members. The name travels
        // as a raw pointer, so it has to stay valid for the length of the call.
        for (const auto& [name, role] : members)
            room->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>(name), role);
        return room;
    }
    // Where a member's row of the list stands on the screen; for a name not
    // listed, the empty row below the last.
    static Pointer::Point RowOf(UIChatRoomWnd& room, const std::string& name) {
        // For an unlisted name the search ends at end(), so the index equals the number of items
        // and the point falls one row below the last. With a line height of 14, say, the second
        // row gives y = 1 * 14 + 7 = 21, the row's middle. Scrolling is not counted in, so the
        // wanted row must be within view.
        const UIMemberListBox& list = *room.MemberList();
        const auto at = std::find(list.m_items.begin(), list.m_items.end(), name);
        int x = 8, y = int(at - list.m_items.begin()) * list.m_lineHeight + list.m_lineHeight / 2;
        list.ClientToScreen(&x, &y);
        return {x, y};
    }
    // An empty name clicks the free row under the list, which is how the tests leave nobody
    // selected.
    void Select(UIChatRoomWnd& room, const std::string& name) {
        const Pointer::Point at = RowOf(room, name);
        pointer->ClickAt(at.x, at.y);
    }
    // A control of the window clicked where it stands, as a mouse does.
    void Press(const UIWindow& window, int id) {
        std::string why;
        // A click that does not reach the control fails the test with the reason, but lets it run
        // on.
        EXPECT_TRUE(pointer->ClickControl(window, id, &why)) << why;
    }
    // For controls the test already holds, such as a radio button.
    void Press(const UIWindow& control) {
        std::string why;
        EXPECT_TRUE(pointer->Click(control, &why)) << why;
    }
    // The text is put into the edit directly and Enter is sent with the edit as its sender, so
    // this exercises the room's handling of a line and not the keystrokes.
    void Type(UIChatRoomWnd& room, const char* line) {
        room.Input()->SetText(line);
        room.SendMsg(room.Input(), UIWindow::kMsgEnter);
    }
    // A right-click on the member's row (selecting it), and the entries of
    // the menu it opens.
    std::vector<std::string> MenuTexts(UIChatRoomWnd& room, const std::string& name) {
        const Pointer::Point at = RowOf(room, name);
        pointer->RightClickAt(at.x, at.y);
        std::vector<std::string> texts;
        for (const auto& item : room.MenuItems()) texts.push_back(item.first);
        // The entries are read from the room, while the menu is a separate window. This ties the
        // two together: a menu must be open exactly when there are entries to show.
        EXPECT_EQ(mgr.FindWindowById(window_ids::kMenuWnd) != nullptr, !texts.empty()) << name;
        return texts;
    }
    // The menu's entry clicked where it stands.
    void ChooseFromMenu(int index) {
        UIWindow* menu = mgr.FindWindowById(window_ids::kMenuWnd);
        // A fatal assertion leaves this helper alone; the calling test goes on and fails at its
        // own checks.
        ASSERT_NE(menu, nullptr);
        // The click lands 3 pixels into the entry's line: entry 0 is at 3 below the menu's top,
        // entry 1 at one line height plus 3.
        pointer->ClickAt(menu->m_x + menu->m_w / 2, menu->m_y + index * UIMenuWnd::kLineHeight + 3);
    }

    TempDir m_folder;
    fs::path m_previousFolder;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    // Members are built in the order written and destroyed in reverse. The manager must come
    // before the services and duties that take its address, and each fake before the ScopedInstall
    // that publishes it, so that it is withdrawn before it is destroyed.
    UIWindowMgr mgr;
    RoomServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    shell::ScopedInstall<IWindowMgrNeighbours> modesInstalled{&modes};
    ChatWindowDuties duties{&mgr};
    FakeWaves waves;
    shell::ScopedInstall<IWavePlayer> wavesInstalled{&waves};
    // Optional so that the constructor can make it after the input is installed and the destructor
    // can drop it before the windows go.
    std::optional<Pointer> pointer;
};

// --- The room window ---

TEST_F(ChatRoomTest, ATypedLineGoesToTheSelectedMemberAsAWhisperElseToTheRoom) {
    // Rowan is the player here and holds role 1, so Corwen Ashby is the owner and the one member
    // who can be whispered to.
    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 0}, {"Rowan", 1}});
    ASSERT_NE(room, nullptr);
    struct Case {
        const char* selected;
        const char* line;
        int whispers, roomLines;  // mode messages 11 and 42 with command 50
    };
    // One room serves all four cases. Another member selected gives a whisper; the player's own
    // row, or no row, gives a line to the room. A leading slash wins over the selection: with
    // Corwen Ashby selected, "/sit" is neither of the two.
    for (const Case& c : {Case{"Corwen Ashby", "the fair starts at dusk", 1, 0}, Case{"Rowan", "hello all", 0, 1},
                          Case{"", "hello all", 0, 1}, Case{"Corwen Ashby", "/sit", 0, 0}}) {
        // The records are shared by the cases, so they are emptied before each one or the counts
        // would add up.
        services.names.clear(), services.commands.clear(), services.modeMessages.clear();
        Select(*room, c.selected);
        Type(*room, c.line);
        EXPECT_EQ(std::count(services.modeMessages.begin(), services.modeMessages.end(), 11), c.whispers) << c.line;
        EXPECT_EQ(std::count(services.commands.begin(), services.commands.end(), 50), c.roomLines) << c.line;
        // The edit must be empty after any of these lines, whichever way it went.
        EXPECT_TRUE(room->Input()->GetText()[0] == '\0') << c.line;
        if (c.whispers) {
            EXPECT_EQ(services.names, std::vector<std::string>{c.selected});
            // A whisper is delivered in two parts: the name goes with message 11, the text is left
            // with the window manager for the receiver to fetch.
            EXPECT_STREQ(mgr.GetChatMsg(), c.line);
        }
        if (std::string(c.line)[0] == '/') {
            // The slash line must go out as exactly one command, and under another number than a
            // room line's 50.
            ASSERT_EQ(services.commands.size(), 1u);
            EXPECT_NE(services.commands[0], 50);
        }
    }
    // The close button leaves the room.
    services.modeMessages.clear();
    Press(*room, UIButton::kCloseButtonId);
    // The whole list is compared, so closing must post 48 once and nothing else.
    EXPECT_EQ(services.modeMessages, std::vector<int>{48});
}

TEST_F(ChatRoomTest, AMemberComingInChimesTheOwnerDoesNot) {
    UIChatRoomWnd* room = OpenRoom({});
    ASSERT_NE(room, nullptr);
    struct Case {
        const char* name;
        int role;
        size_t chimes;
    };
    // The chime depends on the role, not on who the member is: the player's own arrival with role
    // 1 chimes as well, and role 7 is treated like 1. Only the owner's role 0 stays silent.
    for (const Case& c : {Case{"Corwen Ashby", 0, 0}, Case{"Rowan", 1, 1}, Case{"Merrit Coll", 7, 1}}) {
        waves.played.clear();
        room->SendMsg(nullptr, UIChatRoomWnd::kMsgAddMember, reinterpret_cast<intptr_t>(c.name), c.role);
        ASSERT_EQ(waves.played.size(), c.chimes) << c.name;
        if (c.chimes) {
            EXPECT_EQ(waves.played[0].name, kButtonSoundName);
            // Position 0, 0, 0, then farthest 250, nearest 40 and full volume 1, in the order
            // FakeWaves stores them.
            EXPECT_EQ(waves.played[0].place, (std::vector<float>{0, 0, 0, 250, 40, 1}));
        }
    }
    // The silent owner is listed too; the missing chime does not mean a refused member.
    EXPECT_EQ(room->Members().size(), 3u);
}

TEST_F(ChatRoomTest, SlashSavechatSavesTheRoomsLogNotTheChatWindows) {
    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 0}, {"Rowan", 1}});
    ASSERT_NE(room, nullptr);
    // Gives the room's log something to save.
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgLine, reinterpret_cast<intptr_t>("Corwen Ashby : welcome"), 0);
    Type(*room, "/savechat");
    // Typing the command does not write a file by itself; it posts command 52. The test then plays
    // the game mode's part and sends the message back to the windows.
    ASSERT_EQ(services.commands, std::vector<int>{52});
    // The game mode answers command 52 with the room's log.
    mgr.DispatchUiMessage(ui_msg::kSaveChatRoomLog, 0, 0);
    // The file takes its name from the room's title set in OpenRoom. The chat window is open too,
    // so the second check shows that its log was not the one saved.
    EXPECT_TRUE(fs::exists("Chat/Lantern fair talk.txt"));
    EXPECT_FALSE(fs::exists("Chat/Chat_All.txt"));
}

TEST_F(ChatRoomTest, TheMenuOffersTheOwnerMoreThanAMember) {
    // The entries are compared as texts looked up by number, so the cases hold for whichever
    // message table is loaded.
    const std::string settings = MsgStr(126), save = MsgStr(312), kick = MsgStr(127), handOver = MsgStr(128),
                      noTrade = MsgStr(129), check = MsgStr(358);
    struct Case {
        int ownRole;
        const char* selected;
        std::vector<std::string> entries;
    };
    // On the empty row the owner may change the settings and save, a member may just save. On
    // another member's row the owner gets kick and hand over on top of a member's two entries, and
    // the settings. On the player's own row kick, hand over and the check fall away.
    for (const Case& c : {Case{0, "", {settings, save}}, Case{1, "", {save}},
                          Case{0, "Corwen Ashby", {kick, handOver, noTrade, check, settings}},
                          Case{1, "Corwen Ashby", {noTrade, check}}, Case{0, "Rowan", {noTrade, settings}}}) {
        // The other member gets the opposite role, 1 - 0 = 1 or 1 - 1 = 0, so the room has exactly
        // one owner in each case.
        UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 1 - c.ownRole}, {"Rowan", c.ownRole}});
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(MenuTexts(*room, c.selected), c.entries) << c.ownRole << " " << c.selected;
        // A menu left open would satisfy the next case's check that its own menu had opened.
        mgr.CloseWindowById(window_ids::kMenuWnd);
    }
    // Kicking and handing over name the member right-clicked.
    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 1}, {"Rowan", 0}});
    ASSERT_NE(room, nullptr);
    struct Choice {
        int entry, message;
    };
    // The entry numbers follow the owner's menu on another member checked above: 0 is kick, sent
    // as 47, and 1 is hand over, sent as 46.
    for (const Choice& c : {Choice{0, 47}, Choice{1, 46}}) {
        services.modeMessagesWith.clear(), services.names.clear();
        MenuTexts(*room, "Corwen Ashby");
        ChooseFromMenu(c.entry);
        // The record was emptied before the right-click, so a count of one also shows that opening
        // the menu posts nothing.
        ASSERT_EQ(services.modeMessagesWith.size(), 1u) << c.entry;
        EXPECT_EQ(services.modeMessagesWith[0].message, c.message);
        EXPECT_EQ(services.modeMessagesWith[0].b, 0);
        EXPECT_EQ(services.names, std::vector<std::string>{"Corwen Ashby"});
    }
    // The owner's settings entry opens the change window on the room.
    MenuTexts(*room, "");
    // On the empty row the owner's first entry is the settings.
    ChooseFromMenu(0);
    auto* change = dynamic_cast<UIChatRoomMakeWnd*>(mgr.FindWindowById(window_ids::kChatRoomSettingsWnd));
    ASSERT_NE(change, nullptr);
    // The change window must come up filled with the room's title, not blank as the creation
    // window does.
    EXPECT_STREQ(change->TitleEdit()->GetText(), "Lantern fair talk");
    mgr.CloseWindowById(window_ids::kChatRoomSettingsWnd);
    // Nobody in the room: no menu.
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgClearMembers);
    // With no members the click falls on the first row's place. The helper also checks that no
    // menu window is open, so the menus chosen from above must have closed.
    EXPECT_TRUE(MenuTexts(*room, "").empty());
}

TEST_F(ChatRoomTest, RoomLinesKnowTheirSpeaker) {
    // Two room notices with the name in round brackets at the front. The bytes after it are
    // written as escapes so that the strings do not depend on the encoding of the source.
    const std::string entered = "(Ann)\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
    const std::string left = "(Bea)\xB4\xD4\xC0\xCC \xC5\xF0\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
    struct Case {
        std::string line, speaker;
    };
    // The speaker comes from the bracket of a notice or from the part before " : ". It is empty
    // for the player's own line, for an empty name, for a line without a separator, and for a name
    // that is too long: 12 characters pass here, 30 do not.
    for (const Case& c : {Case{entered, "Ann"}, Case{left, "Bea"}, Case{"Corwen Ashby : hi", "Corwen Ashby"},
                          Case{"Rowan : hi", ""}, Case{" : nobody", ""}, Case{"no speaker here", ""},
                          Case{std::string(30, 'x') + " : too long a name", ""}})
        EXPECT_EQ(UIChatRoomWnd::SpeakerOf(c.line, "Rowan", false), c.speaker) << c.line;

    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 0}});
    ASSERT_NE(room, nullptr);
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgLine, reinterpret_cast<intptr_t>(entered.c_str()), 0x222222);
    ASSERT_EQ(room->History()->GetItemCount(), 1);
    // For a room line the raw text of the log's entry is the speaker found in it, not the words
    // shown.
    EXPECT_STREQ(room->History()->GetLineRaw(0), "Ann");
    // A long line is broken into pieces of at most a width's eighth in bytes.
    const std::string longLine = "Corwen Ashby : " + std::string(80, 'w');
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgLine, reinterpret_cast<intptr_t>(longLine.c_str()), 0x222222);
    // The line is 15 + 80 = 95 bytes long. Three pieces can hold it only if each may take at least
    // 32 bytes, since 3 x 31 is just 93. The 1 is the notice already in the log.
    EXPECT_EQ(room->History()->GetItemCount(), 1 + 3);
}

TEST_F(ChatRoomTest, TheGripSizesInStepsAndTheTitleShowsTheCount) {
    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 0}, {"Rowan", 1}});
    ASSERT_NE(room, nullptr);
    room->Move(0, 0);
    // The corner grip dragged as a mouse does, from where it stands to the
    // size asked for.
    const auto dragGripTo = [&](int w, int h) {
        const UIWindow* grip = nullptr;
        for (const UIWindow* child : room->m_children)
            if (dynamic_cast<const UIResizer*>(child)) grip = child;
        ASSERT_NE(grip, nullptr);
        const Pointer::Point at = Pointer::Centre(*grip);
        // The grip must be what the mouse hits at that point; with another control on top the drag
        // would go to that one and the sizes below would say nothing about the grip.
        ASSERT_EQ(pointer->Reached(at.x, at.y), grip);
        pointer->DragFromTo(at.x, at.y, at.x + w - room->m_w, at.y + h - room->m_h);
    };
    dragGripTo(400, 200);
    // Sizes move in steps of 32 and round down to what was asked: 376 is the last step within 400,
    // as 408 would pass it, and 184 the last within 200, as 216 would.
    EXPECT_EQ((std::vector<int>{room->m_w, room->m_h}), (std::vector<int>{376, 184}));
    EXPECT_EQ(room->Input()->m_y, 184 - 18);
    // The list keeps its share of 56 in 280 in whole pixels: 376 * 56 / 280 = 75. The log takes
    // the rest less a gap of 3, so 376 - 75 - 3 = 298. Both use the same rounded 75, which keeps
    // the two from overlapping.
    EXPECT_EQ(room->MemberList()->m_w, 376 * 56 / 280);
    EXPECT_EQ(room->History()->m_w, 376 - 376 * 56 / 280 - 3);
    dragGripTo(900, 50);
    // Far outside the range the size stops at the ends: 900 gives the widest, 504, and 50 gives
    // the lowest, 120.
    EXPECT_EQ((std::vector<int>{room->m_w, room->m_h}), (std::vector<int>{504, 120}));
    // Sizing leaves the room's settings as they were.
    EXPECT_EQ(room->Room().memberLimit, 20);
}

// --- Creating and changing rooms ---

class ChatRoomMakeTest : public ChatRoomTest {
protected:
    // Creation and change share one window class. The id it is opened under decides which request
    // its OK button posts: 43 for a new room, 44 for a change.
    UIChatRoomMakeWnd* OpenMake(int id = window_ids::kChatRoomMakeWnd) {
        return dynamic_cast<UIChatRoomMakeWnd*>(mgr.OpenWindowById(id));
    }
};

TEST_F(ChatRoomMakeTest, APrivateRoomNeedsAPasswordOfFourBytes) {
    struct Case {
        int radio;
        const char* password;
        int refusal;  // 0: the request goes
    };
    // Radio 1 is a private room. No password is refused with message 15, the three bytes of "wic"
    // with 16, and the four of "wick" go through. A public room, radio 0, needs none.
    for (const Case& c : {Case{1, "", 15}, Case{1, "wic", 16}, Case{1, "wick", 0}, Case{0, "", 0}}) {
        services.messageBoxes.clear(), services.rooms.clear();
        UIChatRoomMakeWnd* make = OpenMake();
        ASSERT_NE(make, nullptr);
        make->TitleEdit()->SetText("Fair planning");
        make->PasswordEdit()->SetText(c.password);
        Press(*make->Radio(c.radio));
        EXPECT_EQ(make->RadioIndex(), c.radio);
        Press(*make, UIChatRoomMakeWnd::kCmdOk);
        if (c.refusal) {
            EXPECT_EQ(services.messageBoxes, std::vector<std::string>{MsgStr(c.refusal)}) << c.password;
            EXPECT_TRUE(services.rooms.empty());
            // A refusal keeps the window so that the player can correct the entry. The test then
            // closes it by hand, so that the next case starts with a fresh one.
            EXPECT_NE(mgr.FindWindowById(window_ids::kChatRoomMakeWnd), nullptr);
            mgr.CloseWindowById(window_ids::kChatRoomMakeWnd);
        } else {
            ASSERT_EQ(services.rooms.size(), 1u) << c.password;
            EXPECT_EQ(services.rooms[0].password, c.password);
            // The radio's index and the record's type run in opposite directions: the public radio
            // 0 is sent as type 1, the private radio 1 as type 0.
            EXPECT_EQ(services.rooms[0].type, c.radio == 0 ? 1 : 0);
            EXPECT_EQ(mgr.FindWindowById(window_ids::kChatRoomMakeWnd), nullptr);
        }
        // Closing leaves the window to be deleted later. Purging does it now, so the next case
        // does not meet remains of this one.
        mgr.PurgeDeletedWindows();
        services.focus = nullptr;  // the closed window's edit is gone
    }
    // No title at all.
    UIChatRoomMakeWnd* make = OpenMake();
    services.messageBoxes.clear();
    Press(*make, UIChatRoomMakeWnd::kCmdOk);
    EXPECT_EQ(services.messageBoxes, std::vector<std::string>{MsgStr(13)});
}

TEST_F(ChatRoomMakeTest, TheDefaultRequestAndTheFieldLimits) {
    UIChatRoomMakeWnd* make = OpenMake();
    ASSERT_NE(make, nullptr);
    // The password keeps the request's 8 bytes, the title what the sign shows.
    make->PasswordEdit()->SetText("candlewick");
    // Ten bytes go in and the first eight stay, since the edit cuts the text and does not refuse
    // it.
    EXPECT_STREQ(make->PasswordEdit()->GetText(), "candlewi");
    make->TitleEdit()->SetText(std::string(70, 't').c_str());
    EXPECT_EQ(std::strlen(make->TitleEdit()->GetText()), 60u);
    // The password is emptied again and the radios are left alone, so what is posted next shows
    // the window's defaults.
    make->PasswordEdit()->SetText("");
    make->TitleEdit()->SetText("Lantern fair talk");
    Press(*make, UIChatRoomMakeWnd::kCmdOk);
    ASSERT_EQ(services.rooms.size(), 1u);
    const CHATROOM_INFO& room = services.rooms[0];
    // Limit 20, type 1 for public, room number -1 because the room does not exist yet, and no
    // members so far.
    EXPECT_EQ((std::vector<int>{room.memberLimit, room.type, room.roomId, room.currentMembers}),
              (std::vector<int>{20, 1, -1, 0}));
    EXPECT_EQ(room.title, "Lantern fair talk");
    EXPECT_EQ(services.modeMessagesWith.back().message, 43);

    EXPECT_EQ(UIChatRoomMakeWnd::DropDownHeight(6), 48);
    EXPECT_EQ(UIChatRoomMakeWnd::DropDownHeight(1), 16);
}

TEST_F(ChatRoomMakeTest, TheChangeWindowShowsTheRoomAndPostsAChange) {
    auto* change = OpenMake(window_ids::kChatRoomSettingsWnd);
    ASSERT_NE(change, nullptr);
    CHATROOM_INFO room;
    room.title = "Fair planning";
    room.password = "wick";
    room.type = CHATROOM_INFO::kPrivate;
    room.memberLimit = 5;
    // The record is a local of the test and is handed over by address, as the room's settings are
    // in OpenRoom.
    change->SendMsg(nullptr, UIChatRoomMakeWnd::kMsgSettings, reinterpret_cast<intptr_t>(&room));
    EXPECT_EQ(change->LimitText()->GetText(), "5 " + std::string(MsgStr(131)));
    // A private room selects radio 1. The next check looks at the button itself, since the index
    // and the button's shown state are held apart.
    EXPECT_EQ(change->RadioIndex(), 1);
    EXPECT_EQ(change->Radio(1)->m_state, 1);
    EXPECT_STREQ(change->TitleEdit()->GetText(), "Fair planning");
    // Nothing was edited, so the request must carry the values the window was given, the limit of
    // 5 and the password included, and not its defaults.
    Press(*change, UIChatRoomMakeWnd::kCmdOk);
    ASSERT_EQ(services.rooms.size(), 1u);
    EXPECT_EQ(services.modeMessagesWith.back().message, 44);
    EXPECT_EQ(services.rooms[0].memberLimit, 5);
    EXPECT_EQ(services.rooms[0].password, "wick");
}

TEST_F(ChatRoomMakeTest, ThePasswordBoxJoinsTheRoomItWasGiven) {
    UIWindow* box = mgr.OpenWindowById(window_ids::kPasswordWnd);
    auto* password = dynamic_cast<UIPasswordWnd*>(box);
    ASSERT_NE(password, nullptr);
    // The box has to be told the room number first; its OK button sends that number along with the
    // password.
    password->SendMsg(nullptr, UIPasswordWnd::kMsgRoomId, 12);
    password->PasswordEdit()->SetText("wick");
    Press(*password, UIPasswordWnd::kCmdOk);
    ASSERT_FALSE(services.modeMessagesWith.empty());
    EXPECT_EQ(services.modeMessagesWith.back().message, 45);
    // Message 45 carries the number in a and the password in b. The password is checked through
    // the copy in names, because its pointer need not outlive the call.
    EXPECT_EQ(services.modeMessagesWith.back().a, 12);
    EXPECT_EQ(services.names.back(), "wick");
    EXPECT_EQ(mgr.FindWindowById(window_ids::kPasswordWnd), nullptr);
}

// --- Replay ---

TEST_F(ChatRoomTest, TheSnapshotHoldsNoPasswordAndABrokenRestoreChangesNothing) {
    UIChatRoomWnd* room = OpenRoom({{"Corwen Ashby", 0}, {"Rowan", 1}});
    ASSERT_NE(room, nullptr);
    CHATROOM_INFO secret = room->Room();
    // The room is given a password first, otherwise finding none in the snapshot would prove
    // nothing.
    secret.password = "wick";
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgSettings, reinterpret_cast<intptr_t>(&secret));
    const std::vector<uint8_t> snapshot = room->GetSnapshotData();
    const std::string bytes(snapshot.begin(), snapshot.end());
    // The raw bytes are searched, so the password is found in whichever record it might have
    // slipped into.
    EXPECT_EQ(bytes.find("wick"), std::string::npos);
    std::vector<uint16_t> tags;
    // 99 is a value the record should not have. If no password record is met it stays, and the
    // check for 0 fails instead of passing by chance.
    uint32_t passwordLength = 99;
    ReadTaggedRecordList(snapshot, UIChatRoomWnd::kSnapBegin, [&](const TaggedRecord& record) {
        tags.push_back(record.header.tag);
        if (record.header.tag == UIChatRoomWnd::kSnapPassword) passwordLength = record.header.length;
    });
    EXPECT_EQ(passwordLength, 0u);
    // The exact tags in their order, so adding, dropping or moving a record in the snapshot shows
    // up here.
    EXPECT_EQ(tags, (std::vector<uint16_t>{20502, 20503, 20504, 20505, 20506, 20507, 20508, 20510, 20511}));

    // A whole snapshot of another room is taken.
    std::vector<uint8_t> other;
    // Built by hand, a begin and an end record around three settings. Records left out, such as
    // the type, do not stop the restore.
    AppendTaggedRecord(other, UIChatRoomWnd::kSnapBegin, nullptr, 0);
    // Lengths are the text's bytes without a closing zero: 9 for this title and 11 for the owner's
    // name below.
    AppendTaggedRecord(other, UIChatRoomWnd::kSnapTitle, "Mill talk", 9);
    const int32_t limit = 3;
    AppendTaggedRecord(other, UIChatRoomWnd::kSnapLimit, &limit, 4);
    AppendTaggedRecord(other, UIChatRoomWnd::kSnapOwner, "Merrit Coll", 11);
    AppendTaggedRecord(other, UIChatRoomWnd::kSnapEnd, nullptr, 0);
    // The address goes in the first argument and the size in the second, since a raw pointer alone
    // would not tell the reader where to stop.
    room->SendMsg(nullptr, UIChatRoomWnd::kMsgRestore, reinterpret_cast<intptr_t>(other.data()), intptr_t(other.size()));
    EXPECT_EQ(room->Room().title, "Mill talk");
    EXPECT_EQ(room->Room().memberLimit, 3);
    // The restore replaces the list: the two earlier members are gone and the owner from the
    // record is the one left.
    EXPECT_EQ(room->Members().size(), 1u);

    // Cut short, or with records of the wrong width or too long a text:
    // nothing of it is taken.
    std::vector<uint8_t> cut = snapshot;
    // An empty record takes 6 bytes, so taking off 8 leaves no whole closing record. The cut
    // snapshot carries the title "Lantern fair talk", so a restore that took records before
    // noticing would change the title checked below.
    cut.resize(cut.size() - 8);
    std::vector<uint8_t> wide;
    AppendTaggedRecord(wide, UIChatRoomWnd::kSnapBegin, nullptr, 0);
    const int64_t eight = 9;
    // The limit is a 4-byte value and comes here with 8. The number stored is 9, different from
    // the room's 3, so a reader that took its first half would be noticed.
    AppendTaggedRecord(wide, UIChatRoomWnd::kSnapLimit, &eight, 8);
    const std::string huge(300, 'h');
    // 300 bytes is longer than a title may be in a restore, although the record itself is well
    // formed.
    AppendTaggedRecord(wide, UIChatRoomWnd::kSnapTitle, huge.data(), uint32_t(huge.size()));
    AppendTaggedRecord(wide, UIChatRoomWnd::kSnapEnd, nullptr, 0);
    std::vector<uint8_t> overrun = other;
    // The begin record is 6 bytes, a 2-byte tag and a 4-byte length with nothing after it. Byte 6
    // + 2 is therefore the low byte of the title's length, which changes from 9 to 255, far more
    // than the rest of the data holds.
    overrun[6 + 2] = 0xFF;  // the title's length runs past the end
    for (const std::vector<uint8_t>* broken : {&cut, &wide, &overrun}) {
        room->SendMsg(nullptr, UIChatRoomWnd::kMsgRestore, reinterpret_cast<intptr_t>(broken->data()),
                      intptr_t(broken->size()));
        // The same three checks after each broken stream: title, limit and members must still be
        // those of the last good restore.
        EXPECT_EQ(room->Room().title, "Mill talk");
        EXPECT_EQ(room->Room().memberLimit, 3);
        EXPECT_EQ(room->Members().size(), 1u);
    }
}

// --- The buyer's windows of a vending shop ---

ITEM_INFO Offered(int32_t index, int32_t count, int32_t price, int type = 3) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(7501);
    item.m_num = count;
    item.m_type = type;
    item.m_price = item.m_price2 = price;
    item.m_isIdentified = 1;
    return item;
}

// Stands in for the drag in progress and for the boxes and chat lines the shop windows ask for. A
// test starts a drag here, the window reads it back through ReadDrag, and what the window says is
// kept for comparison.
struct FakeDrags final : IShopWndNeighbours {
    // The drag record passed in is ignored, which is why the tests can drop with a null one.
    // Without a drag the output is left untouched and the result is false.
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (dragging) *out = drag;
        return dragging;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int kind, const ITEM_INFO& item, int32_t amount) override {
        dragging = true;
        drag = {kind, item, amount};
    }
    // Nothing is shown; the request is just noted. The test's helper sees the list grow and
    // answers with the accept message, as the amount box would.
    void AskAmount(int mode) override { amountModes.push_back(mode); }
    void ChatLine(const std::string& text, uint32_t) override { lines.push_back(text); }
    // Boxes and chat lines go into one list, so the tests check what was said without regard to
    // how it was shown.
    void OkBox(const std::string& text) override { lines.push_back(text); }
    bool ConfirmBox(const std::string&) override { return true; }
    bool WholeStack() override { return false; }
    void SetWholeStack(bool) override {}
    int ServiceType() override { return 0; }
    int AccountKind() override { return 0; }

    bool dragging = false;
    ShopDrag drag;
    std::vector<int> amountModes;
    std::vector<std::string> lines;
};

class VendorShopTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    VendorShopTest() {
        RegisterVendorShopWnds();
        services.screenWidth = 800, services.screenHeight = 600;
        mgr.SetScreenSize(800, 600);
        // The lists live in the global session and not in the windows, so each test has to begin
        // with them empty.
        g_session.ClearVendorLists();
        g_session.m_money = 1000;
    }
    ~VendorShopTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterVendorShopWnds();
    }
    UIMerchantItemPurchaseWnd* OpenShop(const std::vector<ITEM_INFO>& goods) {
        // The goods go into the session before the windows are opened, since that is where the
        // shop's list comes from.
        for (const ITEM_INFO& item : goods) g_session.AddVendorItem(item);
        mgr.OpenWindowById(window_ids::kVendorShopWnd);
        auto* purchase = dynamic_cast<UIMerchantItemPurchaseWnd*>(mgr.OpenWindowById(window_ids::kVendorPurchaseWnd));
        // 300 and 41 are arbitrary values the window has to keep: they come back in message 83
        // when the purchase is sent.
        if (purchase) purchase->SendMsg(nullptr, vendor_shop::kMsgOwner, 300, 41);
        return purchase;
    }
    // A drag from the shop list dropped on the purchase window, after the
    // amount box when it asks.
    void Drop(UIMerchantItemPurchaseWnd& purchase, const ITEM_INFO& item, int32_t count) {
        drags.StartItemDrag(vendor_shop::kFromShopList, item, count);
        // Whether the window asks for an amount depends on the item, so the helper compares the
        // number of requests before and after the drop. It accepts only when one was added.
        const size_t asked = drags.amountModes.size();
        DropOn(purchase);
        if (drags.amountModes.size() > asked) purchase.SendMsg(nullptr, vendor_shop::kMsgAccept);
        // Ends the drag, so that a later drop without a new one finds nothing to take.
        drags.dragging = false;
    }
    int32_t InList(int32_t index) { return g_session.GetVendorPurchaseAmount(index); }
    // The dragged item let go over the window's middle, where the manager's
    // hit testing finds it.
    void DropOn(const UIWindow& window) {
        const Pointer::Point at = Pointer::Centre(window);
        // The window itself must be the topmost one at its middle. If another window covered it,
        // the drop would land there and the test would blame the wrong one.
        ASSERT_EQ(pointer.Reached(at.x, at.y) ? pointer.Reached(at.x, at.y)->GetTopWindow() : nullptr, &window);
        mgr.DropAt(at.x, at.y, nullptr);
    }
    // A control of the window clicked where it stands, as a mouse does.
    void Press(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    RoomServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeDrags drags;
    shell::ScopedInstall<IShopWndNeighbours> dragsInstalled{&drags};
    Pointer pointer{mgr};
};

TEST(VendorShopRules, ADropIsCutToTheStockAndRefusedPastTheMoney) {
    windows_test::BuiltInMessages messages;
    struct Case {
        vendor_shop::Drop drop;
        int32_t added;
        size_t lines;
    };
    // Stock first: 3 taken of 5 with 4 wanted leaves 2, and a line says so. A request is also
    // capped at 30000 pieces. Then money: 600 spent plus 500 is 1100, over 1000, so nothing is
    // added. A total of 3,000,000,000 exceeds the 2,147,483,647 of a signed 32-bit number and is
    // refused even with 4,000,000,000 in the purse. A negative count adds nothing and says
    // nothing.
    const Case cases[] = {
        {{.already = 0, .stock = 5, .wanted = 3, .unitPrice = 10, .money = 1000}, 3, 0},
        {{.already = 3, .stock = 5, .wanted = 4, .unitPrice = 10, .money = 1000}, 2, 1},     // cut to the stock
        {{.already = 5, .stock = 5, .wanted = 1, .unitPrice = 10, .money = 1000}, 0, 1},     // nothing left
        {{.already = 0, .stock = 1, .wanted = 1, .unitPrice = 500, .totalSoFar = 600, .money = 1000}, 0, 1},
        {{.already = 0, .stock = 40000, .wanted = 35000, .unitPrice = 1, .money = 100000}, 30000, 1},
        // 1,500,000,000 x 2: past what the request holds, whatever the purse.
        {{.already = 0, .stock = 2, .wanted = 2, .unitPrice = 1500000000, .money = 4000000000}, 0, 1},
        {{.already = 0, .stock = 2, .wanted = -3, .unitPrice = 10, .money = 1000}, 0, 0},
    };
    for (const Case& c : cases) {
        const vendor_shop::DropResult result = vendor_shop::AcceptDrop(c.drop);
        EXPECT_EQ(result.added, c.added) << c.drop.already << "+" << c.drop.wanted;
        EXPECT_EQ(result.lines.size(), c.lines) << c.drop.already << "+" << c.drop.wanted;
    }
    // Picks the case with 600 already spent, counting from 0. A case inserted above it would shift
    // this index.
    EXPECT_EQ(vendor_shop::AcceptDrop(cases[3].drop).lines, std::vector<std::string>{MsgStr(55)});
}

TEST_F(VendorShopTest, FivePiecesOfferedTakeThreeThenTwoOfFour) {
    UIMerchantItemPurchaseWnd* purchase = OpenShop({Offered(1, 5, 30)});
    ASSERT_NE(purchase, nullptr);
    Drop(*purchase, Offered(1, 5, 30), 3);
    Drop(*purchase, Offered(1, 5, 30), 4);
    // The second drop asks for 4 with 3 already taken, so 5 - 3 = 2 are added and the list ends at
    // the full stock.
    EXPECT_EQ(InList(1), 5);
    EXPECT_EQ(drags.amountModes, (std::vector<int>{12, 12}));
    ASSERT_EQ(drags.lines.size(), 1u);
    // The first drop says nothing; the line comes from the cut one and names the stock, 5.
    EXPECT_EQ(drags.lines[0], text::CheckedFormat(MsgStr(1706), {5}));
    // 5 x 30 = 150, and both drops share one row, because the same item adds to its count rather
    // than getting a second entry.
    EXPECT_EQ(vendor_shop::PurchaseTotal(), 150);
    EXPECT_EQ(purchase->m_itemList.size(), 1u);
}

// The shop's rows and the purchase list's rows are priced in Coin, as the
// total under them is.
TEST_F(VendorShopTest, TheRowsArePricedInCoin) {
    constexpr int kReread = 23;  // the shop's list read again, as the vending packets ask
    windows_test::ItemNameTexts names;  // the rows' item names
    shell::ScopedInstall<IDataText> namesInstalled{&names};
    UIMerchantItemPurchaseWnd* purchase = OpenShop({Offered(1, 5, 300)});
    ASSERT_NE(purchase, nullptr);
    // Two pieces make a total of 600, so a text with 300 in it can only be the price of one.
    Drop(*purchase, Offered(1, 5, 300), 2);
    for (const int id : {window_ids::kVendorShopWnd, window_ids::kVendorPurchaseWnd}) {
        SCOPED_TRACE(id);
        UIWindow* window = mgr.FindWindowById(id);
        ASSERT_NE(window, nullptr);
        if (id == window_ids::kVendorShopWnd) window->SendMsg(nullptr, kReread);
        // The runs of earlier drawing are thrown away, so what is found below was drawn by this
        // window in this one call.
        fonts.runs.clear();
        window->OnDraw();
        std::vector<std::u16string> prices;
        for (const TextRun& run : fonts.runs)
            if (run.text.find(u" 300 ") != std::u16string::npos) prices.push_back(run.text);
        // Exactly one such text per window: a price drawn twice, or with another unit after it,
        // fails the comparison.
        EXPECT_EQ(prices, std::vector<std::u16string>{u" 300 Coin"});
    }
}

TEST_F(VendorShopTest, OnePieceItemsAreChosenOnceEach) {
    // Type 4 goods with one piece each. They are alike but for their index, and the index is what
    // keeps them apart in the list.
    UIMerchantItemPurchaseWnd* purchase = OpenShop({Offered(1, 1, 100, 4), Offered(2, 1, 100, 4)});
    ASSERT_NE(purchase, nullptr);
    Drop(*purchase, Offered(1, 1, 100, 4), 1);
    Drop(*purchase, Offered(2, 1, 100, 4), 1);
    EXPECT_EQ(InList(1) + InList(2), 2);
    EXPECT_TRUE(drags.lines.empty());
    services.modeMessages.clear();
    // The same piece a second time is refused with message 119 and the drag is ended, while the
    // first choice stays in the list.
    Drop(*purchase, Offered(1, 1, 100, 4), 1);
    EXPECT_EQ(InList(1), 1);
    EXPECT_EQ(drags.lines, std::vector<std::string>{MsgStr(119)});
    EXPECT_EQ(services.modeMessages, std::vector<int>{18});  // the drag ends
    // For this type no amount was asked for in any of the three drops.
    EXPECT_TRUE(drags.amountModes.empty());
}

TEST_F(VendorShopTest, TheSecondChoiceBeyondTheMoneyIsRefusedAndTheFirstKept) {
    UIMerchantItemPurchaseWnd* purchase = OpenShop({Offered(1, 1, 600), Offered(2, 1, 500)});
    ASSERT_NE(purchase, nullptr);
    Drop(*purchase, Offered(1, 1, 600), 1);
    // 600 + 500 = 1100 against the 1000 the fixture gives. The second item is refused as a whole
    // and the first is not given up for it.
    Drop(*purchase, Offered(2, 1, 500), 1);
    EXPECT_EQ(InList(1), 1);
    EXPECT_EQ(InList(2), 0);
    EXPECT_EQ(drags.lines, std::vector<std::string>{MsgStr(55)});
}

TEST_F(VendorShopTest, BuyAsksFirstAndTheBoxSendsThePurchase) {
    UIMerchantItemPurchaseWnd* purchase = OpenShop({Offered(1, 4, 30)});
    ASSERT_NE(purchase, nullptr);
    Drop(*purchase, Offered(1, 4, 30), 2);
    services.modeMessagesWith.clear();
    Press(*purchase, vendor_shop::kBuy);
    // Buy closes both shop windows and opens the confirmation box. Purging first makes sure that
    // the lookups below do not meet windows waiting to be deleted.
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.FindWindowById(window_ids::kVendorShopWnd), nullptr);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kVendorPurchaseWnd), nullptr);
    auto* box = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(mgr.FindWindowById(window_ids::kVendorPurchaseMsgWnd));
    ASSERT_NE(box, nullptr);
    // 2 x 30 = 60, worked out from the purchase list.
    EXPECT_EQ(box->m_totalText->GetText(), "60 " + std::string(MsgStr(2328)));
    EXPECT_EQ(InList(1), 2);  // kept for the box
    Press(*box, vendor_shop::kBuy);
    using ModeMsg = FakeWindowServices::ModeMsg;
    // The record covers both presses, so the order is fixed: 40 first, then 83 with the 300 and 41
    // given by OpenShop. After that the lists are empty.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{40, 0, 0}, {83, 300, 41}}));
    EXPECT_EQ(InList(1), 0);
    EXPECT_EQ(g_session.GetVendorItemCount(), 0);

    // Cancel sends nothing and empties both lists.
    purchase = OpenShop({Offered(1, 4, 30)});
    Drop(*purchase, Offered(1, 4, 30), 1);
    services.modeMessagesWith.clear();
    Press(*purchase, vendor_shop::kCancel);
    // Closing posts the same 40 as before, but no 83 follows it.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{40, 0, 0}}));
    EXPECT_EQ(g_session.GetVendorItemCount(), 0);
    EXPECT_EQ(InList(1), 0);
}

TEST(VendorShopRules, ASaleIsCutToWhatTheStoreWantsAndRefusedPastTheMoneyHeld) {
    windows_test::BuiltInMessages messages;
    struct Case {
        vendor_shop::Drop drop;
        int32_t added;
        std::vector<std::string> lines;
    };
    // A sale brings money in, so 4 x 2000 passes with 1000 held. With 4 of 6 already listed just 2
    // more fit, and the line names the 6. The 30000 cap holds here too. 2,147,483,000 + 2 x 1000
    // would pass 2,147,483,647, so that sale is refused outright and not shortened.
    const Case cases[] = {
        {{.stock = 6, .wanted = 4, .unitPrice = 2000, .money = 1000, .selling = true}, 4, {}},
        {{.already = 4, .stock = 6, .wanted = 4, .unitPrice = 2000, .selling = true}, 2,
         {text::CheckedFormat(MsgStr(1739), {6})}},
        {{.stock = 40000, .wanted = 35000, .unitPrice = 1, .selling = true}, 30000,
         {text::CheckedFormat(MsgStr(1705), {30000})}},
        // The money after the sale would leave 32 bits: refused, not wrapped.
        {{.stock = 2, .wanted = 2, .unitPrice = 1000, .totalSoFar = 0, .money = 2147483000, .selling = true}, 0,
         {MsgStr(694)}},
        {{.stock = 3, .wanted = 3, .unitPrice = 1000000000, .selling = true}, 0, {MsgStr(694)}},
        // Spending money is no limit on a sale.
        {{.stock = 3, .wanted = 3, .unitPrice = 500, .totalSoFar = 900, .money = 0, .selling = true}, 3, {}},
    };
    for (const Case& c : cases) {
        const vendor_shop::DropResult result = vendor_shop::AcceptDrop(c.drop);
        EXPECT_EQ(result.added, c.added) << c.drop.already << "+" << c.drop.wanted;
        EXPECT_EQ(result.lines, c.lines) << c.drop.already << "+" << c.drop.wanted;
    }
}

// A visit to a buying store: what it wants (177), the sell list (178) and
// the wanted inventory items (179).
class BuyingStoreTest : public VendorShopTest {
protected:
    // The base constructor has already registered the shop windows and cleared the vendor lists.
    // The money is put to 0 because selling must work without any.
    BuyingStoreTest() {
        RegisterMirrorWnds();
        g_session.m_inventoryList.clear();
        g_session.m_money = 0;
    }
    ~BuyingStoreTest() override {
        // The base destructor runs after this one. The windows have to go here already, before the
        // mirror's class is unregistered.
        mgr.DestroyAllWindows();
        UnregisterMirrorWnds();
    }
    static ITEM_INFO Held(int32_t index, int itemId, int32_t count) {
        ITEM_INFO item;
        item.m_itemIndex = index;
        item.SetItemId(itemId);
        item.m_num = count;
        item.m_type = 3;
        item.m_isIdentified = 1;
        return item;
    }
    // The store wants `wanted` of item 7501 at `price` each, up to `limit`
    // Coin; the player holds `held` of it and 2 of an item it does not want.
    void Visit(int32_t wanted, int32_t price, intptr_t limit, int32_t held) {
        g_session.m_inventoryList.push_back(Held(5, 7501, held));
        g_session.m_inventoryList.push_back(Held(6, 7502, 2));
        g_session.AddVendorItem(Offered(1, wanted, price));
        shop = dynamic_cast<UIMerchantItemShopWnd*>(mgr.OpenWindowById(window_ids::kBuyingShopWnd));
        sell = dynamic_cast<UIMerchantItemPurchaseWnd*>(mgr.OpenWindowById(window_ids::kBuyingPurchaseWnd));
        mirror = dynamic_cast<UIMerchantMirrorItemWnd*>(mgr.OpenWindowById(window_ids::kBuyingMirrorSellWnd));
        ASSERT_TRUE(shop && sell && mirror);
        shop->SendMsg(nullptr, UIItemBaseWnd::kMsgRefill);
        shop->SendMsg(nullptr, vendor_shop::kMsgOwner, 300);
        shop->SendMsg(nullptr, vendor_shop::kMsgLimit, limit);
        sell->SendMsg(nullptr, UIItemBaseWnd::kMsgRefill);
        // The sell list gets 77 beside the 300; both must come back in message 270 when the sale
        // is sent.
        sell->SendMsg(nullptr, vendor_shop::kMsgOwner, 300, 77);
        mirror->SendMsg(nullptr, UIItemBaseWnd::kMsgRefill);
    }
    // From the mirror onto the sell list, through the amount box when asked.
    void SellFromMirror(int32_t count) {
        // The item is taken from the mirror's candidates and not from the inventory, so the drag
        // carries the count still on offer and the store's price.
        ITEM_INFO item = g_session.FindBuyingStoreCandidate(5);
        drags.StartItemDrag(vendor_shop::kFromWantedMirror, item, count);
        const size_t asked = drags.amountModes.size();
        DropOn(*sell);
        if (drags.amountModes.size() > asked) sell->SendMsg(nullptr, vendor_shop::kMsgAccept);
        drags.dragging = false;
    }
    // What the mirror still offers of the wanted item. It is 0 once everything has been moved to
    // the sell list.
    int32_t InMirror() { return g_session.FindBuyingStoreCandidate(5).m_num; }

    UIMerchantItemShopWnd* shop = nullptr;
    UIMerchantItemPurchaseWnd* sell = nullptr;
    UIMerchantMirrorItemWnd* mirror = nullptr;
};

TEST_F(BuyingStoreTest, TheMirrorOffersOnlyWantedItemsAtTheStoresPrice) {
    Visit(6, 2000, 10000, 8);
    // Item 7502 is held but not wanted, so one row is left. It shows the 8 pieces held, not the 6
    // the store wants; that limit comes in when the item is dropped.
    ASSERT_EQ(mirror->m_itemList.size(), 1u);
    EXPECT_EQ(mirror->m_itemList.front().m_itemIndex, 5);
    EXPECT_EQ(mirror->m_itemList.front().m_num, 8);
    EXPECT_EQ(mirror->m_itemList.front().m_price2, 2000);
    EXPECT_EQ(mirror->m_mirrorKind, 2);
    EXPECT_EQ(shop->m_limit, 10000);
    ASSERT_NE(shop->m_limitText, nullptr);
    EXPECT_EQ(shop->m_limitText->GetText(), text::CheckedFormat(MsgStr(1735), {std::string("10,000")}));
    EXPECT_EQ(shop->m_itemList.size(), 1u);
    EXPECT_EQ(shop->m_w, 344);  // the reset record's 350, in steps of 32
    // The bottom grip (kind 3) sizes it, wider than a vending shop's.
    shop->SendMsg(nullptr, UIItemBaseWnd::kMsgResize, 3, 500, 150);
    // 500 was asked for and one more step, 440, would still have fitted, so 408 is the widest this
    // window goes.
    EXPECT_EQ(shop->m_w, 408);
    EXPECT_EQ(shop->m_h, 120);
}

TEST_F(BuyingStoreTest, ASaleOverTheLimitIsRefusedThenTheRightOneIsSent) {
    Visit(6, 2000, 10000, 8);
    SellFromMirror(6);
    // The sell list asks for its amount with mode 17, where the vending purchase list uses 12.
    EXPECT_EQ(drags.amountModes, std::vector<int>{17});
    EXPECT_EQ(InList(5), 6);
    // Pieces move between the lists: 8 held less 6 on the sell list leaves 2 in the mirror.
    EXPECT_EQ(InMirror(), 2);
    EXPECT_TRUE(drags.lines.empty());
    EXPECT_EQ(sell->m_itemList.size(), 1u);
    // 12,000 is already over the store's 10,000, yet the drop went through without a word. The
    // limit is not tested until the button is pressed.
    EXPECT_EQ(vendor_shop::PurchaseTotal(), 12000);

    // 2,000 x 6 against a limit of 10,000: a box, nothing sent, all stays.
    services.modeMessagesWith.clear();
    Press(*sell, vendor_shop::kBuy);
    EXPECT_EQ(drags.lines, std::vector<std::string>{MsgStr(1740)});
    EXPECT_TRUE(services.modeMessagesWith.empty());
    mgr.PurgeDeletedWindows();
    EXPECT_NE(mgr.FindWindowById(window_ids::kBuyingPurchaseWnd), nullptr);

    // One piece back to the mirror: 5 x 2,000 fits, and the sale goes at once.
    drags.StartItemDrag(mirror_wnd::kFromSellList, g_session.FindVendorPurchaseItemByIndex(5), 1);
    // No accept message follows here, as a piece dragged back to the mirror goes over at once. The
    // two counts still add up to 8.
    DropOn(*mirror);
    drags.dragging = false;
    EXPECT_EQ(InList(5), 5);
    EXPECT_EQ(InMirror(), 3);
    services.modeMessagesWith.clear();
    Press(*sell, vendor_shop::kBuy);
    using ModeMsg = FakeWindowServices::ModeMsg;
    // The sale is sent without a confirmation box, with 270 before the closing 40. A purchase from
    // a vending shop has them the other way round, 40 before 83.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{270, 300, 77}, {40, 0, 0}}));
    mgr.PurgeDeletedWindows();
    for (int id : {window_ids::kBuyingShopWnd, window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd})
        EXPECT_EQ(mgr.FindWindowById(id), nullptr) << id;
}

TEST_F(BuyingStoreTest, CountsAreCutToWhatTheStoreWantsAndWhatIsHeld) {
    Visit(6, 100, 100000, 8);
    // Eight are held and asked for, but the store wants 6. The count is cut, a line names the 6,
    // and the remaining 2 stay in the mirror.
    SellFromMirror(8);  // the store wants 6
    EXPECT_EQ(InList(5), 6);
    EXPECT_EQ(drags.lines, std::vector<std::string>{text::CheckedFormat(MsgStr(1739), {6})});
    EXPECT_EQ(InMirror(), 2);

    // A count past what the mirror still holds sells no more than that.
    g_session.ClearVendorPurchaseList();
    // Building the candidates again after the sell list is emptied brings the mirror back to the
    // full 8.
    g_session.BuildSellToBuyerCandidates();
    drags.lines.clear();
    ITEM_INFO item = g_session.FindBuyingStoreCandidate(5);
    item.m_num = 3;
    // The count in the item passed is the number taken away, so 8 - 3 = 5.
    g_session.RemoveCandidateItem(item, 2);  // 5 left
    g_session.m_vendorItemList.clear();
    // The store's wish is raised to 20 so that it no longer limits the sale; what is left in the
    // mirror now does.
    g_session.AddVendorItem(Offered(1, 20, 100));
    SellFromMirror(9);
    EXPECT_EQ(InList(5), 5);
    EXPECT_EQ(InMirror(), 0);
    // Unlike the cut to the store's wish, the cut from 9 to the 5 in the mirror is made without a
    // line.
    EXPECT_TRUE(drags.lines.empty());

    // A drag from elsewhere only ends.
    services.modeMessages.clear();
    // The kind of the drag decides: the sell list takes pieces from the mirror, so one marked as
    // coming from a shop list changes no count and is answered by 18, the message that ends a
    // drag.
    drags.StartItemDrag(vendor_shop::kFromShopList, item, 1);
    DropOn(*sell);
    drags.dragging = false;
    EXPECT_EQ(InList(5), 5);
    EXPECT_EQ(services.modeMessages, std::vector<int>{18});
}

TEST_F(BuyingStoreTest, CancelClosesTheVisitAndSendsNoSale) {
    Visit(6, 2000, 10000, 8);
    SellFromMirror(2);
    services.modeMessagesWith.clear();
    Press(*sell, vendor_shop::kCancel);
    using ModeMsg = FakeWindowServices::ModeMsg;
    // Only the closing 40 goes out. A 270 here would mean that cancelling had sold the two pieces.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{40, 0, 0}}));
    mgr.PurgeDeletedWindows();
    for (int id : {window_ids::kBuyingShopWnd, window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd})
        EXPECT_EQ(mgr.FindWindowById(id), nullptr) << id;
    // Both session lists are emptied too, so the next shop opened does not begin with this store's
    // wishes or the pieces chosen for it.
    EXPECT_EQ(g_session.GetVendorItemCount(), 0);
    EXPECT_EQ(InList(5), 0);
}

} // namespace
