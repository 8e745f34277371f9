#pragma once
// The client's one server connection: CConnection plus whole packets. Sent
// packets have their ids masked by the packet-id scrambler; received bytes
// are cut into packets by the packet length table.
#include <cstdint>
#include <cstring>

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
    // queued (or `length` is not a possible packet length).
    bool SendPacket(int length, uint8_t* packet);

    // Takes one whole packet into `buffer`, which must hold kMaxPacketSize
    // bytes; false while no whole packet waits. A packet whose length field
    // cannot be right breaks the stream: the connection closes, its received
    // bytes are dropped and the next Poll reports the loss.
    bool RecvPacket(uint8_t* buffer, uint16_t* length = nullptr) {
        // The common case inline and without branches on what the packet
        // holds: a sound packet of at most kShortPacket bytes that is all
        // there, away from the end of the storage. A queue of fewer than 4
        // bytes, a broken packet and the rows too long for the compact
        // index go the long way.
        const int waiting = m_recvQueue.GetSize();
        if (waiting >= 4) [[likely]] {
            const uint8_t* in = m_recvQueue.Front();
            const uint32_t entry = m_table->FrameEntry(ReadU16(in));
            const uint32_t field = ReadU16(in + 2);
            const int n = static_cast<int>(CutLength(entry, field));
            const bool sound = CutIsSound(entry, field);
            const int room = waiting < kShortPacket ? waiting : kShortPacket;
            const bool fast = sound & (n <= room) &
                              (m_recvQueue.ReadPos() <= m_recvQueue.Capacity() - kShortPacket);
            if (fast) [[likely]] {
                CopyShortPacket(buffer, in);
                m_recvQueue.Skip(n);
                if (length != nullptr) *length = static_cast<uint16_t>(n);
                return true;
            }
            // A longer packet, or one at the end of the storage, is copied
            // as it is; once a receive the rest of a packet is still on its
            // way. (Lengths from kLongLength up are left to the framer.)
            if (sound & (n < CPacketLenTable::kLongLength)) {
                if (n > waiting) return false;
                std::memcpy(buffer, in, static_cast<size_t>(n));
                m_recvQueue.Skip(n);
                if (length != nullptr) *length = static_cast<uint16_t>(n);
                return true;
            }
        }
        return RecvPacketSlow(buffer, length);
    }

    // The length to send a packet of the id with.
    int GetPacketSize(int id) const { return PacketSizeFor(*m_table, id); }

    const CPacketLenTable& Table() const { return *m_table; }

    // While set, SendPacket drops every packet (replay playback).
    uint8_t m_isSuppressed = 0;

private:
    // Packets up to this long are copied as one block of this size: most
    // are short, and a copy of one size needs no branch on the length. The
    // bytes past the packet come from the queue's storage and land in the
    // caller's buffer, which holds far more.
    static constexpr int kShortPacket = 192;
    static void CopyShortPacket(uint8_t* out, const uint8_t* in) {
#pragma GCC unroll 16
        for (int i = 0; i < kShortPacket; i += 16) std::memcpy(out + i, in + i, 16);
    }
    bool RecvPacketSlow(uint8_t* buffer, uint16_t* length);

    const CPacketLenTable* m_table;
};

// The id at offset 0 of a packet.
inline uint16_t ReadPacketId(const uint8_t* packet) { return ReadU16(packet); }
