#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/net_config.h"
#include "net/packet_framer.h"
#include "net/packet_pump.h"
#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "net_test_util.h"
#include "platform/net/fake_sockets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::FakeSockets;

// A packet of the given id and total length; variable-length packets carry
// the length at offset 2. The body counts up from `fill`.
Bytes Packet(uint16_t id, int length, bool withLengthField, uint8_t fill = 0x40) {
    Bytes p(static_cast<size_t>(length));
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(fill + i);
    WriteU16(p.data(), id);
    if (withLengthField && length >= 4) WriteU16(p.data() + 2, static_cast<uint16_t>(length));
    return p;
}

TEST(Framing, CaseTable) {
    const CPacketLenTable& t = GetPacketLenTable();
    auto withLength = [](uint16_t id, uint16_t field, size_t size) {
        Bytes p(size, 0xEE);
        WriteU16(p.data(), id);
        if (size >= 4) WriteU16(p.data() + 2, field);
        return p;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        FrameStatus status;
        int length; // checked unless Incomplete
    };
    const Case cases[] = {
        {"fixed, whole", Packet(0x0073, 11, false), FrameStatus::Whole, 11},
        {"fixed, one byte short", Packet(0x0073, 10, false), FrameStatus::Incomplete, 0},
        {"fixed, with trailing bytes", Packet(0x0073, 15, false), FrameStatus::Whole, 11},
        {"fixed, id only half there", Bytes{0x73}, FrameStatus::Incomplete, 0},
        {"fixed 2-byte packet", Packet(0x007D, 2, false), FrameStatus::Whole, 2},
        {"fixed, longer than one receive", Packet(0x09C5, 1042, false), FrameStatus::Whole, 1042},
        {"fixed 0x02BF from a server", Packet(0x02BF, 12, false), FrameStatus::Whole, 12},
        {"fixed 0x02C0 from a server", Packet(0x02C0, 4, false), FrameStatus::Whole, 4},
        {"variable, whole", withLength(0x00F3, 9, 9), FrameStatus::Whole, 9},
        {"variable, header only", withLength(0x00F3, 4, 4), FrameStatus::Whole, 4},
        {"variable, 3 bytes", withLength(0x00F3, 0, 3), FrameStatus::Incomplete, 0},
        {"variable, body not yet there", withLength(0x00F3, 9, 8), FrameStatus::Incomplete, 0},
        {"variable, at its minimum", withLength(0x0069, 47, 47), FrameStatus::Whole, 47},
        {"variable, longest possible", withLength(0x00F3, 0xFFFF, 0xFFFF), FrameStatus::Whole, 0xFFFF},
        {"unknown id, whatever its length field", withLength(0x1234, 6, 6), FrameStatus::UnknownId, 0},
        {"unknown id, known from its id alone", Bytes{0x34, 0x12}, FrameStatus::UnknownId, 0},
        {"unknown id next to known ones", withLength(0x08AE, 4, 4), FrameStatus::UnknownId, 0},
        {"too short: length 3", withLength(0x00F3, 3, 8), FrameStatus::BadLength, 3},
        {"too short: length 0", withLength(0x00F3, 0, 8), FrameStatus::BadLength, 0},
        {"too short: below the id's minimum", withLength(0x0069, 46, 60), FrameStatus::BadLength, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f = FramePacket(t, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(f.status, c.status);
        if (c.status != FrameStatus::Incomplete) {
            EXPECT_EQ(f.length, c.length);
        }
    }
}

class QvnTest : public ::testing::Test {
protected:
    QvnTest() : clock(1000), conn(sockets, clock) {
        EXPECT_TRUE(CReassemblyPacketMgr::CreateInstance());
    }
    ~QvnTest() override { CReassemblyPacketMgr::DestroyInstance(); }

    void OpenConnected() {
        SERVER_ADDR a = MakeAddr("10.0.0.1", 5121);
        ASSERT_TRUE(conn.Connect(&a));
        sockets.CompleteConnect(sockets.LastHandle());
    }
    FakeSockets::Peer& Peer() { return *sockets.Last(); }

    // Polls until nothing more arrives, collecting every whole packet.
    std::vector<Bytes> Drain() {
        std::vector<Bytes> got;
        Bytes buffer(65536);
        for (int frame = 0; frame < 100; ++frame) {
            EXPECT_TRUE(conn.Poll());
            uint16_t len = 0;
            while (conn.RecvPacket(buffer.data(), &len)) got.emplace_back(buffer.begin(), buffer.begin() + len);
            if (Peer().inbound.empty()) break;
        }
        return got;
    }

    CapturedAlerts alerts;
    FakeSockets sockets;
    platform::ManualClock clock;
    CQvnConnection conn;
};

TEST_F(QvnTest, StreamsCutAtEveryByteBoundaryGiveTheSamePackets) {
    const std::vector<Bytes> packets = {
        Packet(0x0073, 11, false), Packet(0x00F3, 13, true), Packet(0x0099, 5, true),
        Packet(0x007D, 2, false),  Packet(0x0069, 50, true), Packet(0x00F3, 4, true),
    };
    Bytes stream;
    for (const Bytes& p : packets) stream.insert(stream.end(), p.begin(), p.end());

    OpenConnected();
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        sockets.Deliver(sockets.LastHandle(), Bytes(stream.begin(), stream.begin() + static_cast<long>(cut)));
        std::vector<Bytes> got = Drain();
        sockets.Deliver(sockets.LastHandle(), Bytes(stream.begin() + static_cast<long>(cut), stream.end()));
        std::vector<Bytes> rest = Drain();
        got.insert(got.end(), rest.begin(), rest.end());
        ASSERT_EQ(got, packets);
        ASSERT_EQ(conn.RecvQueue().GetSize(), 0);
    }
    // One byte a frame.
    std::vector<Bytes> got;
    for (uint8_t b : stream) {
        sockets.Deliver(sockets.LastHandle(), {b});
        auto some = Drain();
        got.insert(got.end(), some.begin(), some.end());
    }
    EXPECT_EQ(got, packets);
}

TEST_F(QvnTest, AFixedPacketInTwoPartsComesOutOnceWhole) {
    OpenConnected();
    Bytes p = Packet(0x0073, 11, false);
    sockets.Deliver(sockets.LastHandle(), Bytes(p.begin(), p.begin() + 6));
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(conn.RecvQueue().GetSize(), 6);
    sockets.Deliver(sockets.LastHandle(), Bytes(p.begin() + 6, p.end()));
    EXPECT_EQ(Drain(), std::vector<Bytes>{p});
}

TEST_F(QvnTest, ALargeVariablePacketWaitsForItsLastByte) {
    OpenConnected();
    Bytes big = Packet(0x00F3, 60000, true);
    sockets.Deliver(sockets.LastHandle(), Bytes(big.begin(), big.end() - 1));
    Bytes buffer(65536);
    uint16_t len = 0;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(conn.Poll());
        EXPECT_FALSE(conn.RecvPacket(buffer.data(), &len));
    }
    EXPECT_EQ(conn.RecvQueue().GetSize(), 59999);
    sockets.Deliver(sockets.LastHandle(), Bytes(big.end() - 1, big.end()));
    ASSERT_TRUE(conn.Poll());
    ASSERT_TRUE(conn.RecvPacket(buffer.data(), &len));
    EXPECT_EQ(len, 60000);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), buffer.begin()));
    EXPECT_GT(conn.RecvQueue().Capacity(), CConnection::kQueueCapacity);
}

