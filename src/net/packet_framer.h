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

// Looks at the first `available` bytes. A variable-length packet (or one of
// an unknown id) whose length field is below 4, or below its id's least
// length, is Invalid. Inline and free of data-dependent branches on the
// common path: it runs once per received packet, and packet kinds arrive in
// no predictable order.
inline Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available) {
    Frame f;
    if (available < 2) return f;
    f.id = ReadU16(data);
    const uint32_t packed = table.FindPacked(f.id);
    const int size = static_cast<int>(packed & 0xFFFF);
    const bool fixed = (packed >> 16) == CPacketLenTable::kFixed + 1;
    const int fixedLength = size <= 2 ? 2 : size;
    if (available < 4) {
        // Only a short fixed-length packet can be whole this early.
        if (fixed) {
            f.length = fixedLength;
            if (available >= static_cast<size_t>(f.length)) f.status = FrameStatus::Whole;
        }
        return f;
    }
    // The length counts the 4 header bytes; a variable id's fixed fields
    // need its least length (unknown ids carry 4 here).
    const int field = ReadU16(data + 2);
    const int least = size > 4 ? size : 4;
    f.length = fixed ? fixedLength : field;
    if (!fixed && field < least) {
        f.status = FrameStatus::Invalid;
        return f;
    }
    f.status = available >= static_cast<size_t>(f.length) ? FrameStatus::Whole : FrameStatus::Incomplete;
    return f;
}
