/*
 * Decides from the first bytes of a stream and the length table where the front packet ends.
 * FramePacket only looks and consumes nothing, so a caller can ask again with more bytes after
 * Incomplete. PacketSizeFor answers the sending side from the same table.
 */
#include "net/packet_framer.h"

#include <cstdio>

namespace {
// A variable-length packet's length field counts these bytes: the id and
// the field itself.
constexpr int kVariableHeader = 4;

// A fixed id's row length counts the id; a packet is never shorter than it.
int FixedLength(int rowLength) { return rowLength <= 2 ? 2 : rowLength; }
} // namespace

Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available) {
    Frame f;
    if (available < 2) return f;
    f.id = ReadU16(data);
    const auto [kind, rowLength] = table.Find(f.id);
    if (kind == CPacketLenTable::kFixed) {
        f.length = FixedLength(rowLength);
        if (f.length > kMaxPacketSize) f.status = FrameStatus::BadLength;
    } else if (kind == CPacketLenTable::kVariable) {
        if (available < kVariableHeader) return f;
        f.length = ReadU16(data + 2);
        // Judged as soon as the field is there, without waiting for the body: a length of 3 is bad
        // even with only 4 bytes waiting.
        if (f.length < kVariableHeader || f.length < rowLength) f.status = FrameStatus::BadLength;
    } else {
        f.status = FrameStatus::UnknownId;
    }
    // Incomplete here means no error was found. With length 10 and 6 bytes waiting it stays
    // Incomplete, with the length already filled in.
    if (f.status != FrameStatus::Incomplete) return f;
    if (available >= static_cast<size_t>(f.length)) f.status = FrameStatus::Whole;
    return f;
}

std::string DescribeBrokenFrame(const Frame& frame) {
    char line[112];
    if (frame.status == FrameStatus::UnknownId) {
        std::snprintf(line, sizeof line,
                      "protocol error: packet 0x%04X is not in the packet length table; connection closed", frame.id);
    } else {
        std::snprintf(line, sizeof line, "protocol error: packet 0x%04X with length %d; connection closed", frame.id,
                      frame.length);
    }
    return line;
}

int PacketSizeFor(const CPacketLenTable& table, int id) {
    // These two ids are answered before the table is asked, so their rows have no effect here.
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    return FixedLength(table.Find(id).second);
}
