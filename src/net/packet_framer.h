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

// Looks at the first `available` bytes. A variable-length packet (or one of
// an unknown id) whose length field is below 4, or below its id's least
// length, is Invalid.
Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available);

inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
