// The battleground entry queue: the list the data script fills, the queue
// manager's packets and requests, and its four windows, clicked where they
// lie on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "replay/tagged_record.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/pointer.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/entry_queue_neighbours.h"
#include "windows/quest/entry_queue_wnds.h"
#include "windows/window_harness.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::LuaStubs;
using windows_test::WindowHarness;
using Bytes = std::vector<uint8_t>;

// Four calls give three records. The ids come out of order, id 1 comes twice so the second must be
// dropped, and ids 1 and 2 share a display name so the list window has something to fold into one
// line. After the id and the two names come the team sizes: 3 and 3 for id 1, 5 and 5 for id 3.
// Later tests take their player counts and party limits from these, so changing a number here
// moves expectations further down.
constexpr const char* kTwoFields = R"(
function ReadEntryQueueList()
  AddEntryQueue(3, "saltflat", "Saltflat Run", 5, 5, 0, 0, 0, 0, 4, 20, 60, "w3", "d3", "l3", "o3", "")
  AddEntryQueue(1, "reedmarsh", "Reedmarsh Skirmish", 3, 3, 0, 0, 0, 0, 2, 10, 0, "w1", "d1", "l1", "o1", "bat.bmp")
  AddEntryQueue(1, "again", "Again", 9, 9, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(2, "reedmarsh2", "Reedmarsh Skirmish", 4, 4, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
end
)";

// Compared as a whole through the defaulted operator, so a test can hold a full list of expected
// chat lines against the recorded one, colours included.
struct Line {
    std::string text;
    uint32_t colour;
    bool operator==(const Line&) const = default;
};

// What the queue asks of the client, kept; the stand-by, request and help
// windows it opens are real ones.
class FakeQueueNeighbours final : public IEntryQueueNeighbours {
public:
    // Notes the id first, then builds the window and keeps it under that id; the caller gets a
    // borrowed pointer. While Init runs the map entry exists but is still null, so FindWindow
    // finds no window for that id until the window is stored. Opening an id again destroys the
    // window that was there.
    UIWindow* OpenWindow(int id) override {
        opened.push_back(id);
        std::unique_ptr<UIWindow>& window = windows[id];
        if (id == window_ids::kEntryQueueStandByWnd) {
            auto* standBy = new UIEntryQueueStandByWnd;
            standBy->Init();
            window.reset(standBy);
        } else if (id == window_ids::kEntryQueueRequestWnd) {
            auto* request = new UIEntryQueueRequestWnd;
            request->Init();
            window.reset(request);
        } else if (id == window_ids::kEntryQueueHelpWnd) {
            window.reset(new UIEntryQueueHelpWnd);
            window->Create(100, 100);
        } else {
            window = std::make_unique<UIWindow>();
        }
        return window.get();
    }
    UIWindow* FindWindow(int id) override {
        const auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second.get();
    }
    // A closed window lives on until the test ends, as the manager deletes
    // windows only after the frame.
    bool CloseWindow(int id) override {
        // Noted before the lookup, so a request to close a window that is not open still shows in
        // the log. The wait status test relies on this for window 157, which it never opens.
        closed.push_back(id);
        const auto it = windows.find(id);
        if (it == windows.end()) return false;
        // A window may ask for its own closing from inside its button or frame handler. Moving it
        // here instead of deleting it keeps that call, and the raw pointers the tests hold, valid.
        gone.push_back(std::move(it->second));
        windows.erase(it);
        return true;
    }
    void ErrorBox(const std::string& text) override { boxes.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
    void ChatLine(const std::string& text, uint32_t colour) override { lines.push_back({text, colour}); }
    void PlayWave(const char* name) override { waves.push_back(name); }
    int PacketSize(int id) override {
        // Whole lengths with the two-byte id counted: 0x08D7 is 2 + 2 + 24 = 28, 0x08DA and 0x090A
        // are 2 + 24 = 26, and 0x08E0 is 2 + 1 + 24 + 24 = 51. These must agree with the packets
        // the tests build by hand. An id not in the table gives 0.
        static const std::map<int, int> sizes = {{0x08D7, 28}, {0x08DA, 26}, {0x08E0, 51}, {0x090A, 26}};
        return sizes.count(id) ? sizes.at(id) : 0;
    }
    // Keeps a copy of the bytes, since the sender's buffer need not outlive the call.
    void SendPacket(uint8_t* packet, int length) override { sent.emplace_back(packet, packet + length); }
    bool MapRefusesApply() override { return refusingMap; }
    bool ReapplyWaitRunning() override { return reapplyWait; }
    int PartyMemberCount() override { return partyMembers; }
    int OnlinePartyMemberCount() override { return onlineMembers; }
    bool IsPartyLeader() override { return partyLeader; }
    int32_t GuildId() override { return guildId; }
    bool IsGuildMaster() override { return guildMaster; }
    int GuildMemberCount() override { return guildMembers; }
    uint32_t NowMs() override { return now; }

    // Empties the logs only. Open windows, the clock and the preset answers stay as they are, so a
    // test that needs a closed window must also clear the windows.
    void Forget() {
        opened.clear(), closed.clear(), boxes.clear(), questions.clear(), lines.clear(), waves.clear(), sent.clear();
    }

    std::map<int, std::unique_ptr<UIWindow>> windows;
    std::vector<std::unique_ptr<UIWindow>> gone;
    std::vector<int> opened, closed;
    std::vector<std::string> boxes, questions, waves;
    std::vector<Line> lines;
    std::vector<Bytes> sent;
    // The defaults let an application through as far as leadership goes; a test sets only what it
    // wants refused.
    bool answerYes = true, refusingMap = false, reapplyWait = false, partyLeader = true, guildMaster = true;
    int partyMembers = 0, onlineMembers = 0, guildMembers = 0;
    int32_t guildId = 0;
    uint32_t now = 0;
};

// A fixed name field: shorter names are padded with zeros, longer ones cut at 24 bytes. A name of
// 24 characters therefore has no closing zero, which several tests use on purpose.
Bytes Name24(const std::string& name) {
    Bytes field(24, 0);
    std::memcpy(field.data(), name.data(), name.size() < 24 ? name.size() : 24);
    return field;
}

// Builds the expected bytes: the id with its low byte first, so 0x08D7 becomes D7 08, then the
// parts in order with nothing between them. A braced part lists byte values, so {2, 0} is the two
// bytes 2 and 0 and {1} is a single byte of value 1.
Bytes Packet(uint16_t id, std::initializer_list<Bytes> parts) {
    Bytes packet{uint8_t(id), uint8_t(id >> 8)};
    for (const Bytes& part : parts) packet.insert(packet.end(), part.begin(), part.end());
    return packet;
}

std::string Msg(int id) { return MsgStr(id); }

// The order of the members matters. They are destroyed from last to first, so the two slots are
// emptied before the fake they point to goes, and the message table and harness outlive the
// windows the fake still holds.
class EntryQueueTest : public ::testing::Test {
protected:
    EntryQueueTest() {
        // The list is shared by all tests in the process, so it is emptied before the script fills
        // it and again at the end; records left from another test would take the ids first.
        EntryQueueList().Clear();
        EXPECT_TRUE(lua.Define(kTwoFields));
        EXPECT_TRUE(CEntryQueueMgr::CreateInstance());
        EXPECT_FALSE(CEntryQueueMgr::CreateInstance());  // one manager only
        queue = CEntryQueueMgr::GetInstance();
    }
    ~EntryQueueTest() override {
        // Open windows go while the manager still exists. Those already closed stay in the fake's
        // other list and go with the fake itself.
        n.windows.clear();
        CEntryQueueMgr::DestroyInstance();
        EntryQueueList().Clear();
    }
    const ENTRY_QUEUE_INFO* Field(int32_t id) const { return EntryQueueList().Find(id); }

    BuiltInMessages messages;
    WindowHarness harness;
    LuaStubs lua;
    FakeQueueNeighbours n;
    shell::ScopedInstall<IEntryQueueNeighbours> installed{&n};
    shell::ScopedInstall<IEntryQueue> list{&EntryQueueList()};
    CEntryQueueMgr* queue = nullptr;
};

TEST_F(EntryQueueTest, TheScriptFillsTheListByIdAndKeepsTheFirstOfAnId) {
    ASSERT_EQ(EntryQueueList().Records().size(), 3u);
    EXPECT_STREQ(Field(1)->Name(), "reedmarsh");  // the second record of id 1 is dropped
    EXPECT_EQ(Field(3)->LevelRule(), 4);
    EXPECT_EQ(Field(3)->Level2(), 60);
    EXPECT_STREQ(Field(1)->ImageName(), "bat.bmp");
    EXPECT_EQ(queue->Current(), nullptr);
    EXPECT_FALSE(queue->IsWaiting());
    EXPECT_EQ(CEntryQueueMgr::GetInstance(), queue);
    // The fixture installs only the neighbours and the list, so this slot was filled by the
    // manager's own creation.
    EXPECT_TRUE(shell::Has<game::IEntryQueueHandler>());
}

// With no battleground current, the three named requests send nothing (a
// decline still ends the wait); with one, each carries its name.
TEST_F(EntryQueueTest, RequestsNameTheCurrentBattlegroundOrSendNothing) {
    // Accepting an application starts the wait without choosing an entry, which gives the odd
    // state wanted here: waiting, but nothing current to name in a packet.
    queue->OnApplyResult(1, "reedmarsh");
    ASSERT_TRUE(queue->IsWaiting());
    queue->SendStatusQuery();
    queue->SendCancel();
    queue->SendAnswer(entry_queue::kDecline);
    EXPECT_TRUE(n.sent.empty());
    EXPECT_FALSE(queue->IsWaiting());

    queue->SetCurrent(Field(1));
    // Two lengths that take different paths. The 30 characters of an application are cut to 23 so
    // that a zero fits, while the 24 characters received as a request name are kept whole.
    const std::string longName(30, 'q');
    queue->OnEntryRequest("reedmarsh", std::string(24, 'r'));
    queue->SendApply(entry_queue::kParty, longName.c_str());
    queue->SendStatusQuery();
    queue->SendCancel();
    queue->SendAnswer(entry_queue::kAccept);
    ASSERT_EQ(n.sent.size(), 4u);
    EXPECT_EQ(n.sent[0], Packet(0x08D7, {{2, 0}, Name24(std::string(23, 'q'))}));  // 23 characters and a zero
    EXPECT_EQ(n.sent[1], Packet(0x090A, {Name24("reedmarsh")}));
    EXPECT_EQ(n.sent[2], Packet(0x08DA, {Name24("reedmarsh")}));
    // The request name fills its field: it goes back as it came.
    EXPECT_EQ(n.sent[3], Packet(0x08E0, {{1}, Name24("reedmarsh"), Name24(std::string(24, 'r'))}));
}

TEST_F(EntryQueueTest, EachApplyResultHasItsBoxOrNone) {
    struct Case {
        uint8_t result;
        int msg;  // 0: no box
    };
    // Results 9 and 10 are crossed against their texts, 2108 and 2107, and do not follow the run
    // before them. Results 0, 11 to 14 and 255 stay silent. A result other than 1 neither starts
    // the wait nor stores the name, so one manager can serve the whole table.
    const Case cases[] = {{2, 2100}, {3, 2101}, {4, 2102}, {5, 2103}, {6, 2104}, {7, 2105}, {8, 2106},
                          {9, 2108}, {10, 2107}, {15, 2109}, {0, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {255, 0}};
    for (const Case& c : cases) {
        n.Forget();
        queue->OnApplyResult(c.result, "reedmarsh");
        EXPECT_EQ(n.boxes, c.msg ? std::vector<std::string>{Msg(c.msg)} : std::vector<std::string>{}) << int(c.result);
        EXPECT_TRUE(n.opened.empty() && n.waves.empty() && n.lines.empty()) << int(c.result);
        EXPECT_FALSE(queue->IsWaiting()) << int(c.result);
        EXPECT_STREQ(queue->BattleName(), "") << int(c.result);
    }
    // Accepted: the stand-by window toggles, the sound and the line each time.
    queue->SetCurrent(Field(1));
    // The first round finds no stand-by window and opens it; the second finds the one just opened
    // and closes it. That is why the window being absent after the call equals wasOpen. The chat
    // line takes the current entry's display name, not the name in the result.
    for (bool wasOpen : {false, true}) {
        n.Forget();
        queue->OnApplyResult(1, std::string(24, 'b'));
        EXPECT_EQ(n.opened.empty(), wasOpen);
        EXPECT_EQ(n.FindWindow(window_ids::kEntryQueueStandByWnd) == nullptr, wasOpen);
        EXPECT_EQ(n.waves, std::vector<std::string>{"se_btg_request.wav"});
        EXPECT_EQ(n.lines, (std::vector<Line>{{"[Reedmarsh Skirmish]" + Msg(2099), 0x4763FF}}));
        EXPECT_TRUE(queue->IsWaiting());
        EXPECT_EQ(std::string(queue->BattleName()), std::string(24, 'b'));
    }
}

TEST_F(EntryQueueTest, CancelResultsEndTheWaitOrKeepItAndAlwaysDropTheCurrent) {
    struct Case {
        uint8_t result;
        int msg;  // 0: no box
        bool ends;
    };
    // Only 1 and 14 end the wait and close the stand-by window. With 3, 11 and 7 the window stays
    // and the client goes on waiting, yet the chat line is written and the current entry dropped
    // all the same.
    const Case cases[] = {{1, 2110, true}, {14, 2113, true}, {3, 2111, false}, {11, 2112, false}, {7, 0, false}};
    for (const Case& c : cases) {
        // Set anew in each round, because the cancel result of the round before has cleared it.
        queue->SetCurrent(Field(3));
        queue->OnApplyResult(1, "saltflat");
        ASSERT_NE(n.FindWindow(window_ids::kEntryQueueStandByWnd), nullptr);
        n.Forget();
        queue->OnCancelResult(c.result);
        EXPECT_EQ(n.boxes, c.msg ? std::vector<std::string>{Msg(c.msg)} : std::vector<std::string>{}) << int(c.result);
        EXPECT_EQ(n.FindWindow(window_ids::kEntryQueueStandByWnd) == nullptr, c.ends) << int(c.result);
        EXPECT_EQ(queue->IsWaiting(), !c.ends) << int(c.result);
        // The line still carries the display name although nothing is current afterwards, so the
        // name has to be read before the entry is dropped.
        EXPECT_EQ(n.lines, (std::vector<Line>{{"[Saltflat Run]" + Msg(2114), 0x0000FF}})) << int(c.result);
        EXPECT_EQ(queue->Current(), nullptr);
        // An accepted application toggles the window. If one were left open by a result that keeps
        // the wait, the next round would close it instead of opening it.
        n.windows.clear();
    }
    // With nothing current the brackets stay empty.
    n.Forget();
    queue->OnCancelResult(1);
    EXPECT_EQ(n.lines, (std::vector<Line>{{"[]" + Msg(2114), 0x0000FF}}));

    struct ErrorCase {
        uint8_t result;
        int msg;
    };
    // Errors 3 and 11 share their texts with the cancel results, but 1 and 14 mean nothing here
    // and no chat line is written.
    for (const ErrorCase& c : {ErrorCase{3, 2111}, ErrorCase{11, 2112}, ErrorCase{1, 0}, ErrorCase{14, 0}}) {
        n.Forget();
        queue->OnQueueError(c.result);
        EXPECT_EQ(n.boxes, c.msg ? std::vector<std::string>{Msg(c.msg)} : std::vector<std::string>{}) << int(c.result);
        EXPECT_TRUE(n.lines.empty());
    }
}

TEST_F(EntryQueueTest, WaitStatusFindsItsBattlegroundAndFillsTheStandByWindow) {
    struct Case {
        const ENTRY_QUEUE_INFO* before;
        const char* name;
        int32_t current;  // the id current after, 0 none
        std::string line1, line2;  // "" no text
    };
    // The players needed are both teams together: 3 + 3 = 6 for id 1 and 5 + 5 = 10 for id 3.
    const std::string need6 = text::CheckedFormat(Msg(2137), {6}), need10 = text::CheckedFormat(Msg(2137), {10});
    // With nothing current the name is looked up and id 1 becomes current. With id 3 current the
    // entry is kept: the first line shows the name received, but the count of 10 comes from the
    // current entry. The last name only begins like that of id 2, so it must not match; the window
    // opens without text and the wait still starts.
    const Case cases[] = {
        {nullptr, "reedmarsh", 1, text::CheckedFormat(Msg(2136), {"reedmarsh"}), need6},
        {Field(3), "reedmarsh", 3, text::CheckedFormat(Msg(2136), {"reedmarsh"}), need10},
        {nullptr, "reedmarsh2x", 0, "", ""},
    };
    for (const Case& c : cases) {
        n.windows.clear();
        n.Forget();
        queue->SetCurrent(c.before);
        queue->OnWaitStatus(c.name, 7);
        EXPECT_TRUE(queue->IsWaiting());
        EXPECT_EQ(n.opened, std::vector<int>{209}) << c.name;
        EXPECT_EQ(n.closed.back(), 157);
        EXPECT_EQ(queue->Current(), c.current ? Field(c.current) : nullptr) << c.name;
        auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(n.FindWindow(window_ids::kEntryQueueStandByWnd));
        ASSERT_NE(standBy, nullptr);
        const std::vector<std::string>& shown = standBy->Viewer()->m_items;
        if (c.line1.empty()) {
            EXPECT_TRUE(shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(shown.size(), 3u) << c.name;
        EXPECT_EQ(shown[0], c.line1);
        EXPECT_EQ(shown[1], c.line2);
        EXPECT_EQ(shown[2], text::CheckedFormat(Msg(2138), {7}));
        EXPECT_EQ(standBy->QueueNumber(), 7);
    }
    // A second status finds the window open and leaves it so.
    n.Forget();
    // Unlike an accepted application, a status does not toggle: an open stand-by window must
    // survive each update of the queue number.
    queue->OnWaitStatus("reedmarsh", 2);
    EXPECT_TRUE(n.opened.empty());
}

TEST_F(EntryQueueTest, EntryRequestTogglesItsWindowAndResetEndsEverything) {
    queue->SetCurrent(Field(1));
    queue->OnEntryRequest("reedmarsh", "ferry-bell");
    EXPECT_EQ(n.opened, std::vector<int>{210});
    EXPECT_EQ(n.waves, std::vector<std::string>{"se_btg_ready.wav"});
    EXPECT_EQ(n.lines, (std::vector<Line>{{"[Reedmarsh Skirmish]" + Msg(2115), 0x4763FF}}));
    auto* request = dynamic_cast<UIEntryQueueRequestWnd*>(n.FindWindow(window_ids::kEntryQueueRequestWnd));
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->Viewer()->m_items.size(), 7u);
    EXPECT_EQ(request->Viewer()->m_items[0], text::CheckedFormat(Msg(2126), {"Reedmarsh Skirmish"}));
    // Asked again while it is open: it closes, nothing else but the names.
    n.Forget();
    queue->OnEntryRequest("saltflat", "second");
    EXPECT_TRUE(n.opened.empty() && n.waves.empty() && n.lines.empty());
    EXPECT_EQ(n.FindWindow(window_ids::kEntryQueueRequestWnd), nullptr);
    EXPECT_STREQ(queue->BattleName(), "saltflat");
    EXPECT_STREQ(queue->RequestName(), "second");

    // Three progress values give one sound in all; the log was emptied above, so nothing earlier
    // counts towards it.
    for (uint8_t value : {0, 2, 1}) queue->OnEntryProgress(value);
    EXPECT_EQ(n.waves, std::vector<std::string>{"se_btg_forward.wav"});
    // Starts the wait again so that the reset has both a wait and a current entry to end.
    queue->OnApplyResult(1, "reedmarsh");
    queue->OnReset();
    EXPECT_FALSE(queue->IsWaiting());
    EXPECT_EQ(queue->Current(), nullptr);
}

// --- The windows, clicked on the screen ---

class EntryQueueWindowsTest : public EntryQueueTest {
protected:
    // The window is created first and then placed by message 34, which carries the address of the
    // layout. The layout is a fixture member, so that address stays good for as long as the window
    // lives.
    void OpenList() {
        list157.Create(350, 350);
        layout.Set(10, 20, 350, 350);
        list157.SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&layout));
    }
    // Presses the middle of a control, after checking that the pointer really reaches that control
    // there and not one lying over it. A failed ASSERT leaves only this helper, so the test itself
    // carries on with its own checks.
    void Click(UIWindow& window, int id) {
        UIWindow* control = Pointer::Control(window, id);
        ASSERT_NE(control, nullptr) << id;
        const Pointer::Point p = Pointer::Centre(*control);
        ASSERT_EQ(pointer.Reached(p.x, p.y), control) << id;
        pointer.ClickAt(p.x, p.y);
    }

    BATTLEFIELDWNDINFO layout;
    // A member of the derived fixture, so it is destroyed before the base destructor takes the
    // manager away.
    UIEntryQueueWnd list157;
    Pointer pointer;
};

TEST_F(EntryQueueWindowsTest, ListShowsEachDisplayNameOnceAndTheChosenDetails) {
    OpenList();
    OnTheScreen shown{list157};
    EXPECT_EQ(list157.m_x, 10);
    EXPECT_EQ(list157.ListBox()->m_items, (std::vector<std::string>{"Reedmarsh Skirmish", "Saltflat Run"}));
    EXPECT_EQ(queue->Current(), Field(1));  // the first record
    EXPECT_EQ(list157.ListBox()->GetEntryIdAt(1), 3);
    // Ids 1 and 2 share one line, so there are two lines for three records, and an index past the
    // last line gives -1.
    EXPECT_EQ(list157.ListBox()->GetEntryIdAt(2), -1);
    struct Detail {
        int label;
        std::string first, chosen;
    };
    // Each label with its text for id 1, then for id 3. Id 1 has a level rule that shows its lower
    // level of 10. Id 3 has rule 4, which shows the text without a condition even though its
    // record holds the levels 20 and 60.
    const Detail details[] = {
        {0, "Reedmarsh Skirmish", "Saltflat Run"},
        {1, "o1", "o3"},
        {2, text::CheckedFormat(Msg(2150), {3, 3}), text::CheckedFormat(Msg(2150), {5, 5})},
        {3, text::CheckedFormat(Msg(2152), {10}), Msg(2154)},  // rule 4: no condition
        {6, "l1", "l3"},
    };
    for (const Detail& d : details) EXPECT_EQ(list157.ValueLabel(d.label)->GetText(), d.first) << d.label;
    // The second line, clicked, becomes current and shown.
    UIEntryQueueListBox& box = *list157.ListBox();
    // The middle of the second line, in the box's own coordinates: with a line height of 14, y is
    // 14 + 7 = 21. ClientToScreen then changes both values in place to screen coordinates.
    int x = 20, y = box.m_lineHeight + box.m_lineHeight / 2;
    box.ClientToScreen(&x, &y);
    ASSERT_EQ(pointer.Reached(x, y), &box);
    pointer.ClickAt(x, y);
    EXPECT_EQ(list157.GetSelectedLine(), 1);
    EXPECT_EQ(queue->Current(), Field(3));
    for (const Detail& d : details) EXPECT_EQ(list157.ValueLabel(d.label)->GetText(), d.chosen) << d.label;
}

// Each refusal stops the application at its first failing step; map
// property 19 is asked before anything else.
TEST_F(EntryQueueWindowsTest, ApplyButtonsCheckInOrderAskThenSend) {
    struct Case {
        const char* what;
        int button;
        bool map19, wait;
        int members, online, leader, guild, master, guildMembers;
        bool yes;
        int msg;       // the refusal, 0 none
        uint16_t kind;  // the kind sent, 0 nothing
    };
    // The current entry takes 3 a side. A party passes with 3 members online and fails with 4, and
    // its full size of 5 does not count against it; a guild passes with 3 members and fails with
    // 4. The map 19 row also has the reapply wait running and no party, so its single box shows
    // which check comes first.
    const Case cases[] = {
        {"alone", 0, false, false, 0, 0, 0, 0, 0, 0, true, 0, 1},
        {"alone, said no", 0, false, false, 0, 0, 0, 0, 0, 0, false, 0, 0},
        {"map 19 first", 1, true, true, 0, 0, 0, 0, 0, 0, true, 2155, 0},
        {"wait to reapply", 0, false, true, 0, 0, 0, 0, 0, 0, true, 2156, 0},
        {"no party", 1, false, false, 0, 0, 0, 0, 0, 0, true, 2157, 0},
        {"not leader, small party", 1, false, false, 2, 1, 0, 0, 0, 0, true, 2158, 0},
        {"party at the limit", 1, false, false, 5, 3, 1, 0, 0, 0, true, 0, 2},
        {"party one over", 1, false, false, 5, 4, 1, 0, 0, 0, true, 2159, 0},
        {"no guild", 2, false, false, 0, 0, 0, 0, 0, 0, true, 2160, 0},
        {"not master", 2, false, false, 0, 0, 0, 7, 0, 1, true, 2161, 0},
        {"guild too big", 2, false, false, 0, 0, 0, 7, 1, 4, true, 2162, 0},
        {"guild", 2, false, false, 0, 0, 0, 7, 1, 3, true, 0, 4},
    };
    OpenList();
    OnTheScreen shown{list157};
    for (const Case& c : cases) {
        n.Forget();
        n.refusingMap = c.map19, n.reapplyWait = c.wait;
        n.partyMembers = c.members, n.onlineMembers = c.online, n.partyLeader = c.leader;
        n.guildId = c.guild, n.guildMaster = c.master, n.guildMembers = c.guildMembers;
        n.answerYes = c.yes;
        Click(list157, c.button);
        EXPECT_EQ(n.boxes, c.msg ? std::vector<std::string>{Msg(c.msg)} : std::vector<std::string>{}) << c.what;
        // The question comes only after all the checks have passed, so a refusal shows a box and
        // no question. Answering no leaves the question asked and nothing sent.
        EXPECT_EQ(n.questions.size(), c.msg ? 0u : 1u) << c.what;
        if (!c.kind) {
            EXPECT_TRUE(n.sent.empty()) << c.what;
            continue;
        }
        // The kinds 1, 2 and 4 map to neighbouring texts: subtracting kind / 4 takes one off for 4
        // only, giving 2146, 2147 and 2148.
        EXPECT_EQ(n.questions[0], "Reedmarsh Skirmish " + Msg(2145 + c.kind - c.kind / 4)) << c.what;
        EXPECT_EQ(n.sent, (std::vector<Bytes>{Packet(0x08D7, {{uint8_t(c.kind), 0}, Name24("reedmarsh")})})) << c.what;
    }
    // The help button opens the rules and closes them on the next press.
    n.Forget();
    Click(list157, UIEntryQueueWnd::kHelp);
    ASSERT_EQ(n.opened, std::vector<int>{211});
    auto* help = dynamic_cast<UIEntryQueueHelpWnd*>(n.FindWindow(window_ids::kEntryQueueHelpWnd));
    ASSERT_NE(help, nullptr);
    // The fake creates this window at 100 by 100, so the width is the window's own choice.
    EXPECT_EQ(help->m_w, 280);
    // Nine lines, the long ones wrapped in the viewer.
    ASSERT_GE(help->Viewer()->m_items.size(), 9u);
    EXPECT_EQ(help->Viewer()->m_items.front(), Msg(2116));
    Click(list157, UIEntryQueueWnd::kHelp);
    EXPECT_EQ(n.FindWindow(window_ids::kEntryQueueHelpWnd), nullptr);
    EXPECT_EQ(n.opened.size(), 1u);
}

TEST_F(EntryQueueWindowsTest, AnEmptyListShowsNothingAndSendsNothing) {
    // Emptied after the fixture has filled it, so the window opens on a list with no records and
    // has no first one to make current.
    EntryQueueList().Clear();
    OpenList();
    OnTheScreen shown{list157};
    EXPECT_TRUE(list157.ListBox()->m_items.empty());
    EXPECT_EQ(queue->Current(), nullptr);
    EXPECT_EQ(list157.ValueLabel(0)->GetText(), "");
    Click(list157, UIEntryQueueWnd::kApplyAlone);
    EXPECT_TRUE(n.questions.empty());
    EXPECT_TRUE(n.sent.empty());
}

// The call counts down on the game clock: 19 on the first frame, and the
// decline goes out once, when it would read 0; Esc and the close button do
// nothing, OK accepts.
TEST_F(EntryQueueWindowsTest, RequestWindowCountsDownAndDeclinesAtItsEnd) {
    queue->SetCurrent(Field(1));
    queue->OnEntryRequest("reedmarsh", "ferry-bell");
    queue->OnApplyResult(1, "reedmarsh");
    auto* request = dynamic_cast<UIEntryQueueRequestWnd*>(n.FindWindow(window_ids::kEntryQueueRequestWnd));
    ASSERT_NE(request, nullptr);
    n.Forget();
    // The clock jumps five seconds between the opening and the first frame, and the label must
    // still read 19: time before the first frame is not taken off.
    n.now = 5000;
    request->OnProcess();
    request->OnDraw();
    EXPECT_EQ(request->CountdownLabel()->GetText(), text::CheckedFormat(Msg(2134), {19}));
    // None of these three may answer or close. An answer would end the loop below before its first
    // frame, and a closing would show up in the log checked after it.
    request->SendMsg(nullptr, UIWindow::kMsgEsc);
    request->SendMsg(nullptr, UIWindow::kMsgEnter);
    request->SendMsg(nullptr, UIWindow::kMsgCommand, 164);
    int frames = 0;
    while (n.sent.empty() && frames < 40) {
        // One millisecond over a second, so each frame takes one off. From 19 the label would read
        // 0 on the 19th frame, which is when the decline goes out. The limit of 40 only stops the
        // loop if the decline never comes.
        n.now += 1001;
        request->OnProcess();
        // The window closes itself on the last round, and this call is still valid only because
        // the fake keeps closed windows alive.
        request->OnDraw();
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(n.sent, (std::vector<Bytes>{Packet(0x08E0, {{2}, Name24("reedmarsh"), Name24("ferry-bell")})}));
    EXPECT_FALSE(queue->IsWaiting());
    EXPECT_EQ(n.closed, (std::vector<int>{209, 210}));
    // Accepting a new call: the answer, both windows closed, the waiting line.
    n.windows.clear();
    n.Forget();
    queue->OnEntryRequest("reedmarsh", "ferry-bell");
    auto* again = dynamic_cast<UIEntryQueueRequestWnd*>(n.FindWindow(window_ids::kEntryQueueRequestWnd));
    ASSERT_NE(again, nullptr);
    OnTheScreen shown{*again};
    Click(*again, UIEntryQueueRequestWnd::kAccept);
    EXPECT_EQ(n.sent, (std::vector<Bytes>{Packet(0x08E0, {{1}, Name24("reedmarsh"), Name24("ferry-bell")})}));
    // Only the last line is compared, as the new call has already written its own line before the
    // answer.
    EXPECT_EQ(n.lines.back(), (Line{Msg(2132), 0x64FFFF}));
}

TEST_F(EntryQueueWindowsTest, StandByButtonsLeaveTheQueueOrClose) {
    queue->SetCurrent(Field(1));
    queue->OnApplyResult(1, "reedmarsh");
    auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(n.FindWindow(window_ids::kEntryQueueStandByWnd));
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->m_x, 185);
    EXPECT_EQ(standBy->m_y, 180);
    OnTheScreen shown{*standBy};
    n.Forget();
    Click(*standBy, UIEntryQueueStandByWnd::kCancelWaiting);
    EXPECT_EQ(n.sent, (std::vector<Bytes>{Packet(0x08DA, {Name24("reedmarsh")})}));
    standBy->SendMsg(nullptr, UIWindow::kMsgEsc);
    // Asking to leave sends the packet but does not close the window, and Esc does not either; the
    // wait ends only with the cancel result.
    EXPECT_TRUE(n.closed.empty());
    standBy->SendMsg(nullptr, UIWindow::kMsgCommand, UIEntryQueueStandByWnd::kCloseButton);
    EXPECT_EQ(n.closed, std::vector<int>{209});
}

} // namespace

// --- The queue's replay snapshot ---

namespace {

// The tags in the order they are read, so the tests check the order of the records as well as
// their presence.
std::vector<uint16_t> SnapshotTags(const Bytes& list) {
    std::vector<uint16_t> tags;
    ReadTaggedRecordList(list, 6500, [&tags](const TaggedRecord& r) { tags.push_back(r.header.tag); });
    return tags;
}

// Builds a snapshot by hand: the opening record 6500, the given records, then the closing record
// 6501. The frame is sound, so a refusal in a test comes from the record inside it.
Bytes SnapshotList(std::initializer_list<std::pair<uint16_t, Bytes>> records) {
    Bytes list = MakeTaggedRecord(6500, nullptr, 0);
    for (const auto& [tag, data] : records) AppendTaggedRecord(list, tag, data.data(), uint32_t(data.size()));
    AppendTaggedRecord(list, 6501, nullptr, 0);
    return list;
}

// Four bytes, lowest first: 77 becomes 4D 00 00 00.
Bytes Word32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

} // namespace

// Records only for what exists: with no window open, the current entry, the
// flag and the names that are not empty.
TEST_F(EntryQueueTest, TheSnapshotHoldsOnlyWhatExists) {
    // The waiting flag is written even when it is off, so an idle queue still gives one record.
    EXPECT_EQ(SnapshotTags(queue->MakeReplaySnapshot()), (std::vector<uint16_t>{6512}));
    queue->SetCurrent(Field(3));
    queue->OnEntryRequest("saltflat", "ferry-bell");
    n.windows.clear();  // the call window closed again
    EXPECT_EQ(SnapshotTags(queue->MakeReplaySnapshot()), (std::vector<uint16_t>{6511, 6512, 6513, 6514}));
    queue->OnWaitStatus("saltflat", 4);
    // An open stand-by window adds three records at the end, its two numbers ahead of its text.
    EXPECT_EQ(SnapshotTags(queue->MakeReplaySnapshot()),
              (std::vector<uint16_t>{6511, 6512, 6513, 6514, 6517, 6518, 6516}));
}

// Written while waiting, read into a fresh client's queue: the same entry,
// the wait, the names, and the stand-by window showing what it showed.
TEST_F(EntryQueueTest, TheSnapshotComesBackInAFreshQueue) {
    queue->SetCurrent(Field(3));
    queue->OnEntryRequest("saltflat", std::string(24, 'r'));  // a name that fills its field
    n.windows.clear();
    queue->OnWaitStatus("saltflat", 4);
    const Bytes bytes = queue->MakeReplaySnapshot();

    n.windows.clear();
    // Only the manager is replaced. The entry is stored by its id and looked up again, so the
    // check on Field(3) below shows it was found in the list.
    CEntryQueueMgr::DestroyInstance();
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    queue = CEntryQueueMgr::GetInstance();
    // The return value is the number of bytes read, here the whole snapshot; -1 stands for a list
    // that could not be opened.
    EXPECT_EQ(queue->LoadReplaySnapshot(bytes), int(bytes.size()));
    EXPECT_EQ(queue->Current(), Field(3));
    EXPECT_TRUE(queue->IsWaiting());
    EXPECT_STREQ(queue->BattleName(), "saltflat");
    EXPECT_EQ(std::string(queue->RequestName()), std::string(24, 'r'));
    auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(n.FindWindow(window_ids::kEntryQueueStandByWnd));
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->Name(), "saltflat");
    EXPECT_EQ(standBy->RequiredPlayers(), 10);
    EXPECT_EQ(standBy->QueueNumber(), 4);
    // Writing again must give the same bytes, which catches a written field that was not restored
    // even if no check above names it.
    EXPECT_EQ(queue->MakeReplaySnapshot(), bytes);
}

