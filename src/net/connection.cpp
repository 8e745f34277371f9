/*
 * Runs one non-blocking TCP connection through three byte queues. Outgoing bytes enter the send
 * queue, or the hold queue while holding, and OnSend passes on what the socket takes; OnRecv fills
 * the receive queue, which ReadBytes drains. Process is the per-frame entry: it polls both
 * directions and records a loss in m_isDisconnected. A loss found outside Poll has no caller to
 * tell, so m_lossPending carries it to the next Poll.
 */
#include "net/connection.h"

#include <cstring>
#include <string>

#include "net/net_alerts.h"

namespace {
// How often one flush asks again after a failing readiness poll before it
// leaves the rest for the next frame.
constexpr int kPollRetries = 3;
} // namespace

CConnection::CConnection(platform::SocketApi& sockets, platform::IClock& clock)
    : m_sockets(&sockets), m_clock(&clock) {
    m_recvQueue.Reset(kQueueCapacity);
    m_sendQueue.Reset(kQueueCapacity);
    m_holdQueue.Reset(kQueueCapacity);
}

CConnection::~CConnection() = default;

bool CConnection::Connect(const SERVER_ADDR* addr) {
    m_lossPending = false;
    // Ends any hold, moving held bytes to the send queue; the reset below then drops them, so the
    // new connection starts with empty queues.
    SetBlock(false);
    ResetQueues();
    if (addr == nullptr) return false;

    m_socket = m_sockets->OpenStream();
    if (m_socket == -1) return false;

    if (!m_sockets->SetNonBlocking(m_socket)) {
        NetErrorBox("Failed to setup select mode");
        m_sockets->Close(m_socket);
        m_socket = -1;
        return false;
    }

    // The length is bounded by the array, so an address that fills all 16 bytes without a NUL is
    // not read past its end.
    const std::string host(addr->ip, strnlen(addr->ip, sizeof addr->ip));
    auto address = platform::ResolveIPv4(host);
    if (!address) {
        Disconnect();
        return false;
    }
    m_addr = platform::IPv4Endpoint{*address, addr->port};

    platform::SockResult r = m_sockets->Connect(m_socket, m_addr);
    // A connect under way that has already ended in an error (nothing
    // listens on a port of this machine) failed like a refused connect.
    if (r.status == platform::SockStatus::WouldBlock &&
        m_sockets->PollWritable(m_socket) == platform::SockReady::Yes && m_sockets->ConnectError(m_socket) != 0)
        r.status = platform::SockStatus::Failed;
    // WouldBlock is the usual answer of a non-blocking connect, so true means started, not
    // established. Bytes queued meanwhile wait until OnSend finds the socket writable.
    if (r.status == platform::SockStatus::Ok || r.status == platform::SockStatus::WouldBlock) {
        m_isDisconnected = 0;
        return true;
    }
    Disconnect();
    return false;
}

void CConnection::Disconnect() {
    m_lossPending = false;
    if (m_socket != -1) {
        m_sockets->Close(m_socket);
        m_socket = -1;
    }
    m_sendQueue.Reset(kQueueCapacity);
    m_holdQueue.Reset(kQueueCapacity);
    m_isDisconnected = 0;
}

// Unlike Disconnect, leaves m_lossPending alone, so callers can set it before or after. The
// receive queue is kept too: packets that arrived before the error can still be read.
void CConnection::CloseAfterError() {
    if (m_socket != -1) m_sockets->Close(m_socket);
    m_socket = -1;
    m_sendQueue.Reset(kQueueCapacity);
    m_holdQueue.Reset(kQueueCapacity);
    m_isDisconnected = 0;
}

void CConnection::CloseOnOverflow(const char* queue, const char* why) {
    NetLog(std::string(queue) + " over its limit of " + std::to_string(kQueueLimit >> 20) + " MiB (" + why +
           "); connection closed");
    CloseAfterError();
}

// The receive queue is dropped here because the bytes after a broken point can't be split into
// packets any more.
void CConnection::ReportProtocolError() {
    CloseAfterError();
    m_recvQueue.Reset(kQueueCapacity);
    m_lossPending = true;
}

bool CConnection::SendTimeReached() {
    if (m_earliestSendTime == 0) return true;
    // Tick values wrap: compare by difference. Once the time has passed it
    // is forgotten, so an old value never blocks again after a wrap.
    const uint32_t now = m_clock->NowMs();
    // The signed difference keeps the order across a wrap: with now = 0xFFFFFFF0 and a send time
    // of 0x10 it is 32, so sending still waits. This holds for times less than 2^31 ms apart. An
    // equal time also waits.
    if (static_cast<int32_t>(m_earliestSendTime - now) >= 0) return false;
    m_earliestSendTime = 0;
    return true;
}