TEST_F(QvnTest, ABrokenLengthClosesTheConnectionAndIsReportedOnce) {
    OpenConnected();
    Bytes bad = {0xF3, 0x00, 0x02, 0x00, 0xAA, 0xBB};
    sockets.Deliver(sockets.LastHandle(), Join({Packet(0x0073, 11, false), bad, Packet(0x0073, 11, false)}));
    ASSERT_TRUE(conn.Poll());
    Bytes buffer(65536);
    EXPECT_TRUE(conn.RecvPacket(buffer.data()));
    EXPECT_FALSE(conn.RecvPacket(buffer.data()));
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_EQ(conn.RecvQueue().GetSize(), 0); // the broken bytes are not framed again
    EXPECT_FALSE(conn.RecvPacket(buffer.data()));
    EXPECT_NE(alerts.AllLog().find("protocol error: packet 0x00F3 with length 2"), std::string::npos);
    EXPECT_FALSE(conn.Poll()); // the loss is reported once
    EXPECT_TRUE(conn.Poll());
}

TEST_F(QvnTest, SendPacketMasksQueuesAndReports) {
    // No socket: the id is masked, the packet dropped, still true.
    g_packetScrambler->Next(1);
    CPacketScrambler expected;
    expected.Next(1);
    Bytes p = Packet(0x0958, 19, false);
    ASSERT_TRUE(conn.SendPacket(19, p.data()));
    EXPECT_EQ(ReadPacketId(p.data()), 0x0958 ^ expected.Next(0));

    // Two packets back to back take two values.
    Bytes q = Packet(0x0958, 19, false);
    Bytes r = Packet(0x0958, 19, false);
    ASSERT_TRUE(conn.SendPacket(19, q.data()));
    ASSERT_TRUE(conn.SendPacket(19, r.data()));
    EXPECT_EQ(ReadPacketId(q.data()), 0x0958 ^ expected.Next(0));
    EXPECT_EQ(ReadPacketId(r.data()), 0x0958 ^ expected.Next(0));

    // Connected: the masked bytes go on the wire, held while holding.
    OpenConnected();
    g_packetScrambler->Next(2);
    Bytes plain = Packet(0x0065, 17, false);
    ASSERT_TRUE(conn.SendPacket(17, plain.data()));
    EXPECT_EQ(Peer().outbound, Packet(0x0065, 17, false));
    conn.SetBlock(true);
    ASSERT_TRUE(conn.SendPacket(17, plain.data()));
    EXPECT_EQ(conn.HoldQueue().GetSize(), 17);
    EXPECT_EQ(Peer().outbound.size(), 17u);

    // Impossible lengths are refused without touching the scrambler.
    g_packetScrambler->Next(1);
    Bytes tiny = {0x58, 0x09};
    EXPECT_FALSE(conn.SendPacket(1, tiny.data()));
    EXPECT_FALSE(conn.SendPacket(0x10000, tiny.data()));
    EXPECT_EQ(tiny, (Bytes{0x58, 0x09}));
    CPacketScrambler fresh;
    fresh.Next(1);
    EXPECT_EQ(g_packetScrambler->Next(0), fresh.Next(0));
}

