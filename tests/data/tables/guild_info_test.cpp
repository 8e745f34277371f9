/*
 * Drives CGuildInfo with packets and direct calls, then checks its lists and the values it derives
 * from them. ApplyGuildPacket goes by the 16-bit id at the front; packets with a variable number
 * of entries carry a length after it, the fixed ones do not. The fake windows count refreshes, and
 * the fake session holds the pending money that a later packet confirms. Expulsion goes through a
 * function of its own, because its caller also needs to know whether the player was the one
 * expelled.
 */
#include "data/tables/guild_info.h"

#include <gtest/gtest.h>

#include "data/tables/guild_packets.h"
#include "data/tables/table_test_env.h"

using tabletest::FakeGuildSession;
using tabletest::FakeWindows;
using tabletest::PacketBuilder;

namespace {

GUILD_MEMBER_INFO Named(int32_t account, int32_t charId, const char* name)
{
    GUILD_MEMBER_INFO m;
    m.m_accountId = account;
    m.m_charId = charId;
    m.m_charName = name;
    return m;
}

class GuildInfoTest : public ::testing::Test {
protected:
    void SetUp() override { guild.Clear(); }
    bool Apply(const std::vector<uint8_t>& packet)
    {
        return ApplyGuildPacket(guild, packet.data(), packet.size());
    }
    // A 0x0154 member entry (104 bytes).
    static void Member(PacketBuilder& b, int32_t account, int32_t charId, const std::string& name,
                       int32_t tribute, int32_t position = 0)
    {
        // The widths are 4 + 4, five times 2, three times 4, then 50 and 24, together 104. The
        // fourth short is the job.
        b.I32(account).I32(charId).U16(3).U16(1).U16(1).U16(4001).U16(70).I32(tribute).I32(1).I32(
             position).Text("memo", 50).Text(name, 24);
    }
    std::vector<std::string> MemberNames() const
    {
        std::vector<std::string> names;
        for (const GUILD_MEMBER_INFO& m : guild.m_memberList)
            names.push_back(m.m_charName);
        return names;
    }

