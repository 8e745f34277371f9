// The party packets keep the session's member list, the party name and
// the leader flag; members off line or on another map lose their minimap
// mark, and the player leaving empties the party.
#include <algorithm>
#include <string>
#include <vector>

#include "../session/recording_session_windows.h"
#include "actors/game_actor.h"
#include "game/packets/party_packets.h"
#include "npc_packet_fixture.h"
#include "packet_group_fixture.h"
#include "packets/party_packets.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

// Account ids; SetUpRowan makes kRowan the user's own id, so a packet about it takes the player's
// path and one about kCorwen or kMira takes another member's.
constexpr uint32_t kRowan = 2000001, kCorwen = 2000010, kMira = 2000020;
// The text the session's window recorder keeps for one call; Refreshed() compares it whole, so a
// change in how the recorder words its calls breaks that check.
const std::string kRefresh = "message 34 23";
// Mode messages looked up in mode.posted: the first carries the member's account id as its first
// argument, while for the second the tests check just how often it was sent.
constexpr int kUnmarkMember = 64, kUnmarkAll = 65;

class MemberActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// Role 0 is the leader and 1 a follower; state 0 is on line and 1 off line. The defaults therefore
// give a follower who is on line.
packets::PartyMember Member(uint32_t aid, const std::string& name, const std::string& map, uint8_t role = 1,
                            uint8_t state = 0) {
    return {aid, name, map, role, state};
}

// The Mill Wardens: Corwen leads, Rowan and Mira follow, all here.
packets::Bytes WardensList() {
    // Corwen comes first and Rowan is no leader; tests below rely on that order, on the count of
    // three and on the leader flag staying 0.
    return packets::PartyList("Mill Wardens", {Member(kCorwen, "Corwen Ashby", "millbrook.gat", 0),
                                               Member(kRowan, "Rowan", "millbrook.gat"),
                                               Member(kMira, "Mira", "millbrook.gat")});
}

// The session is global, so both fixtures reset the party list and options here before a packet
// arrives. Rowan's id has to be in place first, because the leader flag and the leaving path
// depend on which member is the user.
void SetUpRowan() {
    g_session.m_aid = int32_t(kRowan);
    g_session.SetPlayerName("Rowan");
    g_session.ClearPartyList();
    g_session.m_partyOptionA = g_session.m_partyOptionB = 0;
}

// The party group alone over the packet fakes, the mode's lines reaching
// the chat, on a world whose map name fits the members' 16-byte map field;
// the session's window side records its calls.
class PartyTest : public ChatPacketGroupTest<game::PartyPackets> {
protected:
    PartyTest() {
        SetUpRowan();
        // Three distinct texts let the leaving test tell the refusals and the farewell apart in
        // the chat. They reach it because the base fixture points the mode's message texts at this
        // client.
        client.texts = {{84, "You left."}, {1872, "Cannot leave."}, {1873, "They cannot leave."}};
        mode.worldName = "millbrook.rsw";
        // Corwen is the one party member given an actor here, under his account id, so tests can
        // watch his listed flag. Mira has none and stands for a member out of sight.
        corwen = new MemberActor;
        corwen->m_id = int32_t(kCorwen);
        mode.world->AddActor(corwen);
    }

    // The mode messages of one kind, by their first argument.
    std::vector<intptr_t> Posted(int msg) {
        // Keeps the order of sending, so a comparison with a whole vector also catches a message
        // sent twice or to the wrong member.
        std::vector<intptr_t> out;
        for (const auto& [m, a] : mode.posted)
            if (m == msg) out.push_back(a);
        return out;
    }
    // The inherited Receive clears the chat and window records but not the mode messages or
    // session window calls. Clearing those here makes Posted() and Refreshed() speak of this one
    // packet.
    void Take(const packets::Bytes& packet) {
        mode.posted.clear();
        sessionWindows.calls.clear();
        Receive(packet);
    }
    bool Refreshed() const {
        return std::find(sessionWindows.calls.begin(), sessionWindows.calls.end(), kRefresh) !=
               sessionWindows.calls.end();
    }
    void Wardens() { Take(WardensList()); }

    RecordingSessionWindows sessionWindows;
    // Declared after the recorder it points at: members are destroyed in reverse order, so the
    // installation goes before the recorder does.
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    MemberActor* corwen = nullptr;  // owned by the world
};

