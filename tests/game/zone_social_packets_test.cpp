// Chat-room signs and join answers, the clan, rankings, server sounds and
// small notices, and the rates: the chat lines, signs, window messages and
// sounds each packet gives, and the packets a hostile server could send.
#include <array>
#include <string>
#include <vector>

#include "../data/tables/table_test_env.h"
#include "actors/game_actor.h"
#include "data/tables/clan_info_mgr.h"
#include "fake_move_services.h"
#include "net/net_alerts.h"
#include "game/packets/zone_social_packets.h"
#include "packet_group_fixture.h"
#include "packets/zone_social_packets.h"
#include "ui/balloon/chatroom_info.h"
#include "ui/balloon/ui_title_boxes.h"

using namespace gametest;

namespace {

constexpr uint32_t kRed = 0xFF, kOwner = 110031, kAway = 110099;

// An actor in sight that keeps the room signs it was given or lost.
class SignActor final : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
    int SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4) override {
        if (message == 32) {
            const auto* room = reinterpret_cast<const CHATROOM_INFO*>(par1);
            signs.push_back(room->title + " " + std::to_string(room->currentMembers) + "/" +
                            std::to_string(room->memberLimit));
            return 0;
        }
        if (message == 33) {
            signs.push_back("off");
            return 0;
        }
        return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    std::vector<std::string> signs;
};

class ZoneSocialTest : public PacketGroupTest<game::ZoneSocialPackets> {
protected:
    ZoneSocialTest() {
        owner = new SignActor;
        owner->m_id = kOwner;
        mode.World()->AddActor(owner);
        CClanInfoMgr::CreateInstance();
    }
    ~ZoneSocialTest() override { CClanInfoMgr::DestroyInstance(); }
    void Receive(const std::vector<uint8_t>& packet) {
        chat.ui.clear();
        mode.chatLines.clear();
        windows.opened.clear();
        windows.closed.clear();
        windows.windowMsgArgs.clear();
        PacketGroupTest::Receive(packet);
    }
    std::vector<std::string> ChatTexts() const {
        std::vector<std::string> out;
        for (const ChatUi& ui : chat.ui)
            if (ui.message == 1) out.push_back(ui.text);
        return out;
    }
    SignActor* owner = nullptr;
    FakeMoveServices sounds;
    tabletest::FakeWindows tableWindows;
};

// --- Chat rooms ---
TEST_F(ZoneSocialTest, RoomSignsFollowTheirOwners) {
    const std::string longTitle = std::string(60, 'L') + std::string(20, 'x');
    Receive(packets::ChatRoomSign(0x00D7, kOwner, 501, 20, 1, 1, "Lantern fair talk"));
    Receive(packets::ChatRoomSign(0x00D7, kOwner, 502, 8, 3, 1, longTitle));
    EXPECT_EQ(owner->signs, (std::vector<std::string>{"Lantern fair talk 1/20", std::string(60, 'L') + " 3/8"}));
    // An owner out of sight gets no sign, and nothing on closing either,
    // but the room stays noted.
    Receive(packets::ChatRoomSign(0x00D7, kAway, 503, 5, 1, 1, "Far"));
    EXPECT_EQ(state.m_chatRoomOwners.at(503), kAway);
    Receive(packets::ChatRoomClosed(503));
    Receive(packets::ChatRoomClosed(501));
    EXPECT_EQ(owner->signs.back(), "off");
    EXPECT_EQ(owner->signs.size(), 3u);
    // A room never shown is not added by looking it up.
    Receive(packets::ChatRoomClosed(999));
    EXPECT_EQ(state.m_chatRoomOwners.count(999), 0u);
    EXPECT_EQ(state.m_chatRoomOwners.size(), 3u);
    // A packet shorter than its head changes nothing.
    packets::Bytes shortSign = packets::ChatRoomSign(0x00D7, kOwner, 504, 5, 1, 1, "");
    shortSign.pop_back();
    shortSign[2] = uint8_t(shortSign.size());
    Receive(shortSign);
    EXPECT_EQ(state.m_chatRoomOwners.count(504), 0u);
}

