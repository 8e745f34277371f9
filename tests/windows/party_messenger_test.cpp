// The party settings and invitation windows, the party booking list and
// the messenger with its friend options: what each click posts to the game
// mode or sends to the server, what is refused and with which text, the
// layout records, the booking list's region scan and the messenger's list,
// sizes, lock and gauges.
#include "windows/social/messenger/friend_option_wnd.h"
#include "windows/social/messenger/messenger_group_wnd.h"
#include "windows/social/party/party_setting_wnd.h"
#include "windows/social/party/seek_party_list_wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "data/tables/party_booking_mgr.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/fake_window_mgr_owners.h"
#include "ui/pointer.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace party_messenger_test {
namespace {

using windows_test::BuiltInMessages;
using windows_test::Bytes;
using windows_test::CaptureConnection;
using windows_test::LuaStubs;
using windows_test::ModeCall;
using windows_test::WindowHarness;

// A mode that records its messages and answers every message box with
// `answer`, keeping the boxes' texts.
class AnsweringMode final : public CMode {
public:
    // Building the object makes it the current mode at once. The mode it displaces is kept and put
    // back by the destructor, so instances must be destroyed in the reverse order of their making.
    AnsweringMode() : m_previous(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~AnsweringMode() override { g_modeMgr.m_curMode = m_previous; }
    // Every call is recorded first, whatever its number. Messages 282 and 59 carry a name as a C
    // string in their first argument, which is copied here so that the sender's buffer need not
    // outlive the call.
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        calls.push_back({message, a, b, c, d});
        if (message == 282 || message == 59) texts.push_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    // Stands in for the user at a message box. With no modal window up it does nothing; otherwise
    // it keeps the text and sets the modal result. The cast is unchecked, so the modal window must
    // be a UIMessageBox.
    void OnUpdate() override {
        auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_modalWnd);
        if (!box) return;
        std::string shown;
        // The lines are joined without a separator, so a test compares one whole text however the
        // box has broken it up.
        for (const std::string& line : box->ShownLines()) shown += line;
        boxes.push_back(shown);
        g_windowMgr.m_modalResult = answer;
    }
    // Reduces the calls to their numbers in the order sent, so that a test can check content,
    // order and absence of extras with one comparison.
    std::vector<int> Messages() const {
        std::vector<int> out;
        for (const ModeCall& call : calls) out.push_back(call.message);
        return out;
    }
    std::vector<ModeCall> calls;
    // `texts` grows only with messages 282 and 59, `boxes` with each update that finds a modal
    // window. Neither is cleared between table cases, so tests look at the last entry or compare
    // counts.
    std::vector<std::string> texts, boxes;
    int answer = UIWindowMgr::kAnswerYes;

private:
    CMode* m_previous;
};

// The world as the windows see it: the actors on screen with their HP, the
// skill targets asked for and the packets sent.
struct FakeWorld final : social::ISocialWindowNeighbours {
    // An id missing from `actors` answers false and leaves both outputs untouched. That is how a
    // test puts a party member off the screen.
    bool ActorHp(int32_t id, int* hp, int* maxHp) override {
        const auto found = actors.find(id);
        if (found == actors.end()) return false;
        *hp = found->second.first;
        *maxHp = found->second.second;
        return true;
    }
    void TargetMemberForSkill(int32_t id) override { targets.push_back(id); }
    // Packets go on to the capturing connection, where the booking tests read them back as hex.
    void SendPacket(const uint8_t* bytes, int length) override { connection.Send(bytes, length); }
    std::map<int32_t, std::pair<int, int>> actors;
    std::vector<int32_t> targets;
    CaptureConnection connection;
};

// The Lua errors' boxes, counted.
struct CountingDialogs final : IDataDialogs {
    // Both kinds of box raise the same counter, so a test sees how many failures were reported but
    // not through which call.
    void MessageBox(const std::string&, const std::string&) override { ++boxes; }
    void ErrorBox(const std::string&) override { ++boxes; }
    int boxes = 0;
};

// Keeps the names of the waves in the order played and drops the other arguments.
struct FakeWaves final : IWavePlayer {
    void PlayWave(const std::string& name, float, float, float, float, float, float) override { played.push_back(name); }
    std::vector<std::string> played;
};

// The m_gid is made to differ from the m_aid, 2002 giving 3002, so code that mixes up the two ids
// does not pass by chance. Role 0 is the party leader's; the default 1 is a plain member's.
MEMBER_INFO Member(int32_t aid, const char* name, int role = 1, int state = 0, const char* map = "") {
    MEMBER_INFO m;
    m.m_isFound = 1;
    m.m_aid = aid;
    m.m_gid = aid + 1000;
    m.m_name = name;
    m.m_mapName = map;
    m.m_role = role;
    m.m_state = state;
    return m;
}

constexpr int32_t kRowan = 2001;

// Common ground for all tests below. The constructor body runs once every member exists, and the
// destructor body runs while they all still do, so the addresses of `world`, `waves` and `owners`
// stay valid for as long as they are installed.
struct PartyMessengerTest : ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
    // The fakes and the window registrations must be in place before a test opens a window by id.
    // ResetSession comes last and leaves the player's id and name as set here.
    PartyMessengerTest() {
        shell::Install<social::ISocialWindowNeighbours>(&world);
        shell::Install<IWavePlayer>(&waves);
        RegisterMessengerWindows(g_windowMgr);
        RegisterSeekPartyListWnd(g_windowMgr);
        InstallWindowMgrOwners(owners.All());
        g_session.m_aid = kRowan;
        g_session.SetPlayerName("Rowan Fieldmarch");
        ResetSession();
    }
    // The windows go first, while their registrations, owners and neighbours are still there to be
    // used. Only then are those taken away, and the session is emptied at the end.
    ~PartyMessengerTest() override {
        CloseAll();
        UnregisterSeekPartyListWnd();
        UnregisterMessengerWindows();
        InstallWindowMgrOwners({});
        shell::Install<IWavePlayer>(nullptr);
        shell::Install<social::ISocialWindowNeighbours>(nullptr);
        ResetSession();
        // The lock is a global of its own and no part of g_session, so ResetSession does not reach
        // it. Left at 1 it would lock the messenger of the next test.
        g_messengerLocked = 0;
    }
    // Touches globals only, so the flag in `owners` stays as it is. A test that goes back from a
    // party to none must clear owners.partyMembers itself, as the party settings table does.
    static void ResetSession() {
        g_session.ClearPartyList();
        g_session.ClearFriendList();
        g_session.m_isPartyLeader = 0;
        g_session.m_partyName.clear();
        for (int32_t& v : g_session.m_partySettings) v = 0;
        g_session.m_mapInfo.Reset();
        // Set apart from the Reset so that the alarm starts off in every test, whatever Reset
        // leaves in the flag. The alarm test counts on an unchecked box.
        g_session.m_mapInfo.m_isAlarmOn = 0;
    }
    void CloseAll() {
        // The focus is dropped before the windows are closed, so that the services do not keep
        // pointing at a control that is about to be deleted.
        harness.services.focus = nullptr;
        // 34 is the messenger, 53 and 207 the party settings in their two openings, 68 the friend
        // options, 169 the booking list and 208 the invitation. A test that opens a further window
        // must add its id here.
        for (int id : {34, 53, 68, 169, 207, 208}) g_windowMgr.CloseWindowById(id);
        // Whisper windows are kept by name, not by id. The loop walks a copy of the map, because
        // removing an entry from the map being walked could invalidate the iterator.
        for (const auto& [name, window] : std::map<std::string, UIWindow*>(g_windowMgr.m_whisperWindows)) {
            g_windowMgr.RemoveWhisperWindow(name);
            g_windowMgr.QueueWindowDelete(window);
        }
        // Deletion is only queued until this call. For the same reason tests purge before they
        // check that a window is gone.
        g_windowMgr.PurgeDeletedWindows();
    }
    // A party led by Rowan (or by Corwen) with both on line.
    void FormParty(bool rowanLeads) {
        // The roles and m_isPartyLeader are set from the same argument and must agree. Rowan is
        // added first either way, which makes him row 0 and Corwen row 1 in the messenger.
        g_session.AddPartyMember(Member(kRowan, "Rowan Fieldmarch", rowanLeads ? 0 : 1));
        g_session.AddPartyMember(Member(2002, "Corwen Ashby", rowanLeads ? 1 : 0));
        g_session.m_isPartyLeader = rowanLeads ? 1 : 0;
        // The window manager learns of the party through its owners and not from the member list,
        // so both have to be set.
        owners.partyMembers = true;
        g_session.m_partyName = "Mill Wardens";
    }
    // The cast is unchecked, so W must be the class registered for the id. EXPECT is used because
    // gtest's ASSERT macros work only in functions that return void.
    template <class W>
    W& Open(int id) {
        UIWindow* window = g_windowMgr.OpenWindowById(id);
        EXPECT_NE(window, nullptr) << id;
        return *static_cast<W*>(window);
    }
    // Finds the control by its command id within the window, while ClickOn takes the control
    // itself. In both, a click that does not land fails the test with the pointer's reason.
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    void ClickOn(const UIWindow& control) {
        std::string why;
        EXPECT_TRUE(pointer.Click(control, &why)) << why;
    }
    // Returns void so that ASSERT_NE can be used. A failure there leaves this helper only, and the
    // calling test goes on.
    void Type(UIEditCtrl2* edit, const char* text) {
        ASSERT_NE(edit, nullptr);
        edit->SetText(text);
    }
    // A click at a point of the window, through the manager.
    void ClickIn(const UIWindow& window, int x, int y) { pointer.ClickAt(window.m_x + x, window.m_y + y); }

