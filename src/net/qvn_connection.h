#pragma once
// The client's one server connection: CConnection plus whole packets. Sent
// packets have their ids masked by the packet-id scrambler; received bytes
// are cut into packets by the packet length table.
#include <cstdint>

#include "net/connection.h"
#include "net/packet_framer.h"
#include "net/packet_len_table.h"

class CQvnConnection : public CConnection {
public:
    explicit CQvnConnection(platform::SocketApi& sockets = platform::SystemSockets(),
                            platform::IClock& clock = platform::SystemClock(),
                            const CPacketLenTable& table = GetPacketLenTable());
    ~CQvnConnection() override;

    // The client's connection, built on first use.
    static CQvnConnection& Instance();

    // Masks the id at offset 0 of `packet` in place and queues `length`
    // bytes. A suppressed connection drops the packet untouched; without a
    // socket it is dropped after masking. False when the bytes could not be
    // queued (the connection is then closed and the next Poll reports it)
    // or `length` is not a possible packet length.
    bool SendPacket(int length, uint8_t* packet);

    // Takes one whole packet into `buffer`, which must hold kMaxPacketSize
    // bytes; false while no whole packet waits. A packet whose id is not in
    // the table, or whose length field cannot be right, breaks the stream:
    // the connection closes, its received bytes are dropped and the next
    // Poll reports the loss.
    bool RecvPacket(uint8_t* buffer, uint16_t* length = nullptr);

    // The length to send a packet of the id with.
    int GetPacketSize(int id) const { return PacketSizeFor(*m_table, id); }

    const CPacketLenTable& Table() const { return *m_table; }

    // While set, SendPacket drops every packet (replay playback).
    uint8_t m_isSuppressed = 0;

private:
    const CPacketLenTable* m_table;
};

// The id at offset 0 of a packet.
inline uint16_t ReadPacketId(const uint8_t* packet) { return ReadU16(packet); }