TEST_F(ZoneSocialTest, ChangedRoomOpensItsWindowAndClosingShutsIt) {
    Receive(packets::ChatRoomSign(0x00DF, kOwner, 601, 20, 4, 1, "Mill talk"));
    EXPECT_EQ(windows.opened, (std::vector<int>{28}));
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    EXPECT_EQ(windows.windowMsgArgs[0][1], 34);
    EXPECT_EQ(state.m_chatRoomValues[3], 601);
    EXPECT_EQ(state.m_chatRoomTitle, "Mill talk");
    windows.open = {28};
    Receive(packets::ChatRoomClosed(602));  // another room: the window stays
    EXPECT_TRUE(windows.closed.empty());
    Receive(packets::ChatRoomClosed(601));
    EXPECT_EQ(windows.closed, (std::vector<int>{28, 30}));
}

// The member list of a room the user entered: the owner's sign goes; the
// room window lists the members only for the room the sign shows.
TEST_F(ZoneSocialTest, RoomMembersListTheRoomTheOwnersSignShows) {
    UIChatRoomTitle sign;  // what the owner's sign shows
    sign.m_room.title = "Lantern fair talk";
    sign.m_room.type = 1;
    sign.m_room.currentMembers = 1;
    sign.m_room.memberLimit = 20;
    sign.m_room.roomId = 701;
    owner->m_nameBalloon = &sign;
    windows.textMsgs = {{28, 44}};
    Receive(packets::ChatRoomSign(0x00D7, kOwner, 701, 20, 1, 1, "Lantern fair talk"));
    Receive(packets::ChatRoomSign(0x00D7, kAway, 702, 5, 1, 1, "Far"));
    owner->signs.clear();

    // An owner out of sight, or a room never shown: only the wait ends.
    for (int32_t room : {702, 999}) {
        state.m_chatJoinPending = 1;
        Receive(packets::ChatRoomMembers(room, {{0, "Corwen Ashby"}}));
        EXPECT_EQ(state.m_chatJoinPending, 0) << room;
        EXPECT_TRUE(windows.opened.empty()) << room;
    }
    EXPECT_EQ(state.m_chatRoomOwners.count(999), 0u);
    EXPECT_TRUE(owner->signs.empty());

    // The owner's sign names another room: the sign goes, no list shows.
    Receive(packets::ChatRoomSign(0x00D7, kOwner, 703, 20, 1, 1, "Mill talk"));
    owner->signs.clear();
    Receive(packets::ChatRoomMembers(703, {{0, "Corwen Ashby"}}));
    EXPECT_EQ(owner->signs, (std::vector<std::string>{"off"}));
    EXPECT_TRUE(windows.opened.empty());

    // The room the sign shows: cleared, told the room, then each member
    // with its role, in packet order; the mode keeps the room.
    owner->signs.clear();
    Receive(packets::ChatRoomMembers(701, {{0, "Corwen Ashby"}, {1, std::string(24, 'W') + "x"}}));
    EXPECT_EQ(owner->signs, (std::vector<std::string>{"off"}));
    EXPECT_EQ(windows.opened, (std::vector<int>{28}));
    ASSERT_EQ(windows.windowMsgArgs.size(), 4u);
    EXPECT_EQ(windows.windowMsgArgs[0][1], 43);
    EXPECT_EQ(windows.windowMsgArgs[1][1], 34);
    EXPECT_EQ(windows.windowMsgArgs[2][3], 0);
    EXPECT_EQ(windows.windowMsgArgs[3][3], 1);
    EXPECT_EQ(windows.windowTexts, (std::vector<std::string>{"Corwen Ashby", std::string(24, 'W')}));
    EXPECT_EQ(state.m_chatRoomTitle, "Lantern fair talk");
    EXPECT_EQ(state.m_chatRoomValues, (std::array<int32_t, 4>{1, 2, 20, 701}));

    // A length word past the packet counts only the whole entries received.
    packets::Bytes cut = packets::ChatRoomMembers(701, {{0, "Corwen Ashby"}, {1, "Rowan"}});
    cut.resize(cut.size() - 1);
    windows.windowTexts.clear();
    Receive(cut);
    EXPECT_EQ(windows.windowTexts, (std::vector<std::string>{"Corwen Ashby"}));
    EXPECT_EQ(state.m_chatRoomValues[1], 1);
    owner->m_nameBalloon = nullptr;
}