    // Members are built from the top down and destroyed from the bottom up, so the harness is
    // there before the mode and the fakes and outlives them.
    WindowHarness harness;
    BuiltInMessages texts;
    FakeWindowMgrOwners owners;
    AnsweringMode mode;
    FakeWorld world;
    FakeWaves waves;
    Pointer pointer;
};

// --- Party settings and invitation ---

TEST_F(PartyMessengerTest, PartySettingsPostByLayoutAndLeadership) {
    // `id` is a window id while `posted` lists mode messages, so the 169 in `posted` has nothing
    // to do with the booking list window 169. An empty `posted` means that OK must send nothing at
    // all.
    const struct {
        const char* what;
        int id;  // opened
        bool inParty, leads;
        int option1;       // the session's
        const char* name;  // typed in the naming layout
        int clickRadio;    // option 2's second radio first (-1 none)
        std::vector<int> posted;
        bool stillOpen;
    } cases[] = {
        {"forming: only the forming request", 53, false, false, 0, nullptr, -1, {169}, false},
        {"naming: the name before the forming", 207, false, false, 0, "Pond Watch", -1, {282, 169}, false},
        {"naming without a name: nothing, stays open", 207, false, false, 0, "", -1, {}, true},
        {"leader without changes: nothing", 53, true, true, 0, nullptr, -1, {}, false},
        {"leader, option 1 at 2: the change with 0", 53, true, true, 2, nullptr, -1, {260}, false},
        {"leader changes option 2", 53, true, true, 0, nullptr, 1, {260}, false},
        {"member: nothing, whatever was clicked", 53, true, false, 0, nullptr, 1, {}, false},
    };
    // Each case starts from an empty session and no party and closes its windows at the end, so
    // the cases do not depend on their order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSession();
        owners.partyMembers = false;
        if (c.inParty) FormParty(c.leads);
        // Set after ResetSession, which zeroes the settings, and before the window opens, because
        // the radios already show the session's options on opening.
        g_session.m_partySettings[0] = c.option1;
        mode.calls.clear();
        auto& window = Open<UIPartySettingWnd>(c.id);
        // The height tells the layout: 245 with the options inside a party, 220 with the name
        // field, 180 for plain forming.
        EXPECT_EQ(window.m_h, c.inParty ? 245 : c.id == 207 ? 220 : 180);
        if (c.option1 == 2) EXPECT_EQ(window.Radio(0, 0)->m_state, 1) << "2 reads as the first radio";
        if (c.name) Type(window.NameEdit(), c.name);
        if (c.clickRadio >= 0) ClickOn(*window.Radio(1, c.clickRadio));
        Click(window, UIPartySettingWnd::kOk);
        EXPECT_EQ(mode.Messages(), c.posted);
        // The two parameters are the two options as the radios stand. With option 1 stored as 2
        // the first radio is lit, so OK sends 0 and 0 as a change; a click on option 2's second
        // radio sends 0 and 1.
        if (c.posted == std::vector<int>{260}) {
            EXPECT_EQ(mode.calls[0].p1, 0);
            EXPECT_EQ(mode.calls[0].p2, c.clickRadio == 1 ? 1 : 0);
        }
        if (c.posted == std::vector<int>{282, 169}) EXPECT_EQ(mode.texts.back(), "Pond Watch");
        g_windowMgr.PurgeDeletedWindows();
        EXPECT_EQ(g_windowMgr.FindWindowById(c.id) != nullptr, c.stillOpen);
        CloseAll();
    }
}