bool CConnection::OnSend() {
    if (m_socket == -1) return true;
    int pollFailures = 0;
    while (m_sendQueue.GetSize() > 0) {
        if (!SendTimeReached()) return true;
        platform::SockReady ready = m_sockets->PollWritable(m_socket);
        if (ready == platform::SockReady::Error) {
            // Failures add up over the whole flush: three are retried and the fourth gives up
            // until a later call, with the bytes still queued.
            if (++pollFailures > kPollRetries) return true;
            continue;
        }
        if (ready == platform::SockReady::No) return true;

        platform::SockResult r =
            m_sockets->Send(m_socket, m_sendQueue.Front(), static_cast<size_t>(m_sendQueue.GetSize()));
        switch (r.status) {
        case platform::SockStatus::Ok:
            // Nothing was taken; looping on would spin on the same bytes.
            if (r.count == 0) return true;
            // A partial send is normal: if 60 of 100 bytes go out, the next turn offers the
            // remaining 40.
            m_sendQueue.Consume(static_cast<int>(r.count));
            break;
        case platform::SockStatus::WouldBlock:
        case platform::SockStatus::NotConnected:
            // The socket is full or still connecting: a later frame goes on.
            return true;
        case platform::SockStatus::Failed:
            NetLog("send failed (error " + std::to_string(r.error) + "); connection closed");
            CloseAfterError();
            return false;
        }
    }
    return true;
}

bool CConnection::OnRecv() {
    if (m_socket == -1) return true;
    if (m_sockets->PollReadable(m_socket) != platform::SockReady::Yes) return true;

    uint8_t chunk[kRecvChunk];
    for (int taken = 0; taken < kRecvFrameBudget;) {
        // Asks for no more than the budget has left, so a poll never takes over 256 KiB: 16 full
        // chunks, or more turns when the reads come back short.
        const int ask = kRecvFrameBudget - taken < kRecvChunk ? kRecvFrameBudget - taken : kRecvChunk;
        platform::SockResult r = m_sockets->Recv(m_socket, chunk, static_cast<size_t>(ask));
        switch (r.status) {
        case platform::SockStatus::Ok:
            // Zero bytes with an Ok status is the peer's orderly close, not an empty socket, which
            // reports WouldBlock.
            if (r.count == 0) {
                NetLog("the server closed the connection");
                CloseAfterError();
                return false;
            }
            if (!m_recvQueue.Append(static_cast<int>(r.count), chunk)) {
                CloseOnOverflow("receive queue", "received packets are not being taken");
                return false;
            }
            taken += static_cast<int>(r.count);
            continue;
        case platform::SockStatus::WouldBlock:
        case platform::SockStatus::NotConnected:
            return true; // the socket is empty for now
        case platform::SockStatus::Failed:
            // Leaves only the switch and reaches the failure handling below it.
            break;
        }
        NetLog("receive failed (error " + std::to_string(r.error) + "); connection closed");
        CloseAfterError();
        return false;
    }
    return true;
}

bool CConnection::Poll() {
    // Checked before the socket, because the close that set the flag has already made m_socket -1.
    // Clearing it reports each loss once.
    if (m_lossPending) {
        m_lossPending = false;
        return false;
    }
    if (m_socket == -1) return true;
    const bool ok = OnRecv() && OnSend();
    m_lossPending = false; // reported now, if it happened here
    return ok;
}

void CConnection::Process() {
    // Returning early keeps an earlier m_isDisconnected of 1; going on would let Poll's true for a
    // missing socket reset it to 0.
    if (m_socket == -1 && !m_lossPending) return;
    m_isDisconnected = Poll() ? 0 : 1;
}

void CConnection::SetBlock(bool hold) {
    m_isHold = hold ? 1 : 0;
    if (hold) return;
    while (m_holdQueue.GetSize() > 0) {
        const int n = m_holdQueue.GetSize();
        // Bytes are consumed only after they are copied, since Front points into the hold queue.
        // Appending behind the send queue keeps the order in which packets were queued.
        if (!m_sendQueue.Append(n, m_holdQueue.Front())) {
            CloseOnOverflow("send queue", "the server is not taking what is sent");
            m_lossPending = true; // nobody asked: the next Poll reports it
            return;
        }
        m_holdQueue.Consume(n);
        if (!OnSend()) {
            m_lossPending = true; // nobody asked: the next Poll reports it
            return;
        }
    }
}

// A result of 0 means too few bytes are waiting, not that the connection is lost.
int CConnection::ReadBytes(uint8_t* out, int n, bool exact) {
    if (n <= 0) return 0;
    if (exact) return m_recvQueue.Read(n, out) ? n : 0;
    const int take = n < m_recvQueue.GetSize() ? n : m_recvQueue.GetSize();
    m_recvQueue.Read(take, out);
    return take;
}

void CConnection::ResetQueues() {
    m_recvQueue.Reset(kQueueCapacity);
    m_sendQueue.Reset(kQueueCapacity);
    m_holdQueue.Reset(kQueueCapacity);
}

bool CConnection::QueueOutgoing(const uint8_t* bytes, int n) {
    if (m_isHold) {
        if (m_holdQueue.Append(n, bytes)) return true;
        CloseOnOverflow("hold queue", "held packets were never released");
        m_lossPending = true;
        return false;
    }
    if (!m_sendQueue.Append(n, bytes)) {
        CloseOnOverflow("send queue", "the server is not taking what is sent");
        m_lossPending = true;
        return false;
    }
    // A connection lost in this flush is reported by the next Poll.
    if (!OnSend()) m_lossPending = true;
    return true;
}