TEST_F(ZoneSocialTest, JoinAnswersByResult) {
    client.texts[1388] = "%s is busy.";
    struct Case {
        packets::Bytes packet;
        std::vector<FakePacketMode::Line> lines;
    };
    const Case cases[] = {
        {packets::JoinAnswer("Corwen Ashby", 0), {{"text 80", kRed, 0}}},
        {packets::JoinAnswer("Corwen Ashby", 1), {{"Corwen Ashbytext 2060", kRed, 0}}},
        {packets::JoinAnswer("Corwen Ashby", 2), {{"Corwen Ashbytext 2061", 0xFFFF00, 0}}},
        {packets::JoinAnswer("Corwen Ashby", 6), {}},
        {packets::JoinAnswer("Corwen Ashby", 7), {{"text 71", kRed, 0}}},
        {packets::JoinAnswerWide("Corwen Ashby", 8), {{"Corwen Ashby is busy.", kRed, 0}}},
        {packets::JoinAnswerWide("Corwen Ashby", 9), {{"text 1871", kRed, 0}}},
        {packets::JoinAnswerWide("Corwen Ashby", 0x7FFFFFFF), {}},
        // A name without a zero stops at its field.
        {packets::JoinAnswer(std::string(24, 'n'), 1), {{std::string(24, 'n') + "text 2060", kRed, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.packet));
        Receive(c.packet);
        ASSERT_FALSE(chat.ui.empty());
        EXPECT_EQ(chat.ui[0].message, 3);
        EXPECT_EQ(mode.chatLines, c.lines);
    }
}

// --- The clan ---
TEST_F(ZoneSocialTest, ClanRecordCountsAndChat) {
    CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
    Receive(packets::ClanInfo(77, "Reedwardens", "Isel Brookhollow", "meadow", {}, {}));
    EXPECT_TRUE(clan.m_hasClan);
    EXPECT_EQ(clan.m_clanName, "Reedwardens");
    EXPECT_TRUE(clan.m_relations.empty());
    EXPECT_EQ(tableWindows.clanRefreshes, 1);
    Receive(packets::ClanInfo(77, "Reedwardens", std::string(30, 'm'), "meadow", {"Millfolk"}, {"Bogwights"}));
    ASSERT_EQ(clan.m_relations.size(), 2u);
    EXPECT_EQ(clan.m_relations.back().m_kind, 1);
    EXPECT_EQ(clan.m_masterName, std::string(23, 'm'));
    // Counts that promise names the packet does not hold drop it.
    packets::Bytes hostile = packets::ClanInfo(78, "Bogwights", "x", "y", {"a"}, {});
    hostile[72] = 0xFF;
    Receive(hostile);
    EXPECT_EQ(clan.m_clanId, 77);
    Receive(packets::ClanCounts(12, 40));
    EXPECT_EQ(clan.m_onlineCount, 12);
    EXPECT_EQ(clan.m_memberCount, 40);
    Receive(packets::ClanLeave());
    EXPECT_FALSE(clan.m_hasClan);
    EXPECT_EQ(tableWindows.clanRefreshes, 3);

    struct Case {
        size_t textBytes;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{219, true}, Case{220, true}, Case{221, false}}) {
        SCOPED_TRACE(c.textBytes);
        Receive(packets::ClanChat(std::string(c.textBytes, 'c')));
        ASSERT_EQ(chat.ui.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(chat.ui[0].text, std::string(c.textBytes, 'c'));
            EXPECT_EQ(chat.ui[0].colour, 0xB4B4FFu);
            EXPECT_EQ(chat.ui[0].displayType, 20);
        }
    }
}