// Ids 53 and 207 stand for one window object: asking for the second while the first is open
// returns the same pointer and keeps the forming layout.
TEST_F(PartyMessengerTest, PartySettingsShareOneWindowAndKeepTheirPlace) {
    auto& settings = Open<UIPartySettingWnd>(53);
    EXPECT_EQ(g_windowMgr.OpenWindowById(window_ids::kPartyNameWnd), &settings) << "207 while 53 is open";
    EXPECT_EQ(settings.Layout(), UIPartySettingWnd::kFormingLayout);
    // The options changing while forming close the window.
    settings.SendMsg(nullptr, UIPartySettingWnd::kMsgOptionsChanged);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kPartySettingWnd), nullptr);

    // Only a 280 x 180 record inside the screen is taken as it is.
    const struct {
        // The second record fails on its width of 130. The third has the right size but would
        // reach to 780 across and 580 down. Both are replaced by the default place 280, 246.
        int x, y, w, h;
        int expectX, expectY;
    } records[] = {{10, 20, 280, 180, 10, 20}, {10, 20, 130, 180, 280, 246}, {500, 400, 280, 180, 280, 246}};
    for (const auto& r : records) {
        auto& window = Open<UIPartySettingWnd>(53);
        PARTYSETTINGWNDINFO record;
        record.Set(r.x, r.y, r.w, r.h);
        window.SendMsg(nullptr, UIPartySettingWnd::kMsgLayout, reinterpret_cast<intptr_t>(&record));
        // The window writes the place it settled on back into the record, so the checks read the
        // record and not the window.
        EXPECT_EQ(record.x, r.expectX);
        EXPECT_EQ(record.y, r.expectY);
        // A drag below the title strip does not move the window.
        const int x = window.m_x, y = window.m_y;
        pointer.DragFromTo(x + 60, y + 30, x + 100, y + 70);
        EXPECT_EQ(window.m_x, x);
        EXPECT_EQ(window.m_y, y);
        CloseAll();
    }
}

