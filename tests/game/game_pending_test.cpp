// Routes of the game mode not built yet: the zone packets without a handler
// and the mode messages without a request. Each stands in its list file; the
// game mode skips it and logs it once.
#include "game_fakes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/guild_rights.h"
#include "game/pending_packets.h"
#include "net/net_alerts.h"
#include "net/packet_len_table.h"
#include "shell/pending_list_file.h"
#include "shell/pending_routes.h"

using namespace gametest;
using testing_pending::ReadPendingList;

namespace {

// The zone server's ids the game knows: 461 go to handlers, 34 are worked in
// the pump and 30 are read and dropped.
constexpr size_t kKnownZoneIds = 525;

class PendingTest : public GameModeTest {
protected:
    PendingTest() {
        Enter();
        SetNetLog([this](const std::string& line) { netLog.push_back(line); });
        SetPendingLog([this](const std::string& line) { pendingLog.push_back(line); });
    }
    ~PendingTest() override {
        SetNetLog(nullptr);
        SetPendingLog(nullptr);
    }
    std::vector<std::string> netLog, pendingLog;
};

// The least packet of the id: zeros, with its length where a variable one
// carries it.
std::vector<uint8_t> LeastPacket(int id, const PACKET_LEN_INFO& info) {
    const int length = info.m_len > 0 ? info.m_len : info.m_minLen;
    std::vector<uint8_t> packet(size_t(length), 0);
    packet[0] = uint8_t(id);
    packet[1] = uint8_t(id >> 8);
    if (info.m_len < 0) {
        packet[2] = uint8_t(length);
        packet[3] = uint8_t(length >> 8);
    }
    return packet;
}

std::string Hex(int id) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

} // namespace

// The ids of the length table the pump has no handler for and the game knows
// are the list; each of them, received, logs as not built yet. With the
// handled ones they make up the game's known ids.
TEST_F(PendingTest, ThePumpsUnbuiltPacketsAreTheList) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_TRUE(std::ifstream(std::string(root ? root : ".") + "/tests/game/pending-packets.txt").good());
    const std::vector<int> listed = ReadPendingList("tests/game/pending-packets.txt");
    EXPECT_EQ(MakePendingPackets().Ids(), listed);
    // Every zone packet the game knows has its handler: the list stays
    // empty, and a packet known but not handled fails here.
    EXPECT_TRUE(listed.empty()) << listed.size() << " packet(s) pending";
    size_t handled = 0;
    std::vector<std::string> expected;
    for (const auto& [id, info] : GetPacketLenTable().Rows()) {
        if (mode->HandlesPacket(uint16_t(id))) {
            EXPECT_FALSE(std::binary_search(listed.begin(), listed.end(), id)) << Hex(id) << " has a handler";
            ++handled;
        } else if (std::binary_search(listed.begin(), listed.end(), id)) {
            Deliver(LeastPacket(id, info));
            mode->PumpPackets();
            expected.push_back("not built yet: packet " + Hex(id));
        }
    }
    EXPECT_EQ(pendingLog, expected);  // every listed id is a packet of the table
    // The replay's own event records have no row of the table.
    EXPECT_TRUE(mode->HandlesPacket(0x08AE));
    EXPECT_EQ(handled + 1 + listed.size(), kKnownZoneIds);
    EXPECT_TRUE(connection.IsConnected());
}

TEST_F(PendingTest, AnUnbuiltPacketLogsOnceAndKeepsTheStream) {
    // The first listed id a server can send (the replay's own pseudo-packet
    // has no row of the length table).
    const std::vector<int> listed = ReadPendingList("tests/game/pending-packets.txt");
    const auto& rows = GetPacketLenTable().Rows();
    const auto first = std::find_if(listed.begin(), listed.end(), [&](int id) { return rows.count(id) > 0; });
    // Every zone packet has its handler now; the check returns with the
    // next id listed.
    if (first == listed.end()) GTEST_SKIP() << "no zone packet is pending";
    const int id = *first;
    const std::vector<uint8_t> packet = LeastPacket(id, rows.at(id));
    Deliver(packet);
    Deliver(packet);
    Deliver(Packet(0x014E, {{4, 6}}));
    mode->PumpPackets();
    EXPECT_EQ(pendingLog, std::vector<std::string>{"not built yet: packet " + Hex(id)});
    EXPECT_EQ(g_guildMenuMask, 6);  // what came behind is handled
}

// Each listed mode message returns 0 and logs once; the list is the code's.
TEST_F(PendingTest, UnbuiltModeMessagesAreTheList) {
    const std::vector<int> listed = ReadPendingList("tests/game/pending-mode-messages.txt");
    EXPECT_EQ(MakePendingModeMessages().Ids(), listed);
    // Every mode message has its request: the list stays empty.
    EXPECT_TRUE(listed.empty()) << listed.size() << " mode message(s) pending";
    std::vector<std::string> expected;
    for (int msg : listed) {
        EXPECT_EQ(mode->SendMsg(msg), 0) << msg;
        EXPECT_EQ(mode->SendMsg(msg), 0) << msg;
        expected.push_back("not built yet: mode message " + std::to_string(msg));
    }
    EXPECT_EQ(pendingLog, expected);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PendingTest, MessagesThatAskForNothingAreNotPending) {
    for (int msg : {36, 85, 98, 160, 161, 167, 290}) EXPECT_EQ(mode->SendMsg(msg), 0);
    EXPECT_TRUE(pendingLog.empty());
}