// --- Rankings ---
// The title, ten ranks, a rule, the player's own points and a closing rule:
// fourteen lines whatever the packet holds.
TEST_F(ZoneSocialTest, RankingPrintsFourteenFramedLines) {
    const std::array<std::string, 10> names = {"Wren Tallow", "", std::string(24, 'z')};
    const std::array<int32_t, 10> points = {1200, 5, 123456};
    Receive(packets::Ranking(1, names, points, 42));
    ASSERT_EQ(chat.ui.size(), 14u);
    EXPECT_EQ(chat.ui[0].text, "=========== ALCHEMIST RANK =============");
    EXPECT_EQ(chat.ui[0].colour, 0x9BCD9Bu);
    EXPECT_EQ(chat.ui[1].text, "[  1 ] Wren Tallow         :  1200 POINT");
    EXPECT_EQ(chat.ui[1].colour, 0xCDFFCDu);
    EXPECT_EQ(chat.ui[2].text, "[  2 ]                     :     5 POINT");
    EXPECT_EQ(chat.ui[3].text, "[  3 ] " + std::string(24, 'z') + "  :  123456 POINT");
    EXPECT_EQ(chat.ui[10].text, "[ 10 ]                     :     0 POINT");
    EXPECT_EQ(chat.ui[11].text, "===========================================");
    EXPECT_EQ(chat.ui[12].text, "MY POINT    :    42 POINT ");
    EXPECT_EQ(chat.ui[12].colour, 0xCDFFCDu);
    EXPECT_EQ(chat.ui[13].colour, 0x9BCD9Bu);
    // An unknown kind has the rule for its title and colour 0 throughout;
    // a packet cut short still prints its fourteen lines.
    packets::Bytes cut = packets::Ranking(7, names, points, 42);
    cut.resize(40);
    Receive(cut);
    ASSERT_EQ(chat.ui.size(), 14u);
    EXPECT_EQ(chat.ui[0].text, "===========================================");
    for (const ChatUi& ui : chat.ui) EXPECT_EQ(ui.colour, 0u);
}

