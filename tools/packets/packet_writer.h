#pragma once
// Builds one packet as the zone server sends it: a 16-bit id, then the
// fields little-endian. Variable packets call Finish() to write their total
// length into the 16-bit word after the id.
#include <cstdint>
#include <string>
#include <vector>

namespace packets {

using Bytes = std::vector<uint8_t>;

class PacketWriter {
public:
    explicit PacketWriter(uint16_t id);

    PacketWriter& U8(uint32_t v);
    PacketWriter& U16(uint32_t v);
    PacketWriter& U32(uint32_t v);
    PacketWriter& I16(int32_t v) { return U16(uint32_t(v)); }
    PacketWriter& I32(int32_t v) { return U32(uint32_t(v)); }
    // A text in a fixed field: cut to the field, the rest zero.
    PacketWriter& Fixed(const std::string& text, int size);
    // Raw bytes as they stand (no terminator added).
    PacketWriter& Raw(const std::string& text);
    PacketWriter& Raw(const Bytes& bytes);
    // The length word placeholder of a variable packet, patched by Finish().
    PacketWriter& Length();

    // A 3-byte packed cell: x (10 bits), y (10 bits), direction (4 bits).
    PacketWriter& Cell(int x, int y, int dir);
    // A 6-byte packed move: start x/y, goal x/y (10 bits each), sub-cells (4 bits each).
    PacketWriter& Move(int x0, int y0, int x1, int y1, int subX, int subY);

    size_t Size() const { return m_bytes.size(); }
    Bytes Finish();

private:
    Bytes m_bytes;
    bool m_variable = false;
};

// Several packets back to back, as one read from the socket delivers them.
Bytes Join(std::initializer_list<Bytes> parts);

} // namespace packets
