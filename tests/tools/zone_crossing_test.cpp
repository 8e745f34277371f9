// The local world's two zone servers on 127.0.0.1: the user walks onto the
// sample map's east edge, the first server sends them to the second
// (0x0092 with its port), they log in there (0x0958) on the small map's
// cell, walk onto its west edge and are sent back to the first server,
// which takes them again on the sample map's cell beside the edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "packets/character_packets.h"
#include "packets/move_packets.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "testserver/script_sections.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kAccount = 2000001;

uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }

testserver::ZoneScript LocalWorldZone(int number) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto text = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    std::string error;
    const auto section = text ? testserver::SectionText(*text, testserver::ZoneSectionName(number), &error) : std::nullopt;
    const auto script = section ? testserver::ParseZoneScript(*section, &error) : std::nullopt;
    EXPECT_TRUE(script) << error;
    return script.value_or(testserver::ZoneScript{});
}

// A zone server change as the client reads it.
struct Crossing {
    std::string file;
    int x = 0, y = 0;
    std::string address;
    uint16_t port = 0;
};
Crossing Unpack(const Bytes& p) {
    EXPECT_EQ(p.size(), 28u);
    if (p.size() != 28) return {};
    const char* name = reinterpret_cast<const char*>(p.data() + 2);
    return {std::string(name, strnlen(name, 16)), p[18] | p[19] << 8, p[20] | p[21] << 8,
            std::to_string(p[22]) + "." + std::to_string(p[23]) + "." + std::to_string(p[24]) + "." +
                std::to_string(p[25]),
            uint16_t(p[26] | p[27] << 8)};
}

class ZoneCrossing : public ::testing::Test {
protected:
    ZoneCrossing() : first(LocalWorldZone(1)), second(LocalWorldZone(2)) {
        CReassemblyPacketMgr::CreateInstance();
        CPacketScrambler::CreateInstance();
        EXPECT_TRUE(first.Start());
        EXPECT_TRUE(second.Start());
        const std::map<int, testserver::ZoneServer*> world{{1, &first}, {2, &second}};
        first.JoinWorld(1, world);
        second.JoinWorld(2, world);
    }
    ~ZoneCrossing() override {
        connection.Disconnect();
        CPacketScrambler::DestroyInstance();
        CReassemblyPacketMgr::DestroyInstance();
    }

    // The packets up to the first of `id` (that one last); what came in 5 s
    // when it never came.
    std::vector<Bytes> Until(uint16_t id) {
        std::vector<Bytes> packets;
        std::vector<uint8_t> buffer(0x10000);
        uint16_t length = 0;
        const uint32_t start = platform::NowMs();
        while (platform::NowMs() - start < 5000) {
            first.Step();
            second.Step();
            connection.Poll();
            while (connection.RecvPacket(buffer.data(), &length)) {
                packets.emplace_back(buffer.begin(), buffer.begin() + length);
                if (Id(packets.back()) == id) return packets;
            }
            platform::SleepMs(1);
        }
        return packets;
    }
    // Logs in on the server at `port` as the client does after a change.
    void Enter(uint16_t port, bool change) {
        Bytes entry(19, 0);
        entry[0] = 0x58, entry[1] = 0x09;
        std::memcpy(&entry[2], &kAccount, 4);
        ASSERT_TRUE(EnterZoneServer(connection, SERVER_ADDR{"127.0.0.1", port}, entry.data(), int(entry.size()), change));
    }
    // The cell of an entry's acceptance, as the server packs it.
    Bytes CellOf(const Bytes& accept) { return accept.size() < 9 ? Bytes{} : Bytes(accept.begin() + 6, accept.begin() + 9); }
    Bytes PackedCell(int x, int y, int dir) {
        const Bytes accept = packets::ZoneAccept(0, x, y, dir);
        return CellOf(accept);
    }
    // Walks to a warp cell; the change that follows.
    Crossing WalkOnto(int x, int y) {
        const Bytes walk = packets::WalkRequest(x, y);
        connection.SendPacket(int(walk.size()), const_cast<uint8_t*>(walk.data()));
        const auto packets = Until(0x0092);
        if (packets.empty() || Id(packets.back()) != 0x0092) {
            ADD_FAILURE() << "no zone server change after the walk to " << x << "," << y;
            return {};
        }
        return Unpack(packets.back());
    }

    testserver::ZoneServer first, second;
    CQvnConnection connection;
};

TEST_F(ZoneCrossing, TheEastEdgeLeadsToTheSecondServerAndTheWestEdgeBack) {
    Enter(first.Port(), false);
    auto accepted = Until(0x73);
    ASSERT_FALSE(accepted.empty());
    EXPECT_EQ(CellOf(accepted.back()), PackedCell(18, 10, 4));
    connection.SetBlock(false);

    Crossing east = WalkOnto(23, 10);
    EXPECT_EQ(east.file, "tarnwick02.gat");
    EXPECT_EQ(east.x, 2);
    EXPECT_EQ(east.y, 6);
    EXPECT_EQ(east.address, "127.0.0.1");
    EXPECT_EQ(east.port, second.Port());
    EXPECT_NE(second.Port(), first.Port());
    EXPECT_EQ(first.CrossingsSent(), 1);
    EXPECT_TRUE(second.AwaitsArrival());

    // The second server takes the log-in; the user stands on the small map.
    Enter(east.port, true);
    accepted = Until(0x73);
    ASSERT_FALSE(accepted.empty());
    EXPECT_EQ(CellOf(accepted.back()), PackedCell(2, 6, 4));
    ASSERT_FALSE(second.Received().empty());
    EXPECT_EQ(second.Received().front().id, 0x0958);
    EXPECT_FALSE(second.AwaitsArrival());
    connection.SetBlock(false);

    // Back over the west edge: the first server takes the user again.
    Crossing west = WalkOnto(0, 6);
    EXPECT_EQ(west.file, "tarnwick01.gat");
    EXPECT_EQ(west.x, 22);
    EXPECT_EQ(west.y, 10);
    EXPECT_EQ(west.port, first.Port());
    EXPECT_TRUE(first.AwaitsArrival());
    Enter(west.port, true);
    accepted = Until(0x73);
    ASSERT_FALSE(accepted.empty());
    EXPECT_EQ(CellOf(accepted.back()), PackedCell(22, 10, 4));
    connection.SetBlock(false);

    // The sample map's grid routes the walks from the arrival cell again.
    const Bytes walk = packets::WalkRequest(21, 10);
    connection.SendPacket(int(walk.size()), const_cast<uint8_t*>(walk.data()));
    const auto moved = Until(0x87);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(Id(moved.back()), 0x87);
    EXPECT_TRUE(first.HasClient());
    EXPECT_FALSE(second.HasClient());
}

TEST_F(ZoneCrossing, AWorldNamesTheSecondZoneServerInASectionOfItsOwn) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto text = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(testserver::ZoneServerCount(*text), 2);
    EXPECT_EQ(first.ServersNamed(), std::vector<int>{2});
    EXPECT_EQ(second.ServersNamed(), std::vector<int>{1});
    EXPECT_EQ(testserver::ZoneServerCount("[zone]\n[zone 3]\n[zone 2]\n"), 3);
    EXPECT_EQ(testserver::ZoneServerCount("[zone]\n"), 1);
    std::string error;
    EXPECT_FALSE(testserver::SectionText("[zone]\n[zone 10]\n", "zone", &error));
    EXPECT_EQ(error, "line 2: unknown section [zone 10]");
}

} // namespace
