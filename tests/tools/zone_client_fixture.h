#pragma once
// A zone server of a script on 127.0.0.1 and the client's connection to it:
// the packets the server sends, read as they come.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "platform/core/clock.h"
#include "testserver/char_server.h"

namespace zoneclient {

using Bytes = std::vector<uint8_t>;

// Little-endian fields of a packet (0 past its end).
inline uint16_t U16(const Bytes& p, size_t at) { return p.size() < at + 2 ? 0 : uint16_t(p[at] | p[at + 1] << 8); }
inline uint32_t U32(const Bytes& p, size_t at) { return U16(p, at) | uint32_t(U16(p, at + 2)) << 16; }
// A packet of an id and one 32-bit value.
inline Bytes Le32(uint16_t id, uint32_t value) {
    return {uint8_t(id), uint8_t(id >> 8), uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
// The user's attack on an actor (0x0891).
inline Bytes Attack(uint32_t target) {
    Bytes attack = Le32(0x0891, target);
    attack.push_back(7);  // attacking on
    return attack;
}

} // namespace zoneclient

class ZoneClientTest : public ::testing::Test {
protected:
    using Bytes = zoneclient::Bytes;

    explicit ZoneClientTest(testserver::ZoneScript script) : zone(std::move(script)) {
        CReassemblyPacketMgr::CreateInstance();
        CPacketScrambler::CreateInstance();
        EXPECT_TRUE(zone.Start());
    }
    ~ZoneClientTest() override {
        connection.Disconnect();
        CPacketScrambler::DestroyInstance();
        CReassemblyPacketMgr::DestroyInstance();
    }
    void Send(Bytes packet) { connection.SendPacket(int(packet.size()), packet.data()); }
    // Enters as account `account` with character `character` (0x0958,
    // answered by 0x0073); the connection reads without blocking from then on.
    bool Enter(uint32_t account, uint32_t character = 0) {
        Bytes entry(19, 0);
        entry[0] = 0x58, entry[1] = 0x09;
        std::memcpy(&entry[2], &account, 4);
        std::memcpy(&entry[6], &character, 4);
        if (!EnterZoneServer(connection, SERVER_ADDR{"127.0.0.1", zone.Port()}, entry.data(), int(entry.size()), false))
            return false;
        const bool accepted = !UntilId(0x73).empty();
        connection.SetBlock(false);
        return accepted;
    }
    // The packets up to the first that `last` takes (that one last); what
    // came in 5 s when none did.
    std::vector<Bytes> Until(const std::function<bool(const Bytes&)>& last) {
        std::vector<Bytes> packets;
        std::vector<uint8_t> buffer(0x10000);
        uint16_t length = 0;
        const uint32_t start = platform::NowMs();
        while (platform::NowMs() - start < 5000) {
            zone.Step();
            connection.Poll();
            while (connection.RecvPacket(buffer.data(), &length)) {
                packets.emplace_back(buffer.begin(), buffer.begin() + length);
                if (last(packets.back())) return packets;
            }
            platform::SleepMs(1);
        }
        return packets;
    }
    // The first packet of that id to come (none within 5 s: empty).
    Bytes UntilId(uint16_t id) {
        const auto packets = Until([&](const Bytes& p) { return zoneclient::U16(p, 0) == id; });
        return packets.empty() || zoneclient::U16(packets.back(), 0) != id ? Bytes{} : packets.back();
    }

    testserver::ZoneServer zone;
    CQvnConnection connection;
};
