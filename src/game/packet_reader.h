#pragma once
// Little-endian fields of one received packet, read by offset. A field that
// reaches past the packet's length reads 0: a handler never sees bytes of an
// earlier, longer packet left in the receive buffer.
#include <cstdint>
#include <string>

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
    // The text of a fixed field of `size` bytes: up to its first zero, or
    // the whole field; never past the packet.
    std::string Text(int offset, int size) const {
        if (offset < 0 || size <= 0 || offset >= m_length) return {};
        const int end = offset + (size < m_length - offset ? size : m_length - offset);
        int stop = offset;
        while (stop < end && m_packet[stop] != 0) ++stop;
        return std::string(reinterpret_cast<const char*>(m_packet + offset), size_t(stop - offset));
    }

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