// A member's minimap mark lives in the game mode, which drops it on the
// group's unmark message: this one needs the whole mode.
class PartyMarkTest : public NpcPacketTest {
protected:
    // Rowan is set up before the map is entered, and the mode is left and entered again so that it
    // runs on the map the members' packets name.
    PartyMarkTest() {
        SetUpRowan();
        Leave();
        Enter("millbrook.rsw");
        SetGrid(400, 400);
    }
};

// A packet whose length word and size are cut or padded to `length`.
packets::Bytes Resized(packets::Bytes bytes, size_t length) {
    // The length word sits at bytes 2 and 3, low byte first. For 119 they become 0x77 and 0. The
    // length must be at least 4, or these writes fall outside the vector.
    bytes.resize(length);
    bytes[2] = uint8_t(length);
    bytes[3] = uint8_t(length >> 8);
    return bytes;
}

TEST_F(PartyTest, WholeListReplacesThePartyAndSetsTheLeaderFlag) {
    struct Case {
        const char* what;
        packets::Bytes packet;
        size_t members;
        // Expected leader flag: 1 when the list holds the user's own entry with role 0, whoever
        // else is on it.
        int leader;
        std::string name;
        bool refreshed;
    };
    const packets::PartyMember led = Member(kRowan, "Rowan", "millbrook.gat", 0);
    const packets::PartyMember follows = Member(kRowan, "Rowan", "millbrook.gat", 1);
    const packets::PartyMember other = Member(kCorwen, "Corwen Ashby", "millbrook.gat", 0);
    // The header takes 28 bytes and an entry 46: id 4, name 24, map 16, role 1, state 1. Two
    // entries make 120 bytes; cut to 28 + 46 + 45 = 119, the second lacks one byte and is dropped,
    // and Rowan's leader role with it, so the flag stays 0. A header alone still sets the name and
    // empties the list, but refreshes no window.
    const Case cases[] = {
        {"no entries (length 28)", packets::PartyList("Mill Wardens", {}), 0, 0, "Mill Wardens", false},
        {"the player follows", packets::PartyList("Mill Wardens", {other, follows}), 2, 0, "Mill Wardens", true},
        {"the player leads", packets::PartyList("Mill Wardens", {led}), 1, 1, "Mill Wardens", true},
        {"a cut last entry is left out", Resized(packets::PartyList("Mill Wardens", {other, led}), 28 + 46 + 45), 1,
         0, "Mill Wardens", true},
        {"a name filling its field", packets::PartyList(std::string(30, 'W'), {led}), 1, 1, std::string(24, 'W'),
         true},
    };
    for (const Case& c : cases) {
        // Starting from three members shows that the list is replaced: were entries merged, the
        // counts of 0, 1 and 2 could not come out.
        Wardens();
        Take(c.packet);
        EXPECT_EQ(g_session.m_partyList.size(), c.members) << c.what;
        EXPECT_EQ(g_session.m_isPartyLeader, c.leader) << c.what;
        EXPECT_EQ(g_session.m_partyName, c.name) << c.what;
        EXPECT_EQ(Refreshed(), c.refreshed) << c.what;
    }
    // Name and map both fill their fields with no terminating zero. The name must stop at 24
    // characters instead of running on into the map, and role and state must still be read from
    // the two bytes behind them.
    Take(packets::PartyList("Mill Wardens", {Member(kCorwen, std::string(24, 'C'), std::string(16, 'm'), 1, 1)}));
    ASSERT_EQ(g_session.m_partyList.size(), 1u);
    const MEMBER_INFO& member = g_session.m_partyList.front();
    EXPECT_EQ(member.m_name, std::string(24, 'C'));
    EXPECT_EQ(member.m_aid, int32_t(kCorwen));
    EXPECT_EQ(member.m_role, 1);
    EXPECT_EQ(member.m_state, 1);
}

