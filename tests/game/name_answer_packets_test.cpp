// Name answers reach the name maps and the waiting requests; the guild
// lists fill the guild record by whole entries, the incremental ones only
// while the guild windows hold the full list.
#include <string>
#include <vector>

#include "../data/tables/table_test_env.h"
#include "data/tables/guild_info.h"
#include "game/packets/name_answer_packets.h"
#include "packet_group_fixture.h"
#include "packets/name_answer_packets.h"

using namespace gametest;

namespace {

constexpr int32_t kFrog = 110003, kCorwenChar = 150010;
const std::string kFullName(24, 'W');  // fills its field: no terminating zero

// Relations, members and positions: the guild windows' request flags.
enum Loaded { kRelations = 0, kMembers = 1, kPositions = 2 };

// The name answer group alone over the packet fakes; the fake mode records
// the requests answered and the log-on notices handed to it.
class NameAnswerTest : public PacketGroupTest<game::NameAnswerPackets> {
protected:
    // Guild record and session are globals shared between tests. A pet id of 0 keeps the frog's
    // name answers away from the pet's name unless a test asks for it.
    NameAnswerTest() {
        g_guildInfo.Clear();
        g_session.m_petId = 0;
    }
    // Cleared again on the way out, so tests with other fixtures do not find this one's guild
    // lists.
    ~NameAnswerTest() override {
        g_guildInfo.Clear();
    }
    // A list packet cut or grown to `length` bytes, its length word with it.
    static packets::Bytes Resized(packets::Bytes packet, size_t length) {
        // Growing adds zero bytes, which form the partial entry at the end of the list.
        packet.resize(length);
        // The length is a 16-bit word at bytes 2 and 3, low byte first: 56 becomes 0x38, 0x00.
        // Without this the packet would still claim its old length.
        packet[2] = uint8_t(length);
        packet[3] = uint8_t(length >> 8);
        return packet;
    }
    // Builds a position entry from the values the tests look at, id, rights and name; the other
    // two numbers are filler.
    static packets::GuildPositionFields Position(uint32_t id, uint32_t rights, const std::string& name = "") {
        return {id, rights, id * 10, 5, name};
    }

