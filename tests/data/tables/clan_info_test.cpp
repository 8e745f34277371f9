/*
 * Feeds hand-built packets to the clan code and checks the state held by the single CClanInfoMgr.
 * ApplyClanPacket goes by the 16-bit id at the front: 0x098A fills in the clan, 0x0988 sets the
 * online count and 0x0989 clears everything. A packet too short for its contents is refused as a
 * whole. The restart notice has its own function, which also returns the kind of restart.
 */
#include "data/tables/clan_info_mgr.h"

#include <gtest/gtest.h>

#include "data/tables/table_test_env.h"

using tabletest::FakeWindows;
using tabletest::PacketBuilder;

namespace {

class ClanInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CClanInfoMgr::CreateInstance()); }
    void TearDown() override { CClanInfoMgr::DestroyInstance(); }
    CClanInfoMgr& Clan() { return *CClanInfoMgr::GetInstance(); }
    bool Apply(const std::vector<uint8_t>& p) { return ApplyClanPacket(Clan(), p.data(), p.size()); }

    // Builds the fixed part, 74 bytes ending in the two counts. The caller appends 24 bytes for
    // each relation name and then calls WithLength, as the length is still 0 here. The master name
    // fills its field with no room for a terminator.
    static PacketBuilder Info(uint8_t allies, uint8_t hostiles)
    {
        PacketBuilder b;
        b.U16(0x098A).U16(0).I32(6).Text("Saltwind", 24).Text(std::string(24, 'M'), 24).Text(
            "mirefen.gat", 16);
        b.U8(allies).U8(hostiles);
        return b;
    }
    FakeWindows windows;
};

TEST_F(ClanInfoTest, ClanInformationWithTwoAllies)
{
    PacketBuilder b = Info(2, 0);
    b.Text("Reedfolk", 24).Text("Cinder Kin", 24);
    ASSERT_TRUE(Apply(b.WithLength()));
    EXPECT_TRUE(Clan().m_hasClan);
    EXPECT_EQ(Clan().m_clanId, 6);
    EXPECT_EQ(Clan().m_clanName, "Saltwind");
    EXPECT_EQ(Clan().m_masterName, std::string(23, 'M'));  // 23 of the 24 bytes
    EXPECT_EQ(Clan().m_territoryMap, "mirefen.gat");
    ASSERT_EQ(Clan().m_relations.size(), 2u);
    for (const CLAN_RELATION& r : Clan().m_relations)
        EXPECT_EQ(r.m_kind, 0);
    EXPECT_EQ(windows.clanRefreshes, 1);

    // Numbers are little-endian: 0x88, 0x09 is id 0x0988, and 9, 0 is the online count.
    const std::vector<uint8_t> online = {0x88, 0x09, 9, 0, 1, 0};
    ASSERT_TRUE(Apply(online));
    EXPECT_EQ(Clan().m_onlineCount, 9);

    const std::vector<uint8_t> left = {0x89, 0x09};
    ASSERT_TRUE(Apply(left));
    EXPECT_FALSE(Clan().m_hasClan);
    EXPECT_TRUE(Clan().m_clanName.empty() && Clan().m_relations.empty());
    EXPECT_EQ(Clan().m_onlineCount, 0);
    EXPECT_EQ(windows.clanRefreshes, 2);
}

TEST_F(ClanInfoTest, CountsBeyondThePacketChangeNothing)
{
    // The counts promise three names, 72 bytes, but only 48 follow. The two complete names must
    // not be stored either.
    PacketBuilder b = Info(2, 1);
    b.Text("Reedfolk", 24).Text("Cinder Kin", 24);  // the hostile name is missing
    EXPECT_FALSE(Apply(b.WithLength()));
    EXPECT_FALSE(Clan().m_hasClan);
    EXPECT_TRUE(Clan().m_relations.empty());

    std::vector<uint8_t> shortInfo = Info(0, 0).WithLength();
    // Leaves 73 bytes, one short of the fixed part.
    shortInfo.pop_back();
    EXPECT_FALSE(Apply(shortInfo));
    EXPECT_FALSE(Apply({0x88, 0x09, 9}));
    EXPECT_EQ(windows.clanRefreshes, 0);
}

TEST_F(ClanInfoTest, RestartNoticeClearsAndTellsTheKind)
{
    ASSERT_TRUE(Apply(Info(0, 0).WithLength()));
    const uint8_t stay[] = {0xB3, 0x00, 0};
    EXPECT_EQ(ApplyClanOnRestart(Clan(), stay, sizeof stay), 0);
    EXPECT_FALSE(Clan().m_hasClan);
    const uint8_t toLogin[] = {0xB3, 0x00, 1};
    EXPECT_EQ(ApplyClanOnRestart(Clan(), toLogin, sizeof toLogin), 1);
    // Two bytes hold the id but not the kind, so the answer is -1 rather than a kind.
    EXPECT_EQ(ApplyClanOnRestart(Clan(), toLogin, 2), -1);
}

TEST_F(ClanInfoTest, ASecondInstanceIsRefused)
{
    // A marker value: it would be lost if the refused call replaced or reset the instance.
    Clan().m_clanId = 3;
    EXPECT_FALSE(CClanInfoMgr::CreateInstance());
    EXPECT_EQ(Clan().m_clanId, 3);
}

}  // namespace