// The member's map against the world "millbrook.rsw": the last three
// characters of each are dropped first when the name is longer than four.
TEST_F(PartyTest, MemberUpdateUnmarksMembersAwayOrOffLine) {
    struct Case {
        const char* what;
        packets::PartyMember member;
        bool unmarked;
        int leader;
    };
    // "millbrook.gat" and "millbrook.rsw" both shorten to "millbrook." and match, while
    // "millbrook" shortens to "millbr" and does not. The 19-character name is held to 16,
    // "millbrook.gatxxx", and shortens to "millbrook.gat", which differs too. Being off line
    // unmarks a member even on the same map; the user's own entry is not unmarked although its map
    // differs.
    const Case cases[] = {
        {"same map, other extension", Member(kCorwen, "Corwen Ashby", "millbrook.gat"), false, 0},
        {"same map, world's extension", Member(kCorwen, "Corwen Ashby", "millbrook.rsw"), false, 0},
        {"another map", Member(kCorwen, "Corwen Ashby", "greywater.gat"), true, 0},
        {"no extension", Member(kCorwen, "Corwen Ashby", "millbrook"), true, 0},
        {"a 16-byte name without its end", Member(kCorwen, "Corwen Ashby", "millbrook.gatxxxxyy"), true, 0},
        {"four characters, compared whole", Member(kCorwen, "Corwen Ashby", "tarn"), true, 0},
        {"one character", Member(kCorwen, "Corwen Ashby", "t"), true, 0},
        {"no map name", Member(kCorwen, "Corwen Ashby", ""), true, 0},
        {"off line on the same map", Member(kCorwen, "Corwen Ashby", "millbrook.gat", 1, 1), true, 0},
        {"the player as leader", Member(kRowan, "Rowan", "greywater.gat", 0), false, 1},
        {"the player as member", Member(kRowan, "Rowan", "greywater.gat", 1), false, 0},
    };
    for (const Case& c : cases) {
        // With the list empty, the update has to add the member itself, hence the size of 1 below.
        g_session.ClearPartyList();
        Take(packets::PartyMemberUpdate("Mill Wardens", c.member));
        EXPECT_EQ(Posted(kUnmarkMember), c.unmarked ? std::vector<intptr_t>{intptr_t(c.member.accountId)}
                                                     : std::vector<intptr_t>{})
            << c.what;
        EXPECT_EQ(g_session.m_isPartyLeader, c.leader) << c.what;
        EXPECT_EQ(g_session.m_partyName, "Mill Wardens") << c.what;
        ASSERT_EQ(g_session.m_partyList.size(), 1u) << c.what;
        EXPECT_TRUE(Refreshed()) << c.what;
    }
}

TEST_F(PartyMarkTest, MemberUpdateMovesAMemberToAnotherMapAndDropsItsMark) {
    Receive(WardensList());
    Receive(packets::PartyMemberMark(kCorwen, 40, 41));
    // Asserted first, because without a mark in place the count of 0 after the update would prove
    // nothing.
    ASSERT_EQ(mode->m_partyMarks.count(int32_t(kCorwen)), 1u);
    Receive(packets::PartyMemberUpdate("Mill Wardens", Member(kCorwen, "Corwen Ashby", "greywater.gat", 0)));
    EXPECT_EQ(mode->m_partyMarks.count(int32_t(kCorwen)), 0u);
    ASSERT_EQ(g_session.m_partyList.size(), 3u);  // updated in place
    // The packet said "greywater.gat"; the session keeps the map under the world's extension.
    EXPECT_EQ(g_session.FindPartyMember(int32_t(kCorwen)).m_mapName, "greywater.rsw");
    // Corwen is still at the front, so the update neither moved his entry nor appended a new one.
    EXPECT_EQ(g_session.m_partyList.front().m_name, "Corwen Ashby");
}

TEST_F(PartyTest, MemberUpdateWithSettingsKeepsThemAndListsTheMemberInSight) {
    Wardens();
    // Lowered beforehand so that the 1 expected below can come only from the packet.
    corwen->SetListedFlag(0);
    Take(packets::PartyMemberSettings("Mill Wardens", Member(kCorwen, "Corwen Ashby", "millbrook.gat", 0), 7,
                                      0));
    // The packet carried 7: a nonzero setting is stored as 1.
    EXPECT_EQ(g_session.m_partyOptionA, 1);
    EXPECT_EQ(g_session.m_partyOptionB, 0);
    EXPECT_EQ(corwen->m_listed, 1);
    EXPECT_TRUE(Posted(kUnmarkMember).empty());
    // Both options swap their values here, so a setting that was merely added to the old one would
    // show. The new map also brings the unmark message that the first packet did not cause.
    Take(packets::PartyMemberSettings("Mill Wardens", Member(kCorwen, "Corwen Ashby", "greywater.gat", 0), 0, 1));
    EXPECT_EQ(g_session.m_partyOptionA, 0);
    EXPECT_EQ(g_session.m_partyOptionB, 1);
    EXPECT_EQ(Posted(kUnmarkMember), std::vector<intptr_t>{intptr_t(kCorwen)});
    // A member out of sight changes no actor.
    Take(packets::PartyMemberSettings("Mill Wardens", Member(kMira, "Mira", "millbrook.gat"), 1, 1));
    EXPECT_EQ(g_session.FindPartyMember(int32_t(kMira)).m_name, "Mira");
}