    tabletest::FakeWindows tableWindows;
    tabletest::FakeGuildSession guildSession;
};

TEST_F(NameAnswerTest, ActorNamesAndTitlesFillTheMapsAndEndTheRequest) {
    Receive(packets::ActorName(kFrog, kFullName));
    EXPECT_EQ(state.m_actorNameCache[kFrog], kFullName);
    // A plain name answer also fills slot 0 of the title record, the slot where the titles packet
    // puts the name.
    EXPECT_EQ(state.m_actorInfoCache[kFrog][0], kFullName);
    EXPECT_EQ(mode.answeredNames, std::vector<int32_t>{kFrog});  // the request may go again

    // The 30 letters of the third title come back as 24, the width of its field. The name in this
    // packet replaces the one cached before, in both maps.
    Receive(packets::ActorTitles(kFrog, "Pond Frog", "Mill Wardens", std::string(30, 'G'), "Croaker"));
    const std::array<std::string, 4> expected = {"Pond Frog", "Mill Wardens", std::string(24, 'G'), "Croaker"};
    EXPECT_EQ(state.m_actorInfoCache[kFrog], expected);
    EXPECT_EQ(state.m_actorNameCache[kFrog], "Pond Frog");
    // The titles answer ends the name request as well, so the id is recorded a second time.
    // Character names are tracked in a separate list, which stays empty.
    EXPECT_EQ(mode.answeredNames, (std::vector<int32_t>{kFrog, kFrog}));
    EXPECT_TRUE(mode.answeredCharNames.empty());
}

TEST_F(NameAnswerTest, ThePetsNameGoesToTheSession) {
    // With the pet's id set to the frog's, its name answer also goes to the session. The next id,
    // kFrog + 1, must leave the pet's name as it was.
    g_session.m_petId = kFrog;
    Receive(packets::ActorName(kFrog, kFullName));
    EXPECT_EQ(std::string(g_session.m_petName), kFullName);
    Receive(packets::ActorName(kFrog + 1, "Stranger"));
    EXPECT_EQ(std::string(g_session.m_petName), kFullName);
}

// Each answer goes to the mode's log-on notice waiter, which shows a
// waiting notice once (ALoginNoticeGoesOutOnceItsNameArrives).
TEST_F(NameAnswerTest, ACharacterNameAnswersItsWaiterOnce) {
    Receive(packets::CharName(kCorwenChar, "Corwen Ashby"));
    EXPECT_EQ(state.m_charNameCache[kCorwenChar], "Corwen Ashby");
    EXPECT_EQ(mode.answeredCharNames, std::vector<int32_t>{kCorwenChar});
    using Notices = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(mode.loginNotices, (Notices{{kCorwenChar, "Corwen Ashby"}}));
    // Actor and character ids are answered separately, so a character's name must not end an
    // actor's name request.
    EXPECT_TRUE(mode.answeredNames.empty());

    Receive(packets::CharName(kCorwenChar, std::string(30, 'C')));  // the name within its field
    EXPECT_EQ(mode.loginNotices.back(), (std::pair<int32_t, std::string>{kCorwenChar, std::string(24, 'C')}));
    EXPECT_EQ(state.m_charNameCache[kCorwenChar], std::string(24, 'C'));
    EXPECT_TRUE(mode.posted.empty());
}

// The number of entries comes from the packet's length, rounded down to whole entries. After a
// 4-byte header a relation takes 32 bytes, so 4 + 32 + 20 = 56 bytes hold one relation and the
// remaining 20 are ignored. The 31, 63 and 15 extra bytes are likewise too few for another entry.
TEST_F(NameAnswerTest, ListsCountWholeEntriesOfTheirLength) {
    struct Case {
        const char* what;
        packets::Bytes packet;
        size_t relations, bans, positions;
    };
    const packets::Bytes relations =
        packets::GuildRelations({{0, 31, "Reedcutters"}, {1, 32, std::string(30, 'H')}});
    const packets::Bytes bans = packets::GuildBanList({{"Tamsin Reed", "stole the oil"}});
    const packets::Bytes positions = packets::GuildPositions({Position(3, 0), Position(1, 0x111)});
    const Case cases[] = {
        {"two relations and a partial one", Resized(relations, relations.size() + 31), 2, 0, 0},
        {"one relation cut short", Resized(relations, 4 + 32 + 20), 1, 0, 0},
        {"an empty relation list", Resized(relations, 4), 0, 0, 0},
        {"a ban and a partial one", Resized(bans, bans.size() + 63), 0, 1, 0},
        {"two positions and a partial one", Resized(positions, positions.size() + 15), 0, 0, 2},
    };
    for (const Case& c : cases) {
        // Lists and refresh count start from nothing in each case, otherwise the zeros expected
        // for the other two lists would meet entries of the case before.
        g_guildInfo.Clear();
        tableWindows.guildRefreshes = 0;
        Receive(c.packet);
        EXPECT_EQ(g_guildInfo.m_relationList.size(), c.relations) << c.what;
        EXPECT_EQ(g_guildInfo.m_banList.size(), c.bans) << c.what;
        EXPECT_EQ(g_guildInfo.m_positionList.size(), c.positions) << c.what;
        // The windows are refreshed once per packet, not once per entry, and also for the empty
        // list.
        EXPECT_EQ(tableWindows.guildRefreshes, 1) << c.what;
    }
    // The uncut packets show that fields land in the right place: the last relation is the second
    // one sent, and its 30-letter name is cut to 24.
    Receive(relations);
    ASSERT_EQ(g_guildInfo.m_relationList.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_relationList.back().m_guildId, 32);
    EXPECT_EQ(g_guildInfo.m_relationList.back().m_relation, 1);
    EXPECT_EQ(g_guildInfo.m_relationList.back().m_guildName, std::string(24, 'H'));
    Receive(bans);
    EXPECT_EQ(g_guildInfo.m_banList.front().m_reason, "stole the oil");
}

// The same three packets are sent twice, first with the request flags clear and then set, so the
// flags are what makes the difference.
TEST_F(NameAnswerTest, IncrementalPacketsWaitForTheFullList) {
    packets::GuildMemberFields member;
    member.accountId = 2000010;
    member.charId = uint32_t(kCorwenChar);
    // The last of these shorts, 55, comes back as the member's level below.
    member.shorts = {2, 3, 1, 4, 55};
    member.longs = {300, 1, 2};
    member.memo = "keeps the lamps";
    member.name = "Corwen Ashby";
    const packets::Bytes relationAdded = packets::GuildRelationAdded({0, 33, "Millers"});
    const packets::Bytes memberAdded = packets::GuildMemberAdded(member);
    const packets::Bytes positionChanged = packets::GuildPositionsChanged({Position(2, 0x10, "Warden")});

    for (const packets::Bytes* packet : {&relationAdded, &memberAdded, &positionChanged}) Receive(*packet);
    EXPECT_TRUE(g_guildInfo.m_relationList.empty());
    EXPECT_TRUE(g_guildInfo.m_memberList.empty());
    EXPECT_TRUE(g_guildInfo.m_positionNames.empty());
    // An ignored member packet leaves no trace at all: even the character's name is not cached,
    // and no window is refreshed.
    EXPECT_EQ(state.m_charNameCache.count(kCorwenChar), 0u);
    EXPECT_EQ(tableWindows.guildRefreshes, 0);

    for (const Loaded flag : {kRelations, kMembers, kPositions}) g_guildInfo.m_requested[flag] = 1;
    // The full list brings position 2 without a name, so there is an entry for the change packet
    // to fill in.
    Receive(packets::GuildPositions({Position(2, 0)}));
    // The order differs from the first round on purpose: the position must have its name before
    // the member arrives, because the member takes the position name on arrival.
    for (const packets::Bytes* packet : {&relationAdded, &positionChanged, &memberAdded}) Receive(*packet);
    ASSERT_EQ(g_guildInfo.m_relationList.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_relationList.front().m_guildName, "Millers");
    ASSERT_EQ(g_guildInfo.m_memberList.size(), 1u);
    const GUILD_MEMBER_INFO& corwen = g_guildInfo.m_memberList.front();
    EXPECT_EQ(corwen.m_charName, "Corwen Ashby");
    EXPECT_EQ(corwen.m_memo, "keeps the lamps");
    EXPECT_EQ(corwen.m_level, 55);
    EXPECT_EQ(corwen.m_positionId, 2);
    EXPECT_EQ(corwen.m_positionName, "Warden");  // named before the member came
    EXPECT_EQ(state.m_charNameCache[kCorwenChar], "Corwen Ashby");
    // The change updated the listed entry itself: it now has the name, and rights 0x10 set the
    // punish right but not the invite right.
    const GUILD_POSITION_INFO& warden = g_guildInfo.m_positionList.front();
    EXPECT_EQ(warden.m_positionName, "Warden");
    EXPECT_EQ(warden.m_canPunish, 1);
    EXPECT_EQ(warden.m_canInvite, 0);
}

TEST_F(NameAnswerTest, PositionNamesAreMaskedAndTheListSortedByPosition) {
    // The names come before the list here. They are kept by position id and joined to the entries
    // when the list arrives.
    Receive(packets::GuildPositionNames({{1, 0, 0, 0, "Master"}, {4, 0, 0, 0, "the badword keeper"}}));
    EXPECT_EQ(g_guildInfo.m_positionNames[4], "the ******* keeper");
    // Sent as 4, 9, 1 to show the sorting; the expected order is 1, 4, 9. Position 9 was given no
    // name and gets an empty one.
    Receive(packets::GuildPositions({Position(4, 0x100), Position(9, 0), Position(1, 0x1)}));
    std::vector<std::pair<int32_t, std::string>> listed;
    for (const GUILD_POSITION_INFO& p : g_guildInfo.m_positionList) listed.push_back({p.m_positionId, p.m_positionName});
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {1, "Master"}, {4, "the ******* keeper"}, {9, ""}};
    EXPECT_EQ(listed, expected);
    // Rights are separate bits: 0x1 on position 1 is the invite right and 0x100 on position 4 the
    // storage right.
    EXPECT_EQ(g_guildInfo.m_positionList.front().m_canInvite, 1);
    EXPECT_EQ(std::next(g_guildInfo.m_positionList.begin())->m_canUseStorage, 1);

    // The change packet is ignored while this flag is clear, as the test above shows.
    g_guildInfo.m_requested[kPositions] = 1;
    Receive(packets::GuildPositionsChanged({Position(9, 0, "badword")}));
    // The seven letters become seven asterisks in the name map and in the list entry; position 9
    // is still last, so back() finds it.
    EXPECT_EQ(g_guildInfo.m_positionNames[9], "*******");
    EXPECT_EQ(g_guildInfo.m_positionList.back().m_positionName, "*******");
}

} // namespace