TEST_F(QvnTest, ASuppressedConnectionSendsNothingAndLeavesTheBuffer) {
    OpenConnected();
    g_packetScrambler->Next(1);
    conn.m_isSuppressed = 1;
    Bytes p = Packet(0x0958, 19, false);
    EXPECT_TRUE(conn.SendPacket(19, p.data()));
    EXPECT_EQ(p, Packet(0x0958, 19, false));
    EXPECT_TRUE(Peer().outbound.empty());
    // The scrambler did not move.
    CPacketScrambler expected;
    expected.Next(1);
    EXPECT_EQ(g_packetScrambler->Next(0), expected.Next(0));
}

TEST_F(QvnTest, WithoutAScramblerIdsGoOutPlain) {
    CReassemblyPacketMgr::DestroyInstance();
    OpenConnected();
    Bytes p = Packet(0x0958, 19, false);
    EXPECT_TRUE(conn.SendPacket(19, p.data()));
    EXPECT_EQ(Peer().outbound, Packet(0x0958, 19, false));
    EXPECT_TRUE(CReassemblyPacketMgr::CreateInstance());
}

TEST_F(QvnTest, ServerHandOvers) {
    SERVER_ADDR addr = MakeAddr("10.0.0.2", 4500);
    Bytes entry = Packet(0x0958, 19, false);

    // A connect that cannot start leaves the masking as it was.
    g_packetScrambler->Next(2);
    sockets.connectResult = platform::SockStatus::Failed;
    EXPECT_FALSE(EnterZoneServer(conn, addr, entry.data(), 19, false));
    EXPECT_EQ(entry, Packet(0x0958, 19, false));
    EXPECT_EQ(g_packetScrambler->m_multiplier, 0u);
    sockets.connectResult = platform::SockStatus::Ok;

    // Zone change: masked entry packet, held afterwards, a second's wait.
    ASSERT_TRUE(EnterZoneServer(conn, addr, entry.data(), 19, true));
    CPacketScrambler expected;
    expected.Next(1);
    EXPECT_EQ(ReadPacketId(entry.data()), 0x0958 ^ expected.Next(0));
    EXPECT_TRUE(conn.IsHolding());
    EXPECT_EQ(conn.GetEarliestSendTime(), clock.NowMs() + 1000);
    EXPECT_TRUE(Peer().outbound.empty());
    clock.Advance(1001);
    ASSERT_TRUE(conn.Poll());
    EXPECT_EQ(Peer().outbound, entry);

    // Back to a character server: the old socket is closed, ids are plain.
    const int zoneSocket = sockets.LastHandle();
    ASSERT_TRUE(ConnectPlainServer(conn, addr));
    EXPECT_FALSE(sockets.IsOpen(zoneSocket));
    EXPECT_FALSE(conn.IsHolding());
    EXPECT_EQ(g_packetScrambler->Next(0), 0);
}

