// The packet pump: bytes through a scripted connection.
#include "game_fakes.h"

#include "game/guild_rights.h"
#include "game/packet_reader.h"
#include "net/net_alerts.h"
#include "replay/memory_replay.h"

using namespace gametest;

// Declared here so the fixture can put it back to 0 before each test; an hour left over from an
// earlier test would upset the play-time notices.
extern int32_t g_lastPlayHourNotice;

namespace {

// Concatenates whole packets into one delivery, so that a single pump finds them back to back.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Its handling ends in g_guildMenuMask, so the tests use it as a marker: the global shows whether
// the packet was reached and which came last.
std::vector<uint8_t> GuildMask(uint32_t mask) { return Packet(0x014E, {{4, mask}}); }

class PumpTest : public GameModeTest {
protected:
    PumpTest() {
        // -1 stands for "no mask packet dispatched yet"; the masks sent below are all positive.
        g_guildMenuMask = -1;
        g_lastPlayHourNotice = 0;
        // Installed before Enter, so lines logged while entering are kept too.
        SetNetLog([this](const std::string& line) { log.push_back(line); });
        Enter();
    }
    // The sink captures this, so it is removed before the log vector is destroyed with the
    // fixture.
    ~PumpTest() override { SetNetLog(nullptr); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(PumpTest, PacketsOfOneFrameAreAllDispatchedInArrivalOrder) {
    Deliver(Join({GuildMask(1), Packet(0x013A, {{2, 0xFFFE}}), GuildMask(2)}));
    mode->PumpPackets();
    // The two masks differ, so 2 proves the last packet was handled last; 1 would mean a reversed
    // or cut-off order.
    EXPECT_EQ(g_guildMenuMask, 2);
    EXPECT_EQ(g_session.m_attackRange, -2);  // sign-extended
}

TEST_F(PumpTest, DroppedAndUnhandledIdsKeepTheStream) {
    // 0x0075 is dropped (variable length); 0x0064 is in the length table
    // but not the game's: skipped whole and logged once.
    const std::vector<uint8_t> dropped = Packet(0x0075, {{2, 11}, {4, 7}, {3, 0}});
    std::vector<uint8_t> unhandled = Packet(0x0064);
    // Two id bytes and 53 filler bytes. Skipping too few would leave 0x4141 to be read as the next
    // id, and the mask 5 behind would not arrive.
    unhandled.resize(55, 0x41);
    Deliver(Join({dropped, unhandled, unhandled, GuildMask(5)}));
    mode->PumpPackets();
    EXPECT_EQ(g_guildMenuMask, 5);
    // Two such packets came in, but the id may be logged only once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("0x0064") != std::string::npos; }), 1);
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(PumpTest, AnIdTheLengthTableDoesNotKnowLosesTheConnection) {
    // Without a known length the start of the next packet cannot be found, so the valid mask
    // packet behind it has to be lost as well.
    Deliver(Join({Packet(0x7FFF, {{4, 0}}), GuildMask(3)}));
    mode->PumpPackets();
    EXPECT_EQ(g_guildMenuMask, -1);  // what came behind it is gone
    EXPECT_FALSE(connection.IsConnected());
    // "text 2" is message 2 in the form RecordingClient::MsgStr gives to ids without a text of
    // their own.
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 2"});
    EXPECT_FALSE(log.empty());
}

TEST_F(PumpTest, TheGreetingFrameDispatchesNothing) {
    g_session.m_isGreetingPending = 1;
    // Three of the greeting's four bytes: the flag has to stay set until the fourth arrives.
    Deliver({1, 2, 3});
    mode->PumpPackets();
    EXPECT_EQ(g_session.m_isGreetingPending, 1);
    // The fourth byte comes together with a complete packet. That pump only clears the flag, and
    // the mask 9 waits for the next one.
    Deliver(Join({{4}, GuildMask(9)}));
    mode->PumpPackets();
    EXPECT_EQ(g_session.m_isGreetingPending, 0);
    EXPECT_EQ(g_guildMenuMask, -1);
    mode->PumpPackets();
    EXPECT_EQ(g_guildMenuMask, 9);
}

TEST_F(PumpTest, ThePlayTimeNoticeComesOncePerHour) {
    clock.Advance(3600000);
    mode->PumpPackets();
    // At one and a half hours no notice is due; the next falls at two hours, and the repeated pump
    // at that same time must not add another.
    clock.Advance(1800000);
    mode->PumpPackets();
    clock.Advance(1800000);
    mode->PumpPackets();
    mode->PumpPackets();
    EXPECT_EQ(windows.notices, (std::vector<std::string>{"1 시간이 경과했습니다.", "2 시간이 경과했습니다."}));
    EXPECT_EQ(mode->m_noticeBalloonTime, clock.NowMs());
}

TEST_F(PumpTest, APollFailureReportsTheLossAndThePumpGoesOn) {
    Deliver(GuildMask(4));
    // The mask packet is already buffered, so the failure of the pump's own poll must not keep it
    // from being dispatched.
    connection.Poll();  // received last frame, not yet taken
    sockets.Last()->peerClosed = true;
    mode->PumpPackets();
    EXPECT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(g_guildMenuMask, 4);
}

TEST_F(PumpTest, NoEncryptionIsAChatLineNotABox) {
    Deliver(Packet(0x01C7));
    mode->PumpPackets();
    EXPECT_EQ(windows.chatLines, std::vector<std::string>{"No Packet Encryption !!!"});
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(PumpTest, GuildRightsBits) {
    struct Case {
        uint32_t rights;
        uint8_t master;
        int invite, expel, isMaster;
    };
    // Bit 0x01 grants inviting and bit 0x10 expelling; 0xEE sets every other bit of the byte and
    // grants neither. The master byte counts apart from the rights.
    const Case cases[] = {{0x01, 0, 1, 0, 0}, {0x10, 1, 0, 1, 1}, {0x11, 0, 1, 1, 0}, {0xEE, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> packet = Packet(0x016C, {{4, 77}, {4, 3}, {4, c.rights}, {1, c.master}});
        // The named fields end at byte 15 (2 + 4 + 4 + 4 + 1); zeros fill the rest.
        packet.resize(43);
        Deliver(packet);
        mode->PumpPackets();
        EXPECT_EQ(g_myGuildId, 77);
        EXPECT_EQ(g_guildCanInvite, c.invite) << c.rights;
        EXPECT_EQ(g_guildCanExpel, c.expel) << c.rights;
        EXPECT_EQ(g_isGuildMaster, c.isMaster) << c.rights;
    }
}

// The older action packet carries 16-bit damages, the newer 32-bit ones.
TEST(GamePacketUnpack, ActorActionWidths) {
    // 0xFFFB must come out as -5 and 0x8000 as -32768, so both 16-bit damages need sign extension.
    std::vector<uint8_t> old = Packet(0x008A, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {2, 0xFFFB}, {2, 2}, {1, 8},
                                               {2, 0x8000}});
    const game::ActorActionArgs a = game::UnpackActorAction(0x008A, old.data(), int(old.size()));
    EXPECT_EQ(a.damage, -5);
    EXPECT_EQ(a.secondDamage, -32768);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.action, 8);
    EXPECT_EQ(a.targetMotionTime, 5u);

    // 70000 does not fit in 16 bits, so a reader using the old width would fail here.
    std::vector<uint8_t> wide = Packet(0x02E1, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 70000}, {2, 3}, {1, 10},
                                                {4, 0xFFFFFFFF}});
    const game::ActorActionArgs b = game::UnpackActorAction(0x02E1, wide.data(), int(wide.size()));
    EXPECT_EQ(b.damage, 70000);
    EXPECT_EQ(b.secondDamage, -1);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.action, 10);
    EXPECT_EQ(b.flag, 0);

