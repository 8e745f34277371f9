#pragma once
// The one TCP connection to a game server: a non-blocking socket and three
// byte queues (to send, received, held back). The owner polls it once per
// frame; no call ever waits for the network. One poll reads until the
// socket is empty (or the frame's receive budget is spent), so a busy
// server is read as fast as it sends.
#include <cstdint>

#include "net/byte_queue.h"
#include "platform/core/clock.h"
#include "platform/net/sockets.h"

// A server to connect to: dotted IPv4 text (or a host name) ending in a NUL,
// and the port in host byte order.
struct SERVER_ADDR {
    char ip[16];
    uint16_t port;
};

class CConnection {
public:
    // Every queue starts with, and is reset to, this many bytes.
    static constexpr int kQueueCapacity = 0xA000;
    // The most bytes a queue holds: many of the largest packets, far more
    // than a client sends or takes in a frame. A queue that would pass it
    // closes the connection (the peer stopped reading, or nobody takes the
    // received packets).
    static constexpr int kQueueLimit = 4 << 20;
    // The most one receive call takes.
    static constexpr int kRecvChunk = 16384;
    // The most one poll takes: a full town's appear packets at once, far
    // below kQueueLimit. What is left waits in the socket for the next poll.
    static constexpr int kRecvFrameBudget = 256 << 10;

    explicit CConnection(platform::SocketApi& sockets = platform::SystemSockets(),
                         platform::IClock& clock = platform::SystemClock());
    virtual ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Starts a non-blocking connect; the socket must be closed beforehand.
    bool Connect(const SERVER_ADDR* addr);
    // Closes the socket, empties the send and hold queues; the receive
    // queue keeps what arrived.
    void Disconnect();
    // Sends what the socket takes now; false only when an error closed the
    // connection.
    bool OnSend();
    // Takes what has arrived, reading until the socket has nothing more or
    // kRecvFrameBudget bytes were taken; false only when an error or the
    // peer closed the connection (what was read before stays queued).
    bool OnRecv();
    // One frame's receive and send; true when there is no socket (unless a
    // broken stream closed it since the last call).
    bool Poll();
    // As Poll, recording the outcome for IsDisconnected.
    void Process();
    // While holding, outgoing bytes wait in the hold queue; releasing passes
    // them on after what is already queued and flushes.
    void SetBlock(bool hold);
    // Exact: n bytes or nothing (returns n or 0). Otherwise as many as wait,
    // up to n.
    int ReadBytes(uint8_t* out, int n, bool exact);
    void ResetQueues();
    int IsDisconnected() const { return m_isDisconnected; }
    // --- The lost-connection flag set by hand (the login mode's replay run) ---
    void MarkDisconnected() { m_isDisconnected = 1; }
    // --- end of the lost-connection flag ---

    // Nothing is sent until the clock has passed this time (0: no wait).
    void SetEarliestSendTime(uint32_t ms) { m_earliestSendTime = ms; }
    uint32_t GetEarliestSendTime() const { return m_earliestSendTime; }
    uint32_t Now() const { return m_clock->NowMs(); }

    // A broken stream closed the connection and the next Poll reports it.
    bool LossPending() const { return m_lossPending; }
    bool IsConnected() const { return m_socket != -1; }
    bool IsHolding() const { return m_isHold != 0; }
    const platform::IPv4Endpoint& GetAddr() const { return m_addr; }
    const CByteQueue& SendQueue() const { return m_sendQueue; }
    const CByteQueue& RecvQueue() const { return m_recvQueue; }
    const CByteQueue& HoldQueue() const { return m_holdQueue; }

protected:
    // Queues bytes to go out (hold queue while holding) and flushes when
    // not holding. False when the queue would pass its limit: the
    // connection is then closed and the next Poll reports the loss.
    bool QueueOutgoing(const uint8_t* bytes, int n);
    // The hard-error close: socket closed, send and hold queues emptied.
    void CloseAfterError();
    // A queue would pass kQueueLimit: says which and why, then closes.
    void CloseOnOverflow(const char* queue, const char* why);
    // The received stream is broken: closes the connection and drops what
    // was received; the next Poll (or Process) reports the loss.
    void ReportProtocolError();
    bool SendTimeReached();

    platform::SocketApi* m_sockets;
    platform::IClock* m_clock;

    int m_socket = -1;
    platform::IPv4Endpoint m_addr{};
    uint8_t m_isHold = 0;
    uint32_t m_earliestSendTime = 0;
    int m_isDisconnected = 0;
    bool m_lossPending = false;
    CByteQueue m_sendQueue{kQueueLimit};
    CByteQueue m_recvQueue{kQueueLimit};
    CByteQueue m_holdQueue{kQueueLimit};
};