// Every id of the table, at several lengths, cut as the table says. The
// expected packets come from Find alone, and arrive 2048 bytes a frame, so
// packets straddle the receives.
TEST_F(QvnTest, EveryIdIsCutAsTheTableSays) {
    const CPacketLenTable& t = GetPacketLenTable();
    std::vector<uint16_t> ids;
    for (const auto& row : t.Rows()) ids.push_back(static_cast<uint16_t>(row.first));
    std::vector<Bytes> packets;
    uint8_t fill = 0;
    for (uint16_t id : ids) {
        const auto [kind, size] = t.Find(id);
        if (kind == CPacketLenTable::kFixed) {
            packets.push_back(Packet(id, size <= 2 ? 2 : size, false, fill += 7));
            continue;
        }
        const int least = size < 4 ? 4 : size;
        for (int length : {least, least + 1, 63, 64, 65, 127, 128, 129, 255, 256, 257, 3000}) {
            if (length >= least) packets.push_back(Packet(id, length, true, fill += 7));
        }
    }
    packets.push_back(Packet(0x00F3, 0xFFFF, true));
    Bytes stream;
    for (const Bytes& p : packets) stream.insert(stream.end(), p.begin(), p.end());

    OpenConnected();
    sockets.Deliver(sockets.LastHandle(), stream);
    std::vector<Bytes> got;
    Bytes buffer(65536);
    uint16_t len = 0;
    for (size_t frame = 0; frame <= stream.size() / 2048; ++frame) {
        ASSERT_TRUE(conn.Poll());
        while (conn.RecvPacket(buffer.data(), &len)) got.emplace_back(buffer.begin(), buffer.begin() + len);
    }
    ASSERT_EQ(got.size(), packets.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i], packets[i]) << "packet " << i << " id " << std::hex << ReadPacketId(packets[i].data());
    }
    EXPECT_EQ(conn.RecvQueue().GetSize(), 0);
    EXPECT_TRUE(conn.IsConnected());
}

