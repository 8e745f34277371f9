/*
 * Drives a connection over scripted sockets and a hand-set clock, so that each network event
 * happens exactly when a test asks for it. A test opens the connection, completes the connect,
 * queues or delivers bytes, and then compares what reached the peer with what still waits in the
 * send, hold and receive queues. Errors are planted on the peer or the socket layer just before
 * the call that should meet them. Much of the checking concerns how a loss is told: once through a
 * false result from Poll or OnRecv, or through the flag that Process sets and Disconnect clears.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "net/connection.h"
#include "net/socket_startup.h"
#include "net_test_util.h"
#include "platform/net/fake_sockets.h"

namespace {

using platform::FakeSockets;

// The order of the members matters. The connection works on the fixture's own sockets and clock,
// so it is declared after them: members are built in declaration order and destroyed in reverse,
// which means both exist for its whole life. The alerts come first and so outlast everything else
// here.
class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest() : clock(5000), conn(sockets, clock) {}

    // Connects; the connect stays in progress until CompleteConnect.
    FakeSockets::Peer& Open() {
        SERVER_ADDR a = MakeAddr("127.0.0.1", 6900);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(conn.Connect(&a));
        // This is the newest socket's peer, so a loop that opens a connection on each pass has to
        // take the reference again each time.
        return *sockets.Last();
    }
    bool Queue(const std::vector<uint8_t>& bytes) { return conn.Queue(bytes); }

    // Queueing is open to subclasses only.
    struct TestConnection : CConnection {
        using CConnection::CConnection;
        bool Queue(const std::vector<uint8_t>& b) { return QueueOutgoing(b.data(), static_cast<int>(b.size())); }
    };

    CapturedAlerts alerts;
    FakeSockets sockets;
    platform::ManualClock clock;
    TestConnection conn;
};

TEST_F(ConnectionTest, ConnectOpensANonBlockingSocketToTheAddress) {
    FakeSockets::Peer& peer = Open();
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_EQ(peer.remote.address, 0x7F000001u);
    EXPECT_EQ(peer.remote.port, 6900);
    EXPECT_EQ(conn.GetAddr().port, 6900);
    // IsDisconnected tells of a recorded loss and is not the opposite of IsConnected: on a
    // connection that was never opened, both are false.
    EXPECT_EQ(conn.IsDisconnected(), 0);
}

// One step of Connect fails at a time, and its switch is put back before the next, so each refusal
// has a single cause. Whatever the step, a failed Connect must leave no socket open and the
// connection not connected.
TEST_F(ConnectionTest, ConnectFailures) {
    SERVER_ADDR a = MakeAddr("127.0.0.1", 1);

    sockets.openOk = false;
    EXPECT_FALSE(conn.Connect(&a));
    EXPECT_TRUE(alerts.boxes.empty()); // no socket: no message
    sockets.openOk = true;

    sockets.nonBlockingOk = false;
    EXPECT_FALSE(conn.Connect(&a));
    ASSERT_EQ(alerts.boxes.size(), 1u);
    EXPECT_EQ(alerts.boxes[0], "Failed to setup select mode");
    EXPECT_FALSE(conn.IsConnected());
    // The socket had been opened before the mode change failed, so Connect has to close it again
    // itself.
    EXPECT_FALSE(sockets.IsOpen(sockets.LastHandle()));
    sockets.nonBlockingOk = true;

    sockets.connectResult = platform::SockStatus::Failed;
    EXPECT_FALSE(conn.Connect(&a));
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_EQ(sockets.OpenCount(), 0);

    // A connect under way that has already ended in a refusal.
    sockets.connectResult = platform::SockStatus::WouldBlock;
    sockets.connectEndsWith = ECONNREFUSED;
    EXPECT_FALSE(conn.Connect(&a));
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_EQ(sockets.OpenCount(), 0);
    sockets.connectEndsWith = 0;

    // An address that cannot be resolved.
    SERVER_ADDR bad = MakeAddr("", 1);
    EXPECT_FALSE(conn.Connect(&bad));
    EXPECT_EQ(sockets.OpenCount(), 0);
}

// Bytes may be queued as soon as Connect returns. Until the connect completes they stay in the
// send queue, and Poll still returns true because waiting is not a loss.
TEST_F(ConnectionTest, BytesQueuedWhileConnectingGoOutInOrderOnceConnected) {
    FakeSockets::Peer& peer = Open();
    ASSERT_TRUE(Queue({1, 2, 3}));
    ASSERT_TRUE(Queue({4, 5}));
    EXPECT_TRUE(conn.Poll());
    EXPECT_TRUE(peer.outbound.empty());
    EXPECT_EQ(conn.SendQueue().GetSize(), 5);

    // Sends during the connect fail with "not connected": still no error.
    peer.connecting = false;
    // The planted error is used up by one send attempt. That is why the Poll after the next one
    // gets all five bytes through although nothing clears the field.
    peer.failSendWith = ENOTCONN;
    EXPECT_TRUE(conn.Poll());
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_EQ(conn.SendQueue().GetSize(), 5);

    EXPECT_TRUE(conn.Poll());
    EXPECT_EQ(peer.outbound, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(conn.SendQueue().GetSize(), 0);
}

// Queueing tries to send at once: with room for 3 of the 10 bytes, 3 leave during the call and 7
// stay. The final comparison with the whole sequence shows that no byte was lost or sent twice
// across the partial send and the refused one.
TEST_F(ConnectionTest, APartialSendLeavesTheRestForLater) {
    FakeSockets::Peer& peer = Open();
    sockets.CompleteConnect(sockets.LastHandle());
    peer.sendRoom = 3;
    ASSERT_TRUE(Queue(Seq(10)));
    EXPECT_EQ(peer.outbound, Seq(3));
    EXPECT_EQ(conn.SendQueue().GetSize(), 7);
    peer.sendRoom = SIZE_MAX;
    peer.failSendWith = EAGAIN;
    EXPECT_TRUE(conn.OnSend());
    EXPECT_EQ(conn.SendQueue().GetSize(), 7);
    EXPECT_TRUE(conn.OnSend());
    EXPECT_EQ(peer.outbound, Seq(10));
}

TEST_F(ConnectionTest, NothingIsSentBeforeTheEarliestSendTime) {
    FakeSockets::Peer& peer = Open();
    sockets.CompleteConnect(sockets.LastHandle());
    // The clock starts at 5000, so the earliest time is 6000. The bytes wait at 6000 and leave at
    // 6001: the clock must be past the time, not just at it.
    conn.SetEarliestSendTime(clock.NowMs() + 1000);
    ASSERT_TRUE(Queue({9, 9}));
    EXPECT_TRUE(conn.OnSend());
    clock.Advance(1000); // the clock reads the earliest time itself: still waiting
    EXPECT_TRUE(conn.Poll());
    EXPECT_TRUE(peer.outbound.empty());
    clock.Advance(1);
    EXPECT_TRUE(conn.Poll());
    EXPECT_EQ(peer.outbound, (std::vector<uint8_t>{9, 9}));
}

TEST_F(ConnectionTest, TheEarliestSendTimeSurvivesAClockWrap) {
    FakeSockets::Peer& peer = Open();
    sockets.CompleteConnect(sockets.LastHandle());
    // This is 256 ms before the 32-bit clock wraps, so the earliest time becomes 1000 - 256 = 744.
    // A plain comparison would take the present for long past 744 and send at once. After 600 ms
    // the clock reads 344 and the byte still waits; after 500 more it reads 844 and the byte goes.
    clock.Set(0xFFFFFF00u);
    conn.SetEarliestSendTime(clock.NowMs() + 1000); // wraps to a small value
    ASSERT_TRUE(Queue({1}));
    EXPECT_TRUE(peer.outbound.empty());
    clock.Advance(600);
    EXPECT_TRUE(conn.Poll());
    EXPECT_TRUE(peer.outbound.empty());
    clock.Advance(500);
    EXPECT_TRUE(conn.Poll());
    EXPECT_EQ(peer.outbound.size(), 1u);
    // Once passed, an old time never blocks again, however far the clock goes.
    clock.Advance(0x90000000u);
    // The clock is now 0x90000064 ms past the old earliest time, more than half its range. Read as
    // a signed 32-bit difference, that would look like a time still to come, so a time that has
    // passed must not be compared again.
    ASSERT_TRUE(Queue({2}));
    EXPECT_EQ(peer.outbound.size(), 2u);
}

// While the block is on, new bytes go to the hold queue, and those already in the send queue may
// still leave. Releasing the block puts the held bytes behind the queued ones, so the peer sees
// them in the order they were queued.
TEST_F(ConnectionTest, HeldBytesFollowTheQueuedOnesOnRelease) {
    FakeSockets::Peer& peer = Open();
    ASSERT_TRUE(Queue({1, 2})); // waits: still connecting
    conn.SetBlock(true);
    ASSERT_TRUE(Queue({3, 4}));
    EXPECT_EQ(conn.HoldQueue().GetSize(), 2);
    sockets.CompleteConnect(sockets.LastHandle());
    EXPECT_TRUE(conn.Poll());
    EXPECT_EQ(peer.outbound, (std::vector<uint8_t>{1, 2})); // nothing held went out
    // The send queue is empty and the socket writable, yet this byte must be held too, or it would
    // overtake 3 and 4.
    ASSERT_TRUE(Queue({5}));
    EXPECT_EQ(peer.outbound.size(), 2u);

    // The release sends by itself: the peer has the bytes without another Poll.
    conn.SetBlock(false);
    EXPECT_EQ(peer.outbound, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(conn.HoldQueue().GetSize(), 0);
    EXPECT_FALSE(conn.IsHolding());
}

// One poll reads until the socket is empty, up to the frame's budget; the
// rest waits in the socket for the next poll.
TEST_F(ConnectionTest, APollReadsUntilTheSocketIsEmptyUpToItsBudget) {
    constexpr int kBudget = CConnection::kRecvFrameBudget;
    struct Case {
        const char* name;
        size_t delivered;
        std::vector<int> queuedAfterEachPoll;
    };
    // A repeated last figure shows that one more poll adds nothing and loses nothing. The burst
    // has to be taken in exactly two polls, so these figures hold only for a budget from 137500 to
    // 275000 bytes.
    const Case cases[] = {
        {"a few chunks", 5000, {5000, 5000}},
        {"one 64 KB packet", 65535, {65535}},
        {"exactly the budget", size_t(kBudget), {kBudget, kBudget}},
        {"a 275 KB burst", 275000, {kBudget, 275000, 275000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSockets::Peer& peer = Open();
        sockets.CompleteConnect(sockets.LastHandle());
        sockets.Deliver(sockets.LastHandle(), Seq(c.delivered));
        for (int queued : c.queuedAfterEachPoll) {
            EXPECT_TRUE(conn.Poll());
            EXPECT_EQ(conn.RecvQueue().GetSize(), queued);
        }
        // However much is waiting, no single receive may ask for more than one chunk.
        for (size_t ask : peer.recvAsks) EXPECT_LE(ask, size_t(CConnection::kRecvChunk));
        conn.Disconnect();
        // Drops the received bytes, so that the next case counts from zero.
        conn.ResetQueues();
    }
}

TEST_F(ConnectionTest, ReadBytesExactAndNot) {
    Open();
    sockets.CompleteConnect(sockets.LastHandle());
    sockets.Deliver(sockets.LastHandle(), Seq(9, 1));
    ASSERT_TRUE(conn.Poll());
    uint8_t out[16] = {};
    // With true as the last argument a read is all or nothing: 10 bytes asked of 9 give 0 and
    // leave the queue alone. With false it gives what there is, here the last 5.
    EXPECT_EQ(conn.ReadBytes(out, 10, true), 0);
    EXPECT_EQ(conn.RecvQueue().GetSize(), 9);
    EXPECT_EQ(conn.ReadBytes(out, 4, true), 4);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(conn.ReadBytes(out, 10, false), 5);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(conn.RecvQueue().GetSize(), 0);
}

// A close by the peer drops the bytes still to be sent, here the held one, but keeps the 3
// received, which can still be read. OnRecv has already told of the loss through its result, so
// the following Poll does not tell it again.
TEST_F(ConnectionTest, PeerCloseFailsOnceAndKeepsWhatArrived) {
    Open();
    sockets.CompleteConnect(sockets.LastHandle());
    sockets.Deliver(sockets.LastHandle(), {7, 7, 7});
    ASSERT_TRUE(conn.Poll());
    ASSERT_TRUE(Queue({1})); // sent
    conn.SetBlock(true);
    ASSERT_TRUE(Queue({2})); // held
    sockets.Find(sockets.LastHandle())->peerClosed = true;
    EXPECT_FALSE(conn.OnRecv());
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_EQ(sockets.OpenCount(), 0);
    EXPECT_EQ(conn.HoldQueue().GetSize(), 0);
    EXPECT_TRUE(conn.Poll()); // no socket any more
    EXPECT_EQ(conn.RecvQueue().GetSize(), 3);
}

TEST_F(ConnectionTest, HardErrorsCloseAndWouldBlockDoesNot) {
    struct Case {
        const char* name;
        bool onSend;
        int error;
        bool survives;
    };
    // Would-block and not-connected mean "try later" in both directions and leave the connection
    // open. A reset closes it, and the two outgoing queues are emptied.
    const Case cases[] = {
        {"send would block", true, EAGAIN, true},
        {"send not connected", true, ENOTCONN, true},
        {"send reset", true, ECONNRESET, false},
        {"recv would block", false, EAGAIN, true},
        {"recv not connected", false, ENOTCONN, true},
        {"recv reset", false, ECONNRESET, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSockets::Peer& peer = Open();
        sockets.CompleteConnect(sockets.LastHandle());
        sockets.Deliver(sockets.LastHandle(), {7});
        ASSERT_TRUE(conn.Poll());
        peer.sendRoom = 0; // not writable: the bytes stay queued
        // With no room at the peer these bytes stay in the send queue and the next one goes to the
        // hold queue, so both have something to lose when the error is a hard one.
        ASSERT_TRUE(Queue({1, 2}));
        conn.SetBlock(true);
        ASSERT_TRUE(Queue({3}));
        peer.sendRoom = SIZE_MAX;
        (c.onSend ? peer.failSendWith : peer.failRecvWith) = c.error;
        if (!c.onSend) peer.inbound.clear();

        conn.Process();
        EXPECT_EQ(conn.IsConnected(), c.survives);
        EXPECT_EQ(conn.IsDisconnected(), c.survives ? 0 : 1);
        EXPECT_EQ(conn.RecvQueue().GetSize(), 1); // received bytes always stay
        if (!c.survives) {
            EXPECT_EQ(conn.SendQueue().GetSize(), 0);
            EXPECT_EQ(conn.HoldQueue().GetSize(), 0);
        }
        // Disconnect clears the recorded loss, and in the cases that survive it also closes the
        // socket, so each pass starts alike.
        conn.Disconnect();
        EXPECT_EQ(conn.IsDisconnected(), 0);
        conn.ResetQueues();
    }
}

// A send that fails while bytes are being queued or released closes the connection, but Queue
// still returns true. The loss is kept until the next Poll, which returns false once; the Poll
// after that returns true.
TEST_F(ConnectionTest, ALossWhileQueueingIsReportedByTheNextPoll) {
    for (bool viaRelease : {false, true}) {
        SCOPED_TRACE(viaRelease ? "released hold" : "queued");
        FakeSockets::Peer& peer = Open();
        sockets.CompleteConnect(sockets.LastHandle());
        peer.failSendWith = ECONNREFUSED;
        if (viaRelease) {
            conn.SetBlock(true);
            ASSERT_TRUE(Queue({1}));
            conn.SetBlock(false);
        } else {
            ASSERT_TRUE(Queue({1}));
        }
        EXPECT_FALSE(conn.IsConnected());
        EXPECT_FALSE(conn.Poll());
        EXPECT_TRUE(conn.Poll());
        conn.Disconnect();
    }
    // Process records it the same way.
    FakeSockets::Peer& peer = Open();
    sockets.CompleteConnect(sockets.LastHandle());
    peer.failSendWith = ECONNRESET;
    ASSERT_TRUE(Queue({1}));
    conn.Process();
    EXPECT_EQ(conn.IsDisconnected(), 1);
}

// A server that stops reading (or a client that stops taking packets) must
// not make a queue grow until memory runs out: past a few MiB the
// connection closes, says why in the log, and the next poll reports it.
TEST_F(ConnectionTest, QueuesStopAtAFewMiBAndTheOverflowClosesTheConnection) {
    constexpr size_t kFewMiB = 8u << 20;
    constexpr size_t kGiveUp = 64u << 20; // far past any sound limit
    // At 60000 bytes a chunk, staying under 8 MiB (8388608 bytes) allows at most 139 accepted
    // chunks, or 8340000 bytes.
    const std::vector<uint8_t> chunk(60000, 7);
    struct Case {
        const char* name;
        const char* logged;
        bool holding;
        bool releaseEvery2MiB; // the send queue fills from released holds
    };
    const Case cases[] = {
        {"send queue", "send queue", false, false},
        {"hold queue", "hold queue", true, false},
        {"released holds", "send queue", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.log.clear();
        FakeSockets::Peer& peer = Open();
        sockets.CompleteConnect(sockets.LastHandle());
        peer.sendRoom = 0; // the server takes nothing
        conn.SetBlock(c.holding);
        size_t queued = 0;
        size_t held = 0;
        while (queued < kGiveUp && conn.IsConnected()) {
            // Reached after 35 chunks: 35 * 60000 = 2100000, just over 2 MiB (2097152). Regular
            // releases keep the hold queue small, so in this case it is the send queue that
            // overflows.
            if (c.releaseEvery2MiB && held >= 2u << 20) {
                conn.SetBlock(false); // the held bytes join the send queue
                conn.SetBlock(true);
                held = 0;
                // Goes back to the loop's condition first, since the release itself may have
                // closed the connection.
                continue;
            }
            if (Queue(chunk)) {
                queued += chunk.size();
                held += chunk.size();
            }
        }
        EXPECT_LT(queued, kFewMiB);
        EXPECT_FALSE(conn.IsConnected());
        EXPECT_EQ(conn.SendQueue().GetSize() + conn.HoldQueue().GetSize(), 0);
        // Emptying is not enough: the storage the queue grew to must be given back as well.
        EXPECT_LE(conn.SendQueue().Capacity(), CConnection::kQueueCapacity);
        EXPECT_NE(alerts.AllLog().find(c.logged), std::string::npos) << alerts.AllLog();
        EXPECT_FALSE(conn.Poll()); // the loss is reported, once
        EXPECT_TRUE(conn.Poll());
        conn.Disconnect();
    }
}

TEST_F(ConnectionTest, AReceiveQueueNobodyTakesFromStopsAtAFewMiB) {
    FakeSockets::Peer& peer = Open();
    sockets.CompleteConnect(sockets.LastHandle());
    size_t delivered = 0;
    bool lost = false;
    while (!lost && delivered < (64u << 20)) {
        // Nothing takes bytes out of the receive queue here, so it grows with each poll until its
        // limit closes the connection. The 64 MiB bound only keeps the loop finite.
        peer.inbound = Seq(CConnection::kRecvChunk);
        delivered += CConnection::kRecvChunk;
        lost = !conn.Poll();
    }
    EXPECT_TRUE(lost);
    EXPECT_LT(delivered, 8u << 20);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_NE(alerts.AllLog().find("receive queue"), std::string::npos) << alerts.AllLog();
}

// Without a socket, Poll has no loss to report and Process records none, so both can be called on
// an idle connection.
TEST_F(ConnectionTest, DisconnectOnAClosedConnectionOnlyClearsTheFlag) {
    conn.Disconnect();
    EXPECT_EQ(conn.IsDisconnected(), 0);
    EXPECT_FALSE(conn.IsConnected());
    EXPECT_TRUE(conn.Poll());
    conn.Process();
    EXPECT_EQ(conn.IsDisconnected(), 0);
}

// Neither the hold nor the bytes held under it carry over to the next connection, where they would
// reach a server they were not meant for.
TEST_F(ConnectionTest, ConnectReleasesTheHoldAndEmptiesTheQueues) {
    Open();
    conn.SetBlock(true);
    ASSERT_TRUE(Queue({1, 2}));
    conn.Disconnect();
    Open();
    EXPECT_FALSE(conn.IsHolding());
    EXPECT_EQ(conn.HoldQueue().GetSize(), 0);
    EXPECT_EQ(conn.SendQueue().GetSize(), 0);
    EXPECT_EQ(sockets.OpenCount(), 1);
}

TEST(SocketStartup, FailureTellsThePlayerAndCleansUp) {
    CapturedAlerts alerts;
    FakeSockets sockets;
    EXPECT_TRUE(StartWinsock(sockets));
    StopWinsock(sockets);
    EXPECT_EQ(sockets.cleanups, 1);
    sockets.startupOk = false;
    EXPECT_FALSE(StartWinsock(sockets));
    // The count rises without a StopWinsock call: a failed start cleans up after itself, so its
    // caller has nothing to stop.
    EXPECT_EQ(sockets.cleanups, 2);
    ASSERT_EQ(alerts.boxes.size(), 1u);
    EXPECT_EQ(alerts.boxes[0], "Failed to load Winsock library!");
    // The real socket layer starts.
    EXPECT_TRUE(StartWinsock());
    StopWinsock();
}

} // namespace
