// The client's connection against the scripted loopback server over real
// sockets: the account, character and zone server hand-overs as the login
// and game modes drive them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "net/packet_pump.h"
#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "net_test_util.h"
#include "testserver/test_server.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testserver::ServerScript;
using testserver::TestServer;

Bytes Fixed(uint16_t id, int length, uint8_t fill = 0) {
    Bytes p(static_cast<size_t>(length), fill);
    WriteU16(p.data(), id);
    return p;
}

Bytes Variable(uint16_t id, int length, uint8_t fill = 0) {
    Bytes p = Fixed(id, length, fill);
    WriteU16(p.data() + 2, static_cast<uint16_t>(length));
    return p;
}

class LoopbackTest : public ::testing::Test {
protected:
    LoopbackTest() : pump(conn) { EXPECT_TRUE(CReassemblyPacketMgr::CreateInstance()); }
    ~LoopbackTest() override {
        conn.Disconnect();
        CReassemblyPacketMgr::DestroyInstance();
    }

    bool ConnectTo(const TestServer& server) {
        SERVER_ADDR addr = MakeAddr("127.0.0.1", server.Port());
        return ConnectPlainServer(conn, addr);
    }
    bool EnterZone(const TestServer& server, Bytes entry, bool zoneChange) {
        SERVER_ADDR addr = MakeAddr("127.0.0.1", server.Port());
        return EnterZoneServer(conn, addr, entry.data(), static_cast<int>(entry.size()), zoneChange);
    }

    // Runs server steps and client frames until `done` or 10 s.
    bool RunUntil(TestServer& server, const std::function<bool()>& done) {
        const uint32_t start = platform::NowMs();
        while (platform::NowMs() - start < 10000) {
            server.Step();
            lost = lost || !pump.Pump();
            if (done()) return true;
            platform::SleepMs(1);
        }
        return false;
    }

    bool Send(Bytes packet) { return conn.SendPacket(static_cast<int>(packet.size()), packet.data()); }

    CapturedAlerts alerts;
    CQvnConnection conn;
    CPacketPump pump;
    bool lost = false;
};

TEST_F(LoopbackTest, AccountServerTakesPlainIds) {
    ServerScript script;
    script.replies[0x0064] = {Variable(0x0069, 47 + 32, 1)};
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));

    int handled = 0;
    pump.On(0x0069, [&](const uint8_t* p, int n) {
        EXPECT_EQ(n, 79);
        EXPECT_EQ(p[4], 1);
        ++handled;
    });
    Bytes login = Fixed(0x0064, conn.GetPacketSize(0x0064), 'x');
    ASSERT_TRUE(Send(login));
    ASSERT_TRUE(RunUntil(server, [&] { return handled == 1; }));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].bytes, Fixed(0x0064, 55, 'x'));
}

TEST_F(LoopbackTest, CharacterServerSendsTheBareAccountIdFirst) {
    ServerScript script;
    script.greeting = {0x78, 0x56, 0x34, 0x12};
    script.replies[0x0065] = {Variable(0x006B, 24 + 106)};
    script.splitAt = {1, 3, 6}; // the id and the packet header arrive in pieces
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    pump.ExpectAccountId();
    ASSERT_TRUE(Send(Fixed(0x0065, 17)));

    int characters = 0;
    pump.On(0x006B, [&](const uint8_t*, int n) { characters = n; });
    ASSERT_TRUE(RunUntil(server, [&] { return characters != 0; }));
    EXPECT_EQ(pump.TakeAccountId(), 0x12345678u);
    EXPECT_EQ(characters, 130);
}