    // Both fakes are declared before the guild, so they are built before it and destroyed after
    // it.
    FakeWindows windows;
    FakeGuildSession session;
    CGuildInfo guild;
};

TEST_F(GuildInfoTest, MemberListGivesContributions)
{
    PacketBuilder b;
    b.U16(0x0154).U16(0);
    Member(b, 1, 11, "Orwen", 100);
    Member(b, 2, 12, "Tessaly", 300);
    Member(b, 3, 13, "Brakka", 0);
    ASSERT_TRUE(Apply(b.WithLength()));
    EXPECT_EQ(guild.m_memberCount, 3);
    std::vector<float> shares;
    for (const GUILD_MEMBER_INFO& m : guild.m_memberList)
        shares.push_back(m.m_contribution);
    // Shares are percentages of the summed tribute: of 400 in all, 100 gives 25 and 300 gives 75.
    EXPECT_EQ(shares, (std::vector<float>{25.0f, 75.0f, 0.0f}));
    EXPECT_EQ(guild.m_memberList.front().m_job, 4001);
    EXPECT_EQ(guild.m_memberList.front().m_memo, "memo");
    // One refresh for the whole list, not one for each member.
    EXPECT_EQ(windows.guildRefreshes, 1);

    // With no tribute at all the sum is 0. The shares must then be 0 and not the NaN that dividing
    // 0 by 0 would give.
    for (GUILD_MEMBER_INFO& m : guild.m_memberList)
        m.m_tributeExp = 0;
    guild.UpdateContributions();
    for (const GUILD_MEMBER_INFO& m : guild.m_memberList)
        EXPECT_EQ(m.m_contribution, 0.0f);
}

TEST_F(GuildInfoTest, ListPacketsTakeWholeEntriesOnly)
{
    PacketBuilder b;
    b.U16(0x0154).U16(0);
    Member(b, 1, 11, "Orwen", 100);
    std::vector<uint8_t> packet = b.WithLength();
    // After the 4-byte header there are now 164 bytes: one whole entry of 104 and 60 left over.
    // The rest is dropped without refusing the packet.
    packet.resize(packet.size() + 60, 0x41);  // part of a second entry
    ASSERT_TRUE(Apply(packet));
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Orwen"});
    EXPECT_EQ(guild.m_memberCount, 1);

    // Shorter than the fixed part: nothing changes.
    const std::vector<uint8_t> shorts[] = {{0x50, 0x01}, {0x6C, 0x01, 1, 0, 0}, {0x60, 0x01, 4}};
    for (const auto& p : shorts)
        EXPECT_FALSE(Apply(p));
    EXPECT_EQ(guild.m_guildId, 0);
    // The member from the first packet is still there, so a refused packet does not clear the list
    // first.
    EXPECT_EQ(guild.m_memberList.size(), 1u);
}

// Names need not be unique: the first match goes and account 2 stays. The whole name must match,
// so "Orwe" removes nobody. The single refresh shows that neither adding a member nor a failed
// removal causes one.
TEST_F(GuildInfoTest, RemoveByNameTakesTheFirstOfTwo)
{
    guild.AddMember(Named(1, 11, "Orwen"));
    guild.AddMember(Named(2, 12, "Orwen"));
    EXPECT_TRUE(guild.RemoveMemberByName("Orwen"));
    ASSERT_EQ(guild.m_memberList.size(), 1u);
    EXPECT_EQ(guild.m_memberList.front().m_accountId, 2);
    EXPECT_FALSE(guild.RemoveMemberByName("Orwe"));
    EXPECT_EQ(windows.guildRefreshes, 1);
}

TEST_F(GuildInfoTest, PositionsAreSortedAndNamed)
{
    PacketBuilder names;
    // The names come in a packet of their own, ahead of the list, so that the positions can pick
    // them up when they are built.
    names.U16(0x0166).U16(0).I32(0).Text("Founder", 24).I32(3).Text("badword", 24);
    ASSERT_TRUE(Apply(names.WithLength()));
    // The filtered text is what gets stored, with an asterisk for each of the seven letters.
    EXPECT_EQ(guild.m_positionNames[3], "*******");

    PacketBuilder list;
    list.U16(0x0160).U16(0);
    // The ids are sent out of order to show the sorting. 0x111 has three bits set, one for each of
    // the three rights added up below.
    for (int32_t id : {3, 0, 2})
        list.I32(id).I32(0x111).I32(id * 10).I32(5);
    ASSERT_TRUE(Apply(list.WithLength()));
    std::vector<int32_t> ids;
    for (const GUILD_POSITION_INFO& p : guild.m_positionList)
        ids.push_back(p.m_positionId);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 2, 3}));
    const GUILD_POSITION_INFO& founder = guild.m_positionList.front();
    EXPECT_EQ(founder.m_positionName, "Founder");
    EXPECT_EQ(founder.m_canInvite + founder.m_canPunish + founder.m_canUseStorage, 3);
    EXPECT_TRUE(guild.m_positionNames.count(2));  // named empty on the way

    // An edit for an id not in the list adds nothing.
    GUILD_POSITION_INFO nine;
    nine.m_positionId = 9;
    guild.UpdatePosition(nine);
    EXPECT_EQ(guild.m_positionList.size(), 3u);

    // A member moved to an unnamed position gets an empty name.
    guild.AddMember(Named(1, 11, "Orwen"));
    PacketBuilder move;
    // Account 1 and character 11 are those of the member just added; 8 is the new position, which
    // has no name yet.
    move.U16(0x0156).U16(0).I32(1).I32(11).I32(8);
    ASSERT_TRUE(Apply(move.WithLength()));
    EXPECT_EQ(guild.m_memberList.front().m_positionId, 8);
    EXPECT_EQ(guild.m_memberList.front().m_positionName, "");
    EXPECT_TRUE(guild.m_positionNames.count(8));
}