    // This id has an extra byte between the first damage and the count; for 0x02E1 above, the flag
    // reads 0.
    std::vector<uint8_t> flagged = Packet(0x08C8, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 9}, {1, 1}, {2, 4},
                                                   {1, 11}, {4, 6}});
    const game::ActorActionArgs c = game::UnpackActorAction(0x08C8, flagged.data(), int(flagged.size()));
    EXPECT_EQ(c.flag, 1);
    EXPECT_EQ(c.count, 4);
    EXPECT_EQ(c.action, 11);
    EXPECT_EQ(c.secondDamage, 6);
}

// A field past the packet's length reads 0, whatever the buffer holds there.
TEST(GamePacketReader, FieldsPastTheLengthReadZero) {
    const uint8_t buffer[8] = {0x4E, 0x01, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // Only four of the eight bytes count. U16(2) ends exactly at the limit, while U32(2) would
    // cross it and gives 0 as a whole, not the partial 0x0000BBAA.
    const game::PacketReader r(buffer, 4);
    EXPECT_EQ(r.U16(2), 0xBBAA);
    EXPECT_EQ(r.U32(2), 0u);
    EXPECT_EQ(r.U8(4), 0);
    EXPECT_EQ(r.I16(-1), 0);
}

// Playing, the control window refreshes and no packet is read; recording,
// the recording window shows its time and packets go on.
TEST_F(PumpTest, ReplayWindowsAreRefreshedEachCall) {
    Deliver(GuildMask(6));
    // State 7 is playing: the packet stays unread in the connection and is dispatched by the
    // second pump, in recording state 2.
    MemoryReplay::Instance().SetState(7);
    mode->PumpPackets();
    EXPECT_EQ(g_guildMenuMask, -1);
    MemoryReplay::Instance().SetState(2);
    mode->PumpPackets();
    // Put back before the checks because the replay instance is shared with other tests.
    MemoryReplay::Instance().SetState(1);
    EXPECT_EQ(g_guildMenuMask, 6);
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{187, 60}, {198, 116}}));
}
