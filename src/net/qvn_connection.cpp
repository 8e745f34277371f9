#include "net/qvn_connection.h"

#include <cstdio>
#include <cstring>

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
    if (m_isSuppressed) return true;
    if (packet == nullptr || length < 2 || length > kMaxPacketSize) {
        NetLog("refused to send a packet of length " + std::to_string(length));
        return false;
    }
    // Without a scrambler ids go out plain.
    const int mask = g_packetScrambler != nullptr ? g_packetScrambler->Next(0) : 0;
    WriteU16(packet, static_cast<uint16_t>(ReadU16(packet) ^ mask));
    if (m_socket == -1) return true;
    if (!QueueOutgoing(packet, length)) {
        NetLog("outgoing queue full; packet not sent");
        return false;
    }
    return true;
}

bool CQvnConnection::RecvPacketSlow(uint8_t* buffer, uint16_t* length) {
    const Frame f = FramePacket(*m_table, m_recvQueue.Front(),
                                static_cast<size_t>(m_recvQueue.GetSize()));
    if (f.status == FrameStatus::Incomplete) return false;
    if (f.status == FrameStatus::Invalid) {
        char line[96];
        std::snprintf(line, sizeof line, "protocol error: packet 0x%04X with length %d; connection closed",
                      f.id, f.length);
        NetLog(line);
        ReportProtocolError();
        return false;
    }
    std::memcpy(buffer, m_recvQueue.Front(), static_cast<size_t>(f.length));
    m_recvQueue.Consume(f.length);
    if (length != nullptr) *length = static_cast<uint16_t>(f.length);
    return true;
}