// Rowan is a plain member here. The same options-changed message that closes the forming layout
// only reloads the radios once there is a party.
TEST_F(PartyMessengerTest, RadiosOfANonLeaderRefuseAndOptionChangesRecheck) {
    FormParty(false);
    auto& window = Open<UIPartySettingWnd>(53);
    // The command is sent as if from the radio itself, so the refusal checked is the window's own
    // handling.
    window.SendMsg(window.Radio(1, 1), UIWindow::kMsgCommand, UIPartySettingWnd::kRadio);
    EXPECT_EQ(window.Option(1), 0) << "a member's choice is refused";
    // The stored options are changed first and announced afterwards; the window then takes them
    // from the session. Lighting the second radio must also put out the first of its pair.
    g_session.m_partySettings[1] = 1;
    g_session.m_partySettings[2] = 1;
    window.SendMsg(nullptr, UIPartySettingWnd::kMsgOptionsChanged);
    EXPECT_EQ(window.Radio(1, 1)->m_state, 1);
    EXPECT_EQ(window.Radio(2, 1)->m_state, 1);
    EXPECT_EQ(window.Radio(2, 0)->m_state, 0);
}

TEST_F(PartyMessengerTest, InvitationPostsEachNameAndStaysOpen) {
    auto& window = Open<UIPartyInvitationToWnd>(208);
    Click(window, UIPartySettingWnd::kOk);
    EXPECT_TRUE(mode.calls.empty()) << "no name, no invitation";
    Type(window.InviteEdit(), "Brannoc Vell");
    Click(window, UIPartySettingWnd::kOk);
    // Exactly one message 59 shows that the earlier OK with an empty name left nothing behind.
    // Unlike the party settings, this window stays open after OK, and only Cancel closes it.
    ASSERT_EQ(mode.Messages(), std::vector<int>{59});
    EXPECT_EQ(mode.texts.back(), "Brannoc Vell");
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kPartyInviteToWnd), nullptr);
    Click(window, UIPartySettingWnd::kCancel);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kPartyInviteToWnd), nullptr);
}

// --- The booking list ---

constexpr char kMapList[] = R"(
regions = { "Anywhere", "Tarnwick", "Mirefen" }
function queryRegionInfo(i)
  if i == 3 then error("broken row") end
  return i, regions[i]
end
function queryMapInfo(r, j)
  if r == 2 and j <= 2 then return r, j, ({ "Millpond", "Reed Ferry" })[j], 255, 0, 0 end
  return r, j, nil, 0, 0, 0
end
)";

// Adds the Lua side and the data texts to the common fixture. Each installer is declared after the
// object it points at, so it is destroyed first and the pointer is never left installed beyond its
// object.
struct BookingTest : PartyMessengerTest {
    BookingTest() { lua.Define(kMapList); }
    CountingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    windows_test::ItemNameTexts dataTexts;  // the job names
    shell::ScopedInstall<IDataText> installTexts{&dataTexts};
    UISeekPartyListWnd& OpenList() { return Open<UISeekPartyListWnd>(169); }
    // Gives an empty string when nothing was sent, so a comparison fails plainly instead of
    // reading the back of an empty list.
    std::string LastPacket() {
        return world.connection.sent.empty() ? "" : CaptureConnection::Hex(world.connection.sent.back());
    }
    // Sends the choice message as the combo would. Combos 0 to 3 are region, map, category and
    // job. Going past the list's own clicks lets a test pass an index the list does not have.
    void Pick(UISeekPartyListWnd& list, int combo, int index) {
        list.SendMsg(list.Combo(combo), UISeekPartyListWnd::kMsgChoice, index);
    }
    LuaStubs lua;
};

