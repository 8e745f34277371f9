#pragma once
// Cutting one packet off the front of a received byte stream. Every packet
// opens with its 16-bit id (little-endian); the packet length table says
// whether the id has a fixed length or carries its total length in a
// 16-bit field at offset 2. The client's receive path and the loopback test
// server both cut packets here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/packet_len_table.h"

// The largest packet the 16-bit length field can describe.
constexpr int kMaxPacketSize = 0xFFFF;

enum class FrameStatus {
    Incomplete, // more bytes are needed before the packet can be cut
    Whole,      // `length` bytes at the front form one packet
    UnknownId,  // the id is not in the table: nothing tells where it ends
    BadLength,  // the length cannot be right: the stream is broken
};

struct Frame {
    FrameStatus status = FrameStatus::Incomplete;
    uint16_t id = 0;
    int length = 0; // the packet's total length once known (also when BadLength)
};

// Looks at the packet at the front of `available` waiting bytes, reading
// at most its first 4 (the id and a length field). A variable-length packet
// whose length field is below 4, or below its id's least length, has a bad
// length; so has a fixed length beyond kMaxPacketSize.
Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available);

// The log line for a frame that is neither Whole nor Incomplete.
std::string DescribeBrokenFrame(const Frame& frame);

// The length to send a packet of the id with: the fixed length, the least
// length of a variable id, 4 for an unknown id; two ids with set sizes;
// never below 2.
int PacketSizeFor(const CPacketLenTable& table, int id);

inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void WriteU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