TEST_F(LoopbackTest, ZoneEntryMasksIdsAndHoldsUntilAccepted) {
    ServerScript script;
    script.scrambled = true;
    script.replies[0x0958] = {Fixed(0x0073, 11, 3)};
    script.splitAt = {6}; // the accept arrives as 6 bytes, then 5
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(EnterZone(server, Fixed(0x0958, 19, 9), false));
    EXPECT_TRUE(conn.IsHolding());
    ASSERT_TRUE(Send(Fixed(0x007D, 2)));   // held: the map is loaded
    ASSERT_TRUE(Send(Variable(0x00F3, 12))); // held: a chat line

    bool accepted = false;
    pump.On(0x0073, [&](const uint8_t*, int) {
        accepted = true;
        conn.SetBlock(false);
    });
    ASSERT_TRUE(RunUntil(server, [&] { return server.Received().size() == 3; }));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(server.Received()[0].bytes, Fixed(0x0958, 19, 9));
    EXPECT_EQ(server.Received()[1].id, 0x007D);
    EXPECT_EQ(server.Received()[2].bytes, Variable(0x00F3, 12));
    EXPECT_FALSE(server.ProtocolError());

    // A zone change starts the same sequence again on the next server.
    TestServer next(script);
    ASSERT_TRUE(next.Start());
    const uint32_t connectedAt = platform::NowMs();
    ASSERT_TRUE(EnterZone(next, Fixed(0x0958, 19, 4), true));
    ASSERT_TRUE(RunUntil(next, [&] { return next.Received().size() == 1; }));
    EXPECT_GE(platform::NowMs() - connectedAt, 1000u); // held back a second after a zone change
    EXPECT_EQ(next.Received()[0].bytes, Fixed(0x0958, 19, 4));
}

TEST_F(LoopbackTest, PacketsQueuedBeforeTheServerAcceptsArriveInOrder) {
    ServerScript script;
    script.acceptDelayMs = 200;
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    for (uint8_t i = 0; i < 5; ++i) ASSERT_TRUE(Send(Variable(0x00F3, 5 + i, i)));
    ASSERT_TRUE(RunUntil(server, [&] { return server.Received().size() == 5; }));
    for (uint8_t i = 0; i < 5; ++i) EXPECT_EQ(server.Received()[i].bytes, Variable(0x00F3, 5 + i, i));
}

TEST_F(LoopbackTest, AServerClosingMidPacketIsReportedOnceAndKeepsTheBytes) {
    ServerScript script;
    script.replies[0x0065] = {Fixed(0x0073, 11)};
    script.closeAfter = 5;
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    int handled = 0;
    pump.On(0x0073, [&](const uint8_t*, int) { ++handled; });
    ASSERT_TRUE(Send(Fixed(0x0065, 17)));
    ASSERT_TRUE(RunUntil(server, [&] { return lost; }));
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_EQ(conn.RecvQueue().GetSize(), 5);
    EXPECT_TRUE(pump.Pump()); // reported once
}

// Nobody listening on a port of this machine: the refusal is there as the
// connect returns, so the connect fails (the log-in's "connection failed").
TEST_F(LoopbackTest, NobodyListeningFailsTheConnect) {
    uint16_t port;
    {
        TestServer gone;
        ASSERT_TRUE(gone.Start());
        port = gone.Port();
    }
    SERVER_ADDR addr = MakeAddr("127.0.0.1", port);
    EXPECT_FALSE(ConnectPlainServer(conn, addr));
    EXPECT_FALSE(conn.IsConnected());
}

// An id outside the packet length table breaks the stream on either side.
TEST_F(LoopbackTest, AnUnknownIdBreaksTheStreamOnBothSides) {
    ServerScript script;
    script.greeting = Join({Fixed(0x0073, 11), Variable(0x1234, 8), Fixed(0x0073, 11)});
    TestServer server(script);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    int handled = 0;
    pump.On(0x0073, [&](const uint8_t*, int) { ++handled; });
    pump.On(0x1234, [&](const uint8_t*, int) { ++handled; });
    ASSERT_TRUE(RunUntil(server, [&] { return lost; }));
    EXPECT_EQ(handled, 1);
    EXPECT_NE(alerts.AllLog().find("0x1234"), std::string::npos);

    TestServer listener;
    ASSERT_TRUE(listener.Start());
    ASSERT_TRUE(ConnectTo(listener));
    ASSERT_TRUE(Send(Fixed(0x0065, 17)));
    ASSERT_TRUE(Send(Variable(0x1234, 8)));
    ASSERT_TRUE(Send(Fixed(0x0065, 17)));
    ASSERT_TRUE(RunUntil(listener, [&] { return listener.ClientGone(); }));
    EXPECT_TRUE(listener.ProtocolError());
    EXPECT_EQ(listener.Received().size(), 1u);
}

