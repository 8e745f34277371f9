/*
 * Adds packet boundaries to the byte connection: SendPacket masks the id and queues the bytes, and
 * RecvPacket cuts one whole packet off the receive queue.
 */
#include "net/qvn_connection.h"

#include <string>

#include "net/net_alerts.h"
#include "net/packet_scrambler.h"

CQvnConnection::CQvnConnection(platform::SocketApi& sockets, platform::IClock& clock,
                               const CPacketLenTable& table)
    : CConnection(sockets, clock), m_table(&table) {}

CQvnConnection::~CQvnConnection() = default;

CQvnConnection& CQvnConnection::Instance() {
    static CQvnConnection connection;
    return connection;
}

bool CQvnConnection::SendPacket(int length, uint8_t* packet) {
    // Suppressed and refused packets return before the scrambler steps, so they use up no value of
    // the sequence.
    if (m_isSuppressed) return true;
    if (packet == nullptr || length < 2 || length > kMaxPacketSize) {
        NetLog("refused to send a packet of length " + std::to_string(length));
        return false;
    }
    // Without a scrambler ids go out plain.
    const int mask = g_packetScrambler != nullptr ? g_packetScrambler->Next(0) : 0;
    // The id is masked in the caller's buffer, so a packet sent again needs its plain id written
    // back first.
    WriteU16(packet, static_cast<uint16_t>(ReadU16(packet) ^ mask));
    if (m_socket == -1) return true;
    return QueueOutgoing(packet, length);
}

bool CQvnConnection::RecvPacket(uint8_t* buffer, uint16_t* length) {
    const Frame f = FramePacket(*m_table, m_recvQueue.Front(), static_cast<size_t>(m_recvQueue.GetSize()));
    if (f.status == FrameStatus::Incomplete) return false;
    if (f.status != FrameStatus::Whole) {
        NetLog(DescribeBrokenFrame(f));
        ReportProtocolError();
        return false;
    }
    // The buffer must have room for the framed length, which can reach 65535 bytes.
    m_recvQueue.Read(f.length, buffer);
    if (length != nullptr) *length = static_cast<uint16_t>(f.length);
    return true;
}