// With the script above, region 3 raises an error, so the names end after two. Region 2's maps end
// quietly at the third call, whose name is nil, which leaves two maps and adds no box.
TEST_F(BookingTest, RegionScanStopsAtTheFirstFailingCallAndAtItsBound) {
    auto& list = OpenList();
    EXPECT_EQ(list.Regions().regionNames, (std::vector<std::string>{"Anywhere", "Tarnwick"}));
    ASSERT_EQ(list.Regions().mapsByRegion.at(2).size(), 2u);
    EXPECT_EQ(list.Regions().mapsByRegion.at(2)[0].colour, 0x0000FFu) << "red, 0x00BBGGRR";
    EXPECT_EQ(dialogs.boxes, 1) << "the failing call reports once and ends the scan";
    CloseAll();
    // A region list that never ends is cut at 256 regions.
    lua.Define("function queryRegionInfo(i) return i, 'R' .. i end function queryMapInfo(r, j) return r, j, nil end");
    // The replacement script names a region for any index and gives no maps, so only the reader's
    // own bound can end the scan.
    EXPECT_EQ(booking::ReadRegionList(lua.bridge, 1).regionNames.size(), 256u);
    // Without the functions nothing is read, and no call reports a failure.
    lua.Define("queryRegionInfo = nil");
    // The count is taken after the earlier failure, so the equality at the end shows that missing
    // functions add no further box, neither for the direct read nor for the manager's load.
    const int boxes = dialogs.boxes;
    EXPECT_TRUE(booking::ReadRegionList(lua.bridge, 1).regionNames.empty());
    CPartyBookingMgr manager;
    manager.LoadMapList(lua.bridge);
    EXPECT_TRUE(manager.m_regionNames.empty());
    EXPECT_EQ(dialogs.boxes, boxes);
}