TEST_F(GuildInfoTest, RelationsAreCountedAndRemovedByKind)
{
    PacketBuilder b;
    b.U16(0x014C).U16(0);
    // The three entries have kinds 0, 1 and 4. The last stays in the list but is in neither count.
    b.I32(0).I32(500).Text("Ashen Vow", 24);
    b.I32(1).I32(501).Text("Pale Crows", 24);
    b.I32(4).I32(502).Text("Odd", 24);
    ASSERT_TRUE(Apply(b.WithLength()));
    EXPECT_EQ(guild.CountRelations(0), 1);
    EXPECT_EQ(guild.CountRelations(1), 1);
    // Both id and kind must match, so relation 500, which has kind 0, is left alone.
    guild.RemoveRelation(500, 1);  // wrong kind
    EXPECT_EQ(guild.m_relationList.size(), 3u);

    // Incremental packets wait for the information window's request.
    PacketBuilder add;
    add.U16(0x0185).I32(0).I32(503).Text("Late", 24);
    // A packet that is ignored for now still counts as handled, so only the list size shows that
    // nothing was added.
    ASSERT_TRUE(Apply(add.bytes));
    EXPECT_EQ(guild.m_relationList.size(), 3u);
    // With this flag set, the very same bytes are stored.
    guild.m_requested[0] = 1;
    ASSERT_TRUE(Apply(add.bytes));
    EXPECT_EQ(guild.CountRelations(0), 2);
}

TEST_F(GuildInfoTest, BasicInformationAndMoney)
{
    PacketBuilder b;
    b.U16(0x01B6);
    // All eleven values differ, so a field read from the wrong place shows up as a wrong number.
    for (int32_t v : {77, 5, 12, 40, 60, 1000, 2, 300, -20, 15, 4})
        b.I32(v);
    b.Text("Ember Watch", 24).Text("Ilvaro", 24).Text("mirefen.gat", 16).I32(5000);
    ASSERT_TRUE(Apply(b.bytes));
    EXPECT_EQ(guild.m_guildId, 77);
    EXPECT_EQ(guild.m_tendencyX, -20);
    EXPECT_EQ(guild.m_emblemVersion, 4);
    EXPECT_EQ(guild.m_onlineCount, 12);
    EXPECT_EQ(guild.m_money, 5000);
    EXPECT_EQ(guild.m_territory, "mirefen.gat");
    EXPECT_EQ(guild.m_isMaster, 1);

    // Packet 0x01B8 carries a result but no amount. The sum comes from the session, 5000 + 250 =
    // 5250, and the pending amount is then zeroed so that it cannot be added twice.
    session.pending = 250;
    const std::vector<uint8_t> ok = {0xB8, 0x01, 1};
    ASSERT_TRUE(Apply(ok));
    EXPECT_EQ(guild.m_money, 5250);
    EXPECT_EQ(session.pending, 0);
}

TEST_F(GuildInfoTest, ExpulsionKeepsTheListsAndLeavingClears)
{
    guild.m_guildId = 77;
    guild.m_guildName = "Ember Watch";
    guild.m_requested[1] = 1;
    guild.AddMember(Named(1, 11, "Orwen"));
    PacketBuilder other;
    other.U16(0x0839).Text("Orwen", 24).Text("idle", 40);
    // Expelling someone else moves them from the member list to the ban list, with the reason
    // given.
    const GuildLeaveNotice n = ApplyGuildExpelled(guild, other.bytes.data(), other.bytes.size());
    EXPECT_TRUE(n.applied && !n.isPlayer);
    EXPECT_TRUE(guild.m_memberList.empty());
    ASSERT_EQ(guild.m_banList.size(), 1u);
    EXPECT_EQ(guild.m_banList.front().m_reason, "idle");

    guild.AddMember(Named(2, 12, "Tessaly"));
    PacketBuilder me;
    // When the player is expelled only the guild id is reset here. The name, the members and the
    // request flags stay, so code that asks whether there is a guild must look at the id.
    me.U16(0x0839).Text("Ilvaro", 24).Text("", 40);
    EXPECT_TRUE(ApplyGuildExpelled(guild, me.bytes.data(), me.bytes.size()).isPlayer);
    EXPECT_EQ(guild.m_guildId, 0);
    EXPECT_EQ(guild.m_guildName, "Ember Watch");
    EXPECT_EQ(guild.m_memberList.size(), 1u);
    EXPECT_EQ(guild.m_requested[1], 1);

    // Leaving by oneself, unlike expulsion, empties the member list and also resets the tab mask
    // to -1 and the request flags to 0.
    PacketBuilder leave;
    leave.U16(0x015A).Text("Ilvaro", 24).Text("", 40);
    ASSERT_TRUE(Apply(leave.bytes));
    EXPECT_TRUE(guild.m_memberList.empty());
    EXPECT_EQ(guild.m_tabMask, -1);
    EXPECT_EQ(guild.m_onlineCount, 0);
    EXPECT_EQ(guild.m_requested[1], 0);
}

}  // namespace
