#pragma once
// Cutting one packet off the front of a byte stream. Every packet opens with
// its 16-bit id (little-endian); the id decides whether its length is fixed
// or carried as a 16-bit total length at offset 2.
#include <cstddef>
#include <cstdint>

#include "net/packet_len_table.h"

// The largest packet the 16-bit length field can describe.
constexpr int kMaxPacketSize = 0xFFFF;

enum class FrameStatus {
    Incomplete, // more bytes are needed before the packet can be cut
    Whole,      // `length` bytes at the front form one packet
    Invalid,    // the length field cannot be right: the stream is broken
};

struct Frame {
    FrameStatus status = FrameStatus::Incomplete;
    uint16_t id = 0;
    int length = 0; // the packet's total length once known (also when Invalid)
};

// The length to use for a packet id: the fixed length, the least length of
// a variable id, 4 for an unknown id; two ids with set sizes; never below 2.
int PacketSizeFor(const CPacketLenTable& table, int id);

inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The length of a packet from its id's index entry and its length field
// (read for every packet; a fixed id leaves it unused), and whether that
// length is sound: a variable id's length field counts the 4 header bytes
// and must cover the id's fixed fields.
inline uint32_t CutLength(uint32_t entry, uint32_t field) {
    return entry < CPacketLenTable::kVariableEntry ? entry : field;
}
inline bool CutIsSound(uint32_t entry, uint32_t field) {
    return (entry < CPacketLenTable::kVariableEntry) | (field + entry >= 0x10000);
}

// FramePacket for the ids whose rows are too long for the compact index.
Frame FrameLongPacket(const CPacketLenTable& table, const uint8_t* data, size_t available);

// Looks at the first `available` bytes. A variable-length packet (or one of
// an unknown id) whose length field is below 4, or below its id's least
// length, is Invalid. Inline and without data-dependent branches on the
// common path: it runs once per received packet, and packet kinds arrive in
// no predictable order.
inline Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available) {
    Frame f;
    if (available < 2) return f;
    f.id = ReadU16(data);
    const uint32_t entry = table.FrameEntry(f.id);
    if (CPacketLenTable::IsLongEntry(entry)) [[unlikely]]
        return FrameLongPacket(table, data, available);
    if (available < 4) {
        // Only a short fixed-length packet can be whole this early.
        if (entry < CPacketLenTable::kVariableEntry) {
            f.length = static_cast<int>(entry);
            if (available >= entry) f.status = FrameStatus::Whole;
        }
        return f;
    }
    // The status is worked out rather than branched to.
    const uint32_t field = ReadU16(data + 2);
    const uint32_t length = CutLength(entry, field);
    f.length = static_cast<int>(length);
    const int sound = CutIsSound(entry, field);
    const int whole = available >= length;
    static_assert(static_cast<int>(FrameStatus::Incomplete) == 0 && static_cast<int>(FrameStatus::Whole) == 1 &&
                  static_cast<int>(FrameStatus::Invalid) == 2);
    f.status = static_cast<FrameStatus>((sound & whole) | ((sound ^ 1) << 1));
    return f;
}