// In the packet the bytes after 04 08 are the level, then map and region, then the job, all low
// byte first. Level 175 is AF 00, and FF FF stands for any job.
TEST_F(BookingTest, SearchesSendTheirConditionsOnce) {
    auto& list = OpenList();
    Click(list, UISeekPartyListWnd::kFind);
    EXPECT_EQ(LastPacket(), "04 08 00 00 00 00 FF FF 00 00 00 00 0A 00") << "the first search is always sent";
    Click(list, UISeekPartyListWnd::kFind);
    EXPECT_EQ(world.connection.sent.size(), 1u) << "unchanged conditions send nothing";

    // Region and map share one 16-bit value, region in the high byte: region 1 with map index 1
    // gives 01 01. Under region 0 the map index is ignored. The job number depends on the
    // category, index 1 of category 1 being 2 and index 0 of category 3 being 11.
    const struct {
        const char* what;
        const char* level;
        int region, map, category, job;
        const char* packet;  // null: refused with a box
    } cases[] = {
        {"region 0: any map", "8", 0, 1, 0, 0, "04 08 08 00 00 00 FF FF 00 00 00 00 0A 00"},
        {"region 1, its second map", "8", 1, 1, 0, 0, "04 08 08 00 01 01 FF FF 00 00 00 00 0A 00"},
        {"category 1, job 2", "175", 0, 0, 1, 1, "04 08 AF 00 00 00 02 00 00 00 00 00 0A 00"},
        {"category 3, job 1", "", 0, 0, 3, 0, "04 08 00 00 00 00 0B 00 00 00 00 00 0A 00"},
        {"level above the top", "176", 0, 0, 0, 0, nullptr},
        {"a letter in the level", "1a", 0, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Packets and boxes pile up over the whole test, so each case is judged by the growth
        // since this point.
        const size_t sent = world.connection.sent.size(), boxes = mode.boxes.size();
        Type(list.LevelEdit(), c.level);
        Pick(list, 0, c.region);
        Pick(list, 1, c.map);
        Pick(list, 2, c.category);
        Pick(list, 3, c.job);
        Click(list, UISeekPartyListWnd::kFind);
        // A valid search adds one packet. A refused one adds a message box and leaves the packet
        // count alone.
        if (c.packet) {
            ASSERT_EQ(world.connection.sent.size(), sent + 1);
            EXPECT_EQ(LastPacket(), c.packet);
        } else {
            EXPECT_EQ(world.connection.sent.size(), sent);
            ASSERT_EQ(mode.boxes.size(), boxes + 1);
        }
    }
    // An index past a list is not taken: the last search's map and job stay.
    Type(list.LevelEdit(), "9");
    Pick(list, 0, 1);
    Pick(list, 1, 7);
    Pick(list, 2, 1);
    Pick(list, 3, 9);
    Click(list, UISeekPartyListWnd::kFind);
    // 00 01 is map 0 of region 1, and 01 00 is the first job of category 1. The indexes 7 and 9
    // changed nothing, so the zeros picked by the last table case still stand.
    EXPECT_EQ(LastPacket(), "04 08 09 00 00 01 01 00 00 00 00 00 0A 00");
    // The two texts come in the order of the refused cases, first level 176 and then "1a".
    EXPECT_EQ(mode.boxes[0], "The level can be at most 175.");
    EXPECT_EQ(mode.boxes[1], "Type the level in digits.");
}

TEST_F(BookingTest, RowsActOnTheirEntryWithinTheList) {
    CPartyBookingMgr& mgr = g_session.m_mapInfo;
    auto& list = OpenList();
    Click(list, UISeekPartyListWnd::kFind);  // a search made: its answer fills the list
    // Writes straight into the manager's list, past the server's answer. Keys 1 to 3 become rows 0
    // to 2, and `more` marks the placeholder row that asks for further results.
    const auto add = [&](int32_t key, const char* name, bool more = false) {
        PARTY_BOOKING_INFO info;
        info.m_charName = info.m_charName2 = name;
        info.m_isMoreRow = more ? 1 : 0;
        mgr.m_bookingList[key] = info;
    };
    add(1, "Rowan Fieldmarch");
    add(2, "Tamsin Weir");
    add(3, "", true);
    list.Invalidate();
    // One's own booking: no whisper; another's: a whisper window asked for.
    ClickIn(list, 100, 130);
    EXPECT_EQ(list.Selected(), 0);
    Click(list, UISeekPartyListWnd::kWhisper);
    EXPECT_TRUE(g_windowMgr.m_whisperWindows.empty());
    // Rows begin at y 125 and are 40 high, so 130 falls in row 0, 170 in row 1 and 125 + 80 + 5 in
    // row 2.
    ClickIn(list, 100, 170);
    Click(list, UISeekPartyListWnd::kWhisper);
    EXPECT_EQ(g_windowMgr.m_whisperWindows.count("Tamsin Weir"), 1u);
    // The placeholder asks for more (the flag is set: a packet) and goes.
    mgr.m_morePages = 1;
    mgr.m_lastIndex = 2;
    const size_t sent = world.connection.sent.size();
    pointer.DoubleClickAt(list.m_x + 100, list.m_y + 125 + 80 + 5);
    EXPECT_EQ(world.connection.sent.size(), sent + 1);
    // In the hex text a byte takes three characters, so position 24 is byte 8, and 11 characters
    // cover the four bytes of the index, low byte first.
    EXPECT_EQ(LastPacket().substr(24, 11), "02 00 00 00") << "continues after the last index";
    EXPECT_EQ(mgr.m_bookingList.count(3), 0u);
    // With the flag clear, more moves the held-back results and sends nothing.
    mgr.m_morePages = 0;
    PARTY_BOOKING_INFO held;
    held.m_charName = held.m_charName2 = "Brannoc Vell";
    mgr.m_pendingList[9] = held;
    list.SendMsg(nullptr, UIWindow::kMsgCommand, UISeekPartyListWnd::kMore);
    EXPECT_EQ(world.connection.sent.size(), sent + 1);
    // The held-back entry keeps its key 9 when it moves over to the visible list.
    EXPECT_EQ(mgr.m_bookingList.count(9), 1u);
    // A click below the last row selects nothing; the wheel does nothing
    // while all rows fit.
    ClickIn(list, 100, 300);
    // Three rows are left, keys 1, 2 and 9, and they end at 125 + 3 * 40 = 245. A click at 300
    // lies below them and also clears the earlier selection.
    EXPECT_EQ(list.Selected(), -1);
    list.OnWheel(-120);
    EXPECT_EQ(list.ScrollPos(), 0);
    // Keys 10 to 15 bring the list to nine rows, more than the five that fit, so the same wheel
    // step now has somewhere to go.
    for (int32_t key = 10; key < 16; ++key) add(key, "Wenna Thistlecombe");
    list.OnDraw();
    list.OnWheel(-120);
    EXPECT_GT(list.ScrollPos(), 0) << "with more than five rows it scrolls";
}

TEST_F(BookingTest, TheAlarmRingsForMatchingBookingsWhileChecked) {
    auto& list = OpenList();
    Type(list.LevelEdit(), "8");
    Click(list, UISeekPartyListWnd::kFind);
    PARTY_BOOKING_ENTRY entry;
    // The search is for level 8 with any job, so the top is 8 + 15 = 23: level 12 matches and 24
    // is just past it.
    entry.m_level = 12;
    entry.m_jobs[0] = 3;
    EXPECT_TRUE(list.MatchesSearch(entry));
    entry.m_level = 24;
    EXPECT_FALSE(list.MatchesSearch(entry)) << "above level + 15";
    list.RingAlarm();
    EXPECT_TRUE(waves.played.empty()) << "unchecked";
    // The box's picture, at its left (the find button lies over its right).
    pointer.ClickAt(list.m_x + list.AlarmCheck()->m_x + 4, list.m_y + list.AlarmCheck()->m_y + 6);
    list.RingAlarm();
    EXPECT_EQ(waves.played, std::vector<std::string>{"party_alarm.wav"});
    Click(list, UISeekPartyListWnd::kClose);
    // The state outlives the window in the session's booking data, which ResetSession clears for
    // the next test.
    EXPECT_EQ(g_session.m_mapInfo.m_isAlarmOn, 1) << "the close keeps the box's state";
}

// --- The messenger and the friend options ---

struct MessengerTest : PartyMessengerTest {
    // `tab` is 0 for friends and 1 for the party, while the window's command counts from 1. The
    // tab is always chosen here, so a test does not depend on the one the window opens with.
    UIMessengerGroupWnd& OpenMessenger(int tab) {
        auto& window = Open<UIMessengerGroupWnd>(34);
        window.SendMsg(nullptr, UIWindow::kMsgCommand, UIMessengerGroupWnd::kTab, tab == 0 ? 1 : 2);
        return window;
    }
    // A control counts as hidden when it stands at a negative x. A missing control counts as
    // hidden too, so a false result does not prove that it exists.
    static bool Shown(const UIWindow* control) { return control && control->m_x >= 0; }
};

TEST_F(MessengerTest, FriendsTitleAndRowsSelectOnlyOnTheName) {
    for (int i = 0; i < 30; ++i) g_session.AddFriend(Member(3000 + i, ("Friend " + std::to_string(i)).c_str()));
    auto& window = OpenMessenger(0);
    EXPECT_EQ(window.Title(), "Friend(30/40)");
    EXPECT_EQ(window.Members().size(), 30u);
    ClickIn(window, 30, 25);
    EXPECT_EQ(window.Selected(), 0);
    ClickIn(window, 120, 25);
    // A click beside the name does not just fail to select: it clears the selection made by the
    // click before.
    EXPECT_EQ(window.Selected(), -1) << "right of the name";
}

TEST_F(MessengerTest, ResizingSnapsToRowSteps) {
    for (int i = 0; i < 6; ++i) g_session.AddFriend(Member(3000 + i, ("F" + std::to_string(i)).c_str()));
    auto& window = OpenMessenger(0);
    // Sizes grow in steps of 23 from a least size of 220 x 180. 250 x 210 snaps down to 243 x 203,
    // and 100 x 100 is raised to the least size. Even 400 x 900 stops at 243 x 203, which shows
    // six rows for the six friends.
    const struct {
        int w, h, expectW, expectH;
    } cases[] = {{100, 100, 220, 180}, {250, 210, 243, 203}, {400, 900, 243, 203}};
    for (const auto& c : cases) {
        window.SendMsg(nullptr, UIMessengerGroupWnd::kMsgResize, 7, c.w, c.h);
        EXPECT_EQ(window.m_w, c.expectW) << c.w;
        EXPECT_EQ(window.m_h, c.expectH) << c.h;
        // Five rows fit at the least height, and each step of 23 adds one: (203 - 180) / 23 + 5 =
        // 6.
        EXPECT_EQ(window.VisibleRows(), (window.m_h - 180) / 23 + 5);
    }
}

// Button 6 locks, 5 unlocks and 3 opens the friend options. Button 3 is pressed both under the
// lock and after it, which shows that the lock alone kept the options shut.
TEST_F(MessengerTest, TheLockLeavesOnlyUnlockAndSelection) {
    g_session.AddFriend(Member(3001, "Tamsin Weir"));
    auto& window = OpenMessenger(0);
    ClickOn(*window.Button(6));
    EXPECT_EQ(g_messengerLocked, 1);
    ClickIn(window, 30, 25);
    EXPECT_EQ(window.Selected(), 0) << "a left click still selects";
    pointer.DoubleClickAt(window.m_x + 30, window.m_y + 25);
    EXPECT_TRUE(g_windowMgr.m_whisperWindows.empty());
    ClickOn(*window.Button(3));
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kFriendOptionWnd), nullptr) << "buttons do nothing";
    ClickOn(*window.Button(5));
    EXPECT_EQ(g_messengerLocked, 0);
    window.Move(40, 60);  // room at its right for the options on the screen
    ClickOn(*window.Button(3));
    UIWindow* options = g_windowMgr.FindWindowById(window_ids::kFriendOptionWnd);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_x, window.m_x + window.m_w + 2) << "docked at the right edge";
}

