#pragma once
// Little-endian fields of one received packet, read by offset. A field that
// reaches past the packet's length reads 0: a handler never sees bytes of an
// earlier, longer packet left in the receive buffer.
#include <cstdint>

namespace game {

class PacketReader {
public:
    PacketReader(const uint8_t* packet, int length) : m_packet(packet), m_length(length < 0 ? 0 : length) {}

    uint8_t U8(int offset) const { return uint8_t(Bits(offset, 1)); }
    uint16_t U16(int offset) const { return uint16_t(Bits(offset, 2)); }
    uint32_t U32(int offset) const { return uint32_t(Bits(offset, 4)); }
    int16_t I16(int offset) const { return int16_t(U16(offset)); }
    int32_t I32(int offset) const { return int32_t(U32(offset)); }
    int Length() const { return m_length; }

private:
    uint32_t Bits(int offset, int width) const {
        if (offset < 0 || offset + width > m_length) return 0;
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | m_packet[offset + i];
        return value;
    }

    const uint8_t* m_packet;
    int m_length;
};

} // namespace game