// --- Sounds and small notices ---
TEST_F(ZoneSocialTest, ServerSoundsPlayRepeatAndStop) {
    Receive(packets::SoundEffect("mill_bell.wav", 1, 30000, 0));
    Receive(packets::SoundEffect("mill_bell.wav", 1, 30000, kOwner));
    Receive(packets::SoundEffect("pond.wav", 2, 0, 0));  // never started: nothing
    EXPECT_EQ(mode.soundSources.size(), 2u);
    Receive(packets::SoundEffect("mill_bell.wav", 2, 0, 0));
    ASSERT_EQ(mode.soundSources.size(), 1u);
    EXPECT_EQ(mode.soundSources[0].second, int32_t(kOwner));
    Receive(packets::SoundEffect("gong.wav", 0, 0, kAway));
    Receive(packets::SoundEffect("gong.wav", 9, 0, 0));  // another act: nothing
    EXPECT_EQ(sounds.waves, (std::vector<std::string>{"mill_bell.wav", "mill_bell.wav", "gong.wav"}));
    // A name that is no plain file name is refused, logged once.
    std::vector<std::string> log;
    SetNetLog([&](const std::string& line) { log.push_back(line); });
    const std::vector<std::string> refused = {"..\\a", "../bell.wav", "bell", "a.b.wav", ".wav", std::string(24, 'w')};
    for (const std::string& name : refused)
        Receive(packets::SoundEffect(name, 0, 0, 0));
    SetNetLog(nullptr);
    EXPECT_EQ(sounds.waves.size(), 3u);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ZoneSocialTest, SmallNoticesByPacket) {
    for (const uint16_t id : {0x019E, 0x01E4, 0x01F8, 0x08B4}) Receive(packets::EmptyNotice(id));
    EXPECT_EQ(mode.aimedSkills,
              (std::vector<std::pair<int32_t, int32_t>>{{10000, 5}, {20000, 5}, {20001, 5}, {40000, 1}}));
    Receive(packets::SkillCallText(std::string(30, 'k')));
    EXPECT_EQ(state.m_skillCallText, std::string(24, 'k'));
    Receive(packets::EmptyNotice(0x08CE));
    EXPECT_EQ(mode.chatLines, (std::vector<FakePacketMode::Line>{{"text 1950", kRed, 0}}));

    struct Case {
        packets::Bytes packet;
        std::vector<FakePacketMode::Line> lines;
        std::vector<std::array<intptr_t, 6>> windowMsgs;
        std::vector<int> closed;
    };
    const Case cases[] = {
        {packets::MergeResult(3, 9, 0), {{"text 2171", 0x64FFFF, 0}}, {{227, 60, 3, 9, 0, 0}}, {227}},
        {packets::MergeResult(3, 9, 1), {{"text 2172", kRed, 0}}, {}, {227}},
        {packets::MergeResult(3, 9, 5), {}, {}, {227}},
        {packets::MileageInfo(7, -2, 100, 200), {}, {{284, 34, 1, 100, 200, -2}}, {}},
        {packets::DynamicNpcResult(3), {{"text 2631", 0x64FFFF, 0}}, {}, {}},
        {packets::DynamicNpcResult(2), {{"dynamic npc not found ", 0x64FFFF, 0}}, {}, {}},
        {packets::DynamicNpcResult(1), {{"dynamic npc create error found(unknown) ", 0x64FFFF, 0}}, {}, {}},
        {packets::DynamicNpcResult(0), {}, {}, {}},
    };
    windows.open = {227};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.packet));
        Receive(c.packet);
        EXPECT_EQ(mode.chatLines, c.lines);
        EXPECT_EQ(windows.windowMsgArgs, c.windowMsgs);
        EXPECT_EQ(windows.closed, c.closed);
    }
}

// --- Rates ---
TEST_F(ZoneSocialTest, RatesShowThreeFramedLines) {
    client.texts[2330] = " %.1f (%.1f %.1f %.1f %s %.1f)";
    g_session.m_serverName = std::string("Tarnwick");
    // Kind 1 twice: the second holds; kind 9 is skipped.
    Receive(packets::RateInfo(0x097B, 1500, 2000, 300,
                              {{0, 1000, 1000, 100}, {1, 1, 1, 1}, {1, 300, 400, 200}, {3, 200, 600, 100},
                               {9, 9000, 9000, 9000}}));
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{
                               std::string(66, '='),
                               "text 1933 1.5 (1.0 0.2 0.3 Tarnwick 0.0)",
                               "text 1934 2.0 (1.0 0.6 0.4 Tarnwick 0.0)",
                               "text 1935 0.3 (0.1 0.1 0.2 Tarnwick 0.0)",
                               std::string(66, '='),
                           }));
    EXPECT_EQ(chat.ui[1].colour, 0x62B0FFu);
    EXPECT_EQ(state.m_noticeBalloonTime, clock.NowMs());
    // No whole record: nothing, though the totals are there.
    for (const size_t cut : {16u, 28u, 10u}) {
        packets::Bytes packet = packets::RateInfo(0x08CB, 1500, 1, 1, {{0, 1, 1, 1}});
        packet.resize(cut);
        if (cut >= 4) packet[2] = uint8_t(cut);
        Receive(packet);
        EXPECT_TRUE(chat.ui.empty()) << cut;
    }
}

} // namespace