// Hostile chunks: a name past its field, a stand-by text past 99 bytes, a
// word one byte short and an id the list lacks change nothing they aim at.
TEST_F(EntryQueueTest, AHostileSnapshotIsRefusedAtItsFields) {
    queue->SetCurrent(Field(1));
    queue->OnEntryRequest("reedmarsh", "kept");
    n.windows.clear();
    // Each length is off by one: 25 bytes for a field of 24, 100 for a limit of 99, 3 for a word
    // of 4. A bad record does not fail the load, so opened is false only where the list itself is
    // of another kind or empty. The first case puts a good flag after the bad name to show that
    // reading goes on.
    const struct Case {
        const char* what;
        Bytes bytes;
        bool opened;
    } cases[] = {
        {"a 25-byte name", SnapshotList({{6513, Bytes(25, 'n')}, {6512, {1}}}), true},
        {"a 100-byte stand-by text", SnapshotList({{6517, Word32(2)}, {6518, Word32(3)}, {6516, Bytes(100, 't')}}),
         true},
        {"a three-byte id", SnapshotList({{6511, {3, 0, 0}}}), true},
        {"an id the list lacks", SnapshotList({{6511, Word32(77)}}), true},
        {"another chunk", MakeEmptyTaggedList(7000), false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int read = queue->LoadReplaySnapshot(c.bytes);
        EXPECT_EQ(read != -1, c.opened);
        EXPECT_STREQ(queue->BattleName(), "reedmarsh");
        EXPECT_STREQ(queue->RequestName(), "kept");
        EXPECT_EQ(n.FindWindow(window_ids::kEntryQueueStandByWnd), nullptr);
        // This case differs from the rest: the id is well formed, so it is taken, and as the list
        // has no such record nothing is current afterwards. The entry is put back for the cases
        // that follow.
        const bool lacked = std::string(c.what) == "an id the list lacks";
        EXPECT_EQ(queue->Current(), lacked ? nullptr : Field(1));
        if (lacked) queue->SetCurrent(Field(1));
    }
    EXPECT_TRUE(queue->IsWaiting());  // the flag after the refused name was read
}