// Rows of any length are framed by their exact lengths; a length field
// below a long minimum is an error as soon as it shows, and a fixed row
// longer than any packet can be is never framed.
TEST(Framing, LongRowsAreFramedExactly) {
    CPacketLenTable t{CPacketLenTable::Empty{}};
    t.AddRow(0x0100, 40000, 40000, 0); // fixed, longer than one receive
    t.AddRow(0x0101, -1, 40000, 0);    // variable with a long minimum
    t.AddRow(0x0102, -1, 32767, 0);
    t.AddRow(0x0103, 0x10003, 0x10003, 0); // longer than a packet can be
    EXPECT_EQ(t.Find(0x0100), std::make_pair(1, 40000));
    const Bytes tooLong = Packet(0x0103, 4, false);
    EXPECT_EQ(FramePacket(t, tooLong.data(), tooLong.size()).status, FrameStatus::BadLength);

    CapturedAlerts alerts;
    FakeSockets sockets;
    platform::ManualClock clock(1000);
    CQvnConnection conn(sockets, clock, t);
    SERVER_ADDR a = MakeAddr("10.0.0.1", 5121);
    ASSERT_TRUE(conn.Connect(&a));
    sockets.CompleteConnect(sockets.LastHandle());

    const std::vector<Bytes> packets = {Packet(0x0100, 40000, false), Packet(0x0102, 33000, true),
                                        Packet(0x0102, 32767, true), Packet(0x0101, 40000, true)};
    Bytes stream;
    for (const Bytes& p : packets) stream.insert(stream.end(), p.begin(), p.end());
    // A length of 35000 is below the id's minimum: broken, though the rest
    // of the packet could still be on its way.
    const Bytes broken = {0x01, 0x01, 0xB8, 0x88};
    EXPECT_EQ(FramePacket(t, broken.data(), broken.size()).status, FrameStatus::BadLength);
    stream.insert(stream.end(), broken.begin(), broken.end());
    sockets.Deliver(sockets.LastHandle(), stream);

    std::vector<Bytes> got;
    Bytes buffer(65536);
    uint16_t len = 0;
    bool lost = false;
    for (size_t frame = 0; frame <= stream.size() / 2048 + 1 && !lost; ++frame) {
        lost = !conn.Poll();
        while (conn.RecvPacket(buffer.data(), &len)) got.emplace_back(buffer.begin(), buffer.begin() + len);
        if (conn.LossPending()) lost = !conn.Poll();
    }
    EXPECT_EQ(got, packets);
    EXPECT_TRUE(lost);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_NE(alerts.AllLog().find("protocol error: packet 0x0101 with length 35000"), std::string::npos);
}

