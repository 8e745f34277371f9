#pragma once
// The little-endian fields of one received packet. Readers check the
// packet's length against what they read first; a read outside the bytes
// answers 0 or an empty text rather than touching memory past the end.
#include <cstddef>
#include <cstdint>
#include <string>

class PacketBytes {
public:
    PacketBytes(const uint8_t* data, size_t length) : m_data(data), m_length(data ? length : 0) {}

    size_t Length() const { return m_length; }
    bool Holds(size_t offset, size_t count) const
    {
        return offset <= m_length && count <= m_length - offset;
    }
    uint8_t U8(size_t offset) const { return Holds(offset, 1) ? m_data[offset] : 0; }
    uint16_t U16(size_t offset) const
    {
        return Holds(offset, 2) ? static_cast<uint16_t>(m_data[offset] | m_data[offset + 1] << 8) : 0;
    }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    int32_t I32(size_t offset) const
    {
        if (!Holds(offset, 4))
            return 0;
        const uint32_t v = static_cast<uint32_t>(m_data[offset]) | m_data[offset + 1] << 8 |
                           m_data[offset + 2] << 16 | static_cast<uint32_t>(m_data[offset + 3]) << 24;
        return static_cast<int32_t>(v);
    }
    // The text of a fixed-width field: up to its first zero byte, at most
    // maxBytes of it.
    std::string Text(size_t offset, size_t maxBytes) const
    {
        if (!Holds(offset, 0))
            return {};
        size_t n = 0;
        while (n < maxBytes && offset + n < m_length && m_data[offset + n] != 0)
            ++n;
        return std::string(reinterpret_cast<const char*>(m_data + offset), n);
    }

private:
    const uint8_t* m_data;
    size_t m_length;
};