TEST_F(PartyTest, MemberLeavingByResult) {
    struct Case {
        const char* what;
        uint32_t aid;
        std::string name;
        uint8_t result;
        std::vector<std::string> chat;
        size_t members;
        std::vector<intptr_t> unmarked;
        bool emptied;
    };
    // Results 0 and 1 remove the member, 2 and 3 refuse with a line in colour 255, and 5 leaves
    // the list as it was. When the user leaves, the whole party goes: the count falls to 0, not 2,
    // and the unmark-all message follows besides the user's own unmark. "shown" is UI message 3,
    // which the mode sends ahead of its line.
    const Case cases[] = {
        {"the player may not leave", kRowan, "Rowan", 2, {"shown", "1 Cannot leave. 255 0"}, 3, {}, false},
        {"a member may not leave", kCorwen, "Corwen Ashby", 3, {"shown", "1 They cannot leave. 255 0"}, 3, {}, false},
        {"a member left", kCorwen, "Corwen Ashby", 0, {}, 2, {intptr_t(kCorwen)}, false},
        {"a member was expelled", kMira, "Mira", 1, {}, 2, {intptr_t(kMira)}, false},
        {"another result keeps the member", kCorwen, "Corwen Ashby", 5, {}, 3, {}, false},
        {"the player left", kRowan, "Rowan", 0, {"shown", "1 You left. 16776960 0"}, 0, {intptr_t(kRowan)}, true},
    };
    for (const Case& c : cases) {
        Wardens();
        // Raised before each packet, since an earlier case may have lowered it.
        corwen->SetListedFlag(1);
        windows.open = {137};
        Take(packets::PartyMemberLeft(c.aid, c.name, c.result));
        EXPECT_EQ(Chat(), c.chat) << c.what;
        EXPECT_EQ(g_session.m_partyList.size(), c.members) << c.what;
        EXPECT_EQ(Posted(kUnmarkMember), c.unmarked) << c.what;
        EXPECT_EQ(Posted(kUnmarkAll).size(), c.emptied ? 1u : 0u) << c.what;
        EXPECT_EQ(g_session.m_partyName.empty(), c.emptied) << c.what;
        // The comparison includes the order: 53 is closed before 137, and neither is touched
        // unless the user left.
        EXPECT_EQ(windows.closed, (c.emptied ? std::vector<int>{53, 137} : std::vector<int>{})) << c.what;
        const bool refused = c.result == 2 || c.result == 3;
        EXPECT_EQ(Refreshed(), !refused) << c.what;
        // Result 5 is no refusal, so Corwen's flag drops and the window is refreshed although he
        // stays on the list. When Mira or the user goes, his flag keeps its 1.
        EXPECT_EQ(corwen->m_listed, c.aid == kCorwen && !refused ? 0 : 1) << c.what;
    }
}

TEST_F(PartyTest, InvitationStoresThePartyNameAndOpensTheInvitation) {
    // The current invitation and its old form read the same.
    for (const uint16_t id : {uint16_t(0x02C6), uint16_t(0x00FE)}) {
        // Emptied so that the second id has to store the name itself and cannot pass on what the
        // first one left.
        g_session.m_partyName.clear();
        windows.opened.clear();
        windows.windowMsgArgs.clear();
        Take(packets::PartyInvitation(4242, "Mill Wardens", id));
        EXPECT_EQ(g_session.m_partyName, "Mill Wardens") << id;
        EXPECT_EQ(windows.opened, std::vector<int>{35}) << id;
        ASSERT_EQ(windows.windowMsgArgs.size(), 1u) << id;
        EXPECT_EQ(windows.windowMsgArgs[0][0], 35);
        EXPECT_EQ(windows.windowMsgArgs[0][1], 56);
        EXPECT_EQ(windows.windowMsgArgs[0][2], 4242);
        // The text is passed as a pointer and read after the packet has been handled, so what it
        // points at must still stand then.
        EXPECT_STREQ(reinterpret_cast<const char*>(windows.windowMsgArgs[0][3]), "Mill Wardens");
    }
}

} // namespace