// The pump of a mode: handlers by id, unknown ids, the bare account id.
// Each id reaches its own handler, a second registration replaces the first,
// and ids next to a handled one (in its page of ids or the next) have none.
TEST_F(QvnTest, PumpHandsEachIdToTheHandlerLastRegisteredForIt) {
    CPacketPump pump(conn);
    std::vector<std::string> calls;
    const uint16_t ids[] = {0x0000, 0x00FF, 0x0100, 0x0A0E, 0xFFFF};
    for (uint16_t id : ids) pump.On(id, [&calls, id](const uint8_t*, int) { calls.push_back("first " + std::to_string(id)); });
    pump.On(0x0A0E, [&calls](const uint8_t*, int n) { calls.push_back("second " + std::to_string(n)); });

    struct Case {
        uint16_t id;
        bool handled;
        const char* call;
    } cases[] = {
        {0x0000, true, "first 0"},   {0x00FF, true, "first 255"},  {0x0100, true, "first 256"},
        {0x0A0E, true, "second 6"},  {0xFFFF, true, "first 65535"}, {0x0001, false, nullptr},
        {0x0101, false, nullptr},    {0x0A0D, false, nullptr},     {0xFFFE, false, nullptr},
        {0x0200, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        const Bytes p = Packet(c.id, 6, false);
        EXPECT_EQ(pump.Handles(c.id), c.handled);
        EXPECT_EQ(pump.Dispatch(p.data(), int(p.size())), c.handled);
        EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    EXPECT_EQ(pump.SkippedPackets(), 5);
}

// An id without a handler is logged the first time it comes and never
// again, each id for itself, up to the last 16-bit id; every packet of it
// still counts as skipped.
TEST_F(QvnTest, AnIdWithoutAHandlerIsLoggedOnceEach) {
    CapturedAlerts alerts;
    CPacketPump pump(conn);
    pump.On(0x0A0E, [](const uint8_t*, int) {});
    const uint16_t arrivals[] = {0x0001, 0xFFFF, 0x0001, 0x0A0E, 0xFFFF, 0x0000, 0x0001};
    for (uint16_t id : arrivals) {
        const Bytes p = Packet(id, 6, false);
        pump.Dispatch(p.data(), int(p.size()));
    }
    const auto count = [&alerts](const std::string& text) {
        return std::count_if(alerts.log.begin(), alerts.log.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("no handler for packet 0x0001 (6 bytes)"), 1);
    EXPECT_EQ(count("no handler for packet 0xFFFF (6 bytes)"), 1);
    EXPECT_EQ(count("no handler for packet 0x0000 (6 bytes)"), 1);
    EXPECT_EQ(count("no handler for packet"), 3);
    EXPECT_EQ(pump.SkippedPackets(), 6);
}

// A pump handing its handler table to another: the other answers every id
// as the first did and keeps none of its own, the first is left with none.
TEST_F(QvnTest, APumpsHandlersHandedToAnotherWorkThereAlone) {
    std::vector<std::string> calls;
    CPacketPump first(conn);
    for (uint16_t id : {0x0073, 0x0A0E, 0xFFFF})
        first.On(id, [&calls, id](const uint8_t*, int) { calls.push_back("first " + std::to_string(id)); });
    CPacketPump second(conn);
    second.On(0x0100, [&calls](const uint8_t*, int) { calls.push_back("second"); });

    second.AdoptHandlers(first.TakeHandlers());
    for (uint16_t id : {0x0073, 0x0A0E, 0xFFFF, 0x0100}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(first.Handles(id));
        calls.clear();
        const Bytes p = Packet(id, 6, false);
        EXPECT_EQ(second.Dispatch(p.data(), int(p.size())), id != 0x0100);
        EXPECT_EQ(calls, id != 0x0100 ? std::vector<std::string>{"first " + std::to_string(id)}
                                      : std::vector<std::string>{});
    }
    // The emptied pump takes new handlers as a new one would.
    first.On(0x0073, [&calls](const uint8_t*, int) { calls.push_back("again"); });
    calls.clear();
    const Bytes p = Packet(0x0073, 6, false);
    EXPECT_TRUE(first.Dispatch(p.data(), int(p.size())));
    EXPECT_EQ(calls, std::vector<std::string>{"again"});
}

TEST_F(QvnTest, PumpSkipsAPacketWithoutHandlerAndKeepsTheRest) {
    OpenConnected();
    CPacketPump pump(conn);
    std::vector<Bytes> handled;
    pump.On(0x0073, [&](const uint8_t* p, int n) { handled.emplace_back(p, p + n); });
    std::vector<int> recorded;
    pump.SetRecorder([&](const uint8_t* p, int) { recorded.push_back(ReadPacketId(p)); });

    // Something queued to send must survive the unknown packets.
    Peer().sendRoom = 0;
    g_packetScrambler->Next(2);
    Bytes out = Packet(0x007D, 2, false);
    ASSERT_TRUE(conn.SendPacket(2, out.data()));

    sockets.Deliver(sockets.LastHandle(),
                    Join({Packet(0x0099, 9, true), Packet(0x0073, 11, false), Packet(0x0099, 6, true),
                          Packet(0x0087, 12, false), Packet(0x0073, 11, false, 1)}));
    ASSERT_TRUE(pump.Pump());
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0], Packet(0x0073, 11, false));
    EXPECT_EQ(handled[1], Packet(0x0073, 11, false, 1));
    EXPECT_EQ(recorded, (std::vector<int>{0x0099, 0x0073, 0x0099, 0x0087, 0x0073}));
    EXPECT_EQ(pump.SkippedPackets(), 3);
    EXPECT_EQ(conn.SendQueue().GetSize(), 2);
    // Logged once per id.
    int lines = 0;
    for (const auto& l : alerts.log) lines += l.find("0x0099") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(QvnTest, PumpTakesTheBareAccountIdFirst) {
    OpenConnected();
    CPacketPump pump(conn);
    int handled = 0;
    pump.On(0x006B, [&](const uint8_t*, int n) { handled += n; });
    pump.ExpectAccountId();
    sockets.Deliver(sockets.LastHandle(), {0x78, 0x56});
    ASSERT_TRUE(pump.Pump());
    EXPECT_FALSE(pump.TakeAccountId());
    sockets.Deliver(sockets.LastHandle(), Join({Bytes{0x34, 0x12}, Packet(0x006B, 24, true)}));
    ASSERT_TRUE(pump.Pump());
    EXPECT_EQ(pump.TakeAccountId(), 0x12345678u);
    EXPECT_FALSE(pump.ExpectsAccountId());
    EXPECT_EQ(handled, 24);
}

// An id the table does not know cannot be cut, however plausible the
// length after it: the stream is broken from there on. Nothing after it
// reaches a handler, the loss is reported in the same frame and logged once.
TEST_F(QvnTest, AnUnknownIdBreaksTheStream) {
    for (const Bytes& unknown : {Packet(0x1234, 6, true), Packet(0x0000, 11, true), Bytes{0xFF, 0xFF}}) {
        SCOPED_TRACE(ReadPacketId(unknown.data()));
        alerts.log.clear();
        OpenConnected();
        CPacketPump pump(conn);
        std::vector<int> handled;
        for (uint16_t id : {0x0073, 0x00F3, 0x1234, 0x0000, 0xFFFF}) {
            pump.On(id, [&](const uint8_t* p, int) { handled.push_back(ReadPacketId(p)); });
        }
        sockets.Deliver(sockets.LastHandle(), Join({Packet(0x0073, 11, false), unknown, Packet(0x0073, 11, false, 1),
                                                    Packet(0x00F3, 8, true)}));
        EXPECT_FALSE(pump.Pump());
        EXPECT_EQ(handled, std::vector<int>{0x0073});
        EXPECT_FALSE(conn.IsConnected());
        EXPECT_EQ(conn.RecvQueue().GetSize(), 0);
        ASSERT_EQ(alerts.log.size(), 1u);
        EXPECT_NE(alerts.log[0].find("not in the packet length table"), std::string::npos) << alerts.log[0];
        EXPECT_TRUE(pump.Pump()); // reported once
        conn.Disconnect();
    }
}

TEST_F(QvnTest, PumpReportsABrokenStreamInTheSameFrame) {
    OpenConnected();
    CPacketPump pump(conn);
    int handled = 0;
    pump.On(0x00F3, [&](const uint8_t*, int) { ++handled; });
    sockets.Deliver(sockets.LastHandle(), Join({Packet(0x00F3, 8, true), Bytes{0xF3, 0x00, 0x01, 0x00}}));
    EXPECT_FALSE(pump.Pump());
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_TRUE(pump.Pump()); // no connection, nothing more to report
}

// Handlers that take long leave the packets behind them queued for the next
// frame, in order; nothing is lost or handled twice.
TEST_F(QvnTest, PumpHandsOnPacketsWithinItsTimeBudgetAndKeepsTheRest) {
    OpenConnected();
    CPacketPump pump(conn);
    std::vector<int> handled;
    constexpr uint32_t kSlowMs = 3;
    pump.On(0x00F3, [&](const uint8_t* p, int) {
        handled.push_back(p[4]);
        clock.Advance(kSlowMs);
    });
    Bytes burst;
    for (int i = 0; i < 10; ++i) {
        Bytes one = Packet(0x00F3, 8, true);
        one[4] = uint8_t(i);
        burst.insert(burst.end(), one.begin(), one.end());
    }
    sockets.Deliver(sockets.LastHandle(), burst);
    const size_t perFrame = (CPacketPump::kDispatchBudgetMs + kSlowMs - 1) / kSlowMs;
    std::vector<size_t> handledAfterEachFrame;
    for (int frame = 0; frame < 10 && handled.size() < 10; ++frame) {
        ASSERT_TRUE(pump.Pump());
        handledAfterEachFrame.push_back(handled.size());
    }
    ASSERT_EQ(handled.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(handled[size_t(i)], i);
    EXPECT_EQ(handledAfterEachFrame[0], perFrame);
    EXPECT_EQ(handledAfterEachFrame.size(), (10 + perFrame - 1) / perFrame);
    EXPECT_EQ(conn.RecvQueue().GetSize(), 0);
}

} // namespace