// Its close button, which the server never hears of, is kept in a
// recorded replay as the window's command; a tab change is not.
TEST_F(MessengerTest, TheCloseIsKeptInARecordedReplay) {
    auto& window = OpenMessenger(0);
    // Recording is on only around the click, so opening the window and choosing its tab leave no
    // record and the one found must be the close.
    harness.services.replayRecording = true;
    UIWindow* close = Pointer::Control(window, UIMessengerGroupWnd::kClose);
    ASSERT_NE(close, nullptr);
    ClickOn(*close);
    harness.services.replayRecording = false;
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(34), nullptr);
    ASSERT_EQ(harness.services.replayRecords.size(), 1u);
    const std::vector<uint8_t>& record = harness.services.replayRecords[0].first;
    ASSERT_EQ(record.size(), 26u);
    // The value is stored low byte first. The shift binds tighter than the |, so this reads
    // record[2] | (record[3] << 8). Byte 6 holds the window's id and byte 10 the command.
    EXPECT_EQ(record[2] | record[3] << 8, 900);
    EXPECT_EQ(record[6], 34);
    EXPECT_EQ(record[10], UIMessengerGroupWnd::kClose);
}

// The party tab's invite window docks at the messenger's right edge while
// the screen has room there, else at its left edge, and stays whole on the
// screen where neither side has room: the invite button pressed with the
// messenger at each place.
TEST_F(MessengerTest, TheDockedWindowStaysOnTheScreen) {
    // The screen size belongs to the global manager and not to the fixture, so it is kept here and
    // put back at the end.
    const int width = g_windowMgr.m_screenWidth, height = g_windowMgr.m_screenHeight;
    g_windowMgr.m_screenWidth = 640, g_windowMgr.m_screenHeight = 480;
    FormParty(true);
    // Taking the messenger at its least width of 220: from x 100 the invite ends at 100 + 220 + 2
    // + 150 = 472, inside 640. From x 300 it would end at 672, so it goes left to 148. On a screen
    // of 360 the left place would be -52, so it is pushed to 360 - 150 = 210.
    const struct {
        const char* where;
        int x, y, screenWidth;
        int expectX;  // -1: the messenger's right edge + 2; -2: its left edge - 2
        int expectY;
    } cases[] = {
        {"room at the right", 100, 100, 640, -1, 100},
        {"the right edge of the screen near", 300, 202, 640, -2, 202},
        {"no room at either side", 100, 100, 360, 360 - 150, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The width is set before the messenger opens and the button is pressed, as the docking
        // place depends on it.
        g_windowMgr.m_screenWidth = c.screenWidth;
        auto& messenger = OpenMessenger(1);
        messenger.Move(c.x, c.y);
        ClickOn(*messenger.Button(9));
        UIWindow* invite = g_windowMgr.FindWindowById(208);
        ASSERT_NE(invite, nullptr);
        // The third case's expected place is worked out from this width, so a change of the
        // window's size shows up here first.
        ASSERT_EQ(invite->m_w, 150);
        const int expectX = c.expectX == -1   ? messenger.m_x + messenger.m_w + 2
                            : c.expectX == -2 ? messenger.m_x - invite->m_w - 2
                                              : c.expectX;
        EXPECT_EQ(invite->m_x, expectX);
        EXPECT_EQ(invite->m_y, c.expectY);
        EXPECT_LE(invite->m_x + invite->m_w, c.screenWidth);
        CloseAll();
    }
    g_windowMgr.m_screenWidth = width, g_windowMgr.m_screenHeight = height;
}

// Buttons 7, 8 and 9 swap with membership: without a party only 7 is shown, and for the leader of
// one 8 and 9 take its place.
TEST_F(MessengerTest, PartyTabButtonsAndGauges) {
    auto& window = OpenMessenger(1);
    EXPECT_TRUE(Shown(window.Button(7)));
    EXPECT_FALSE(Shown(window.Button(8)));
    EXPECT_FALSE(Shown(window.Button(9)));
    CloseAll();

    FormParty(true);
    g_session.AddPartyMember(Member(2003, "Brannoc Vell"));
    // Only Corwen is on the screen. Rowan has no entry either, yet his gauge shows, so the
    // player's own row does not depend on this lookup; Brannoc's stays hidden.
    world.actors[2002] = {80, 120};
    auto& party = OpenMessenger(1);
    EXPECT_EQ(party.Title(), "Party(Mill Wardens)");
    EXPECT_FALSE(Shown(party.Button(7)));
    EXPECT_TRUE(Shown(party.Button(8)));
    EXPECT_TRUE(Shown(party.Button(9)));
    EXPECT_TRUE(Shown(party.Gauge(0))) << "the player's own";
    EXPECT_TRUE(Shown(party.Gauge(1)));
    EXPECT_EQ(party.Gauge(1)->m_hp, 80);
    // An update for a member not on screen leaves the gauge hidden.
    EXPECT_EQ(party.SendMsg(nullptr, UIWindow::kMsgCommand, UIMessengerGroupWnd::kCmdHp, 2003, 50, 100), 1);
    EXPECT_FALSE(Shown(party.Gauge(2)));
    party.SendMsg(nullptr, UIWindow::kMsgCommand, UIMessengerGroupWnd::kCmdHp, 2002, 60, 120);
    // `actors` still says 80, so the 60 can only have come from the message's own values.
    EXPECT_EQ(party.Gauge(1)->m_hp, 60);
    // A click on an online member's name offers it as a skill target.
    ClickIn(party, 30, 25 + 23);
    // y 25 + 23 is the second row, Corwen's. Exactly one target shows that nothing earlier in the
    // test asked for one.
    EXPECT_EQ(world.targets, std::vector<int32_t>{2002});
}

TEST_F(MessengerTest, FriendOptionBoxesTakeEffectAtOnce) {
    // The two options start at opposite values, so one click on each box checks switching off and
    // switching on. The session is read right after the clicks, with no confirming step between.
    g_session.m_isShowWhisperWnd = 1;
    g_session.m_isShowWhisperWnd_Friend = 0;
    auto& options = Open<UIFriendOptionWnd>(68);
    EXPECT_EQ(options.Check(0)->m_state, 1) << "each opening shows the options";
    ClickOn(*options.Check(0));
    ClickOn(*options.Check(1));
    EXPECT_EQ(g_session.m_isShowWhisperWnd, 0);
    EXPECT_EQ(g_session.m_isShowWhisperWnd_Friend, 1);
}

} // namespace
} // namespace party_messenger_test