// A server that accepts and then reads nothing: the client's send queue
// stops at a few MiB, the connection closes and the pump reports the loss.
TEST_F(LoopbackTest, AServerThatStopsReadingIsALostConnection) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectTo(server));
    ASSERT_TRUE(RunUntil(server, [&] { return server.Accepted(); }));
    // The server is not stepped again: what the client sends stays unread.
    constexpr size_t kGiveUp = 64u << 20;
    size_t sent = 0;
    while (!lost && sent < kGiveUp) {
        Bytes chat = Variable(0x00F3, 60000);
        if (Send(chat)) sent += chat.size();
        lost = !pump.Pump();
    }
    EXPECT_TRUE(lost);
    EXPECT_LT(sent, kGiveUp);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_NE(alerts.AllLog().find("send queue"), std::string::npos) << alerts.AllLog();
}

// A server that sends a burst at once is read as fast as it sends: each
// frame the client empties its socket (up to the frame's budget), so a
// crowded town's 275 KB takes a few frames, not one 2 KiB read a frame, and
// a packet of 64 KB arrives whole in the frame after it was written.
TEST_F(LoopbackTest, ABurstIsReadInAFewFrames) {
    struct Case {
        const char* name;
        int packets;
        int packetLength;
        int mostFrames;
    };
    const Case cases[] = {
        // One 2 KiB read a frame took 135 frames for this.
        {"5,000 packets of 55 bytes", 5000, 55, 16},
        {"one packet of 64 KB", 1, 0xFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerScript script;
        for (int i = 0; i < c.packets; ++i) {
            Bytes one = Variable(0x00F3, c.packetLength, uint8_t(i));
            script.greeting.insert(script.greeting.end(), one.begin(), one.end());
        }
        TestServer server(script);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ConnectTo(server));
        int handled = 0;
        pump.On(0x00F3, [&](const uint8_t*, int n) { handled += n == c.packetLength ? 1 : 0; });
        // A frame: the server writes what its socket takes, the client polls
        // once. Frames count from the one in which the server accepted.
        int frames = 0;
        const uint32_t start = platform::NowMs();
        while (handled < c.packets && platform::NowMs() - start < 10000) {
            server.Step();
            ASSERT_TRUE(pump.Pump());
            if (server.Accepted()) ++frames;
        }
        EXPECT_EQ(handled, c.packets);
        EXPECT_LE(frames, c.mostFrames);
        conn.Disconnect();
    }
}

TEST(ServerScript, ParsesItsTextForm) {
    std::string error;
    auto s = testserver::ParseScript(
        "# a zone server\n"
        "accept-delay 20\n"
        "scramble on\n"
        "greet 78 56 3412\n"
        "on 0958 send 7300 0102030405060708 09   # accept\n"
        "on 0958 send 7d00\n"
        "split 9 3\n"
        "close-after 100\n",
        &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->acceptDelayMs, 20u);
    EXPECT_TRUE(s->scrambled);
    EXPECT_EQ(s->greeting, (Bytes{0x78, 0x56, 0x34, 0x12}));
    ASSERT_EQ(s->rules.answers.size(), 2u);
    EXPECT_EQ(s->rules.answers[0].id, 0x0958);
    EXPECT_EQ(s->rules.answers[0].packet.bytes.size(), 11u);
    EXPECT_EQ(s->splitAt, (std::vector<size_t>{3, 9}));
    EXPECT_EQ(s->closeAfter, 100u);

    for (const char* bad : {"greet 7", "on zz send 00", "on 0958 sned 00", "scramble maybe", "accept-delay",
                            "bogus", "split x", "on 10000 send 00"}) {
        EXPECT_FALSE(testserver::ParseScript(bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

} // namespace
