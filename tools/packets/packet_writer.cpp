/*
 * Appends packet fields to a growing byte vector, low byte first. The constructor writes the id,
 * the field methods return the writer so calls can be chained, and Finish() returns a copy of the
 * bytes. Variable packets must call Length() directly after construction, because Finish() patches
 * offsets 2 and 3 whatever was written there.
 */
#include "packets/packet_writer.h"

namespace packets {

PacketWriter::PacketWriter(uint16_t id) { U16(id); }

PacketWriter& PacketWriter::U8(uint32_t v) {
    m_bytes.push_back(uint8_t(v));
    return *this;
}

PacketWriter& PacketWriter::U16(uint32_t v) {
    m_bytes.push_back(uint8_t(v));
    m_bytes.push_back(uint8_t(v >> 8));
    return *this;
}

PacketWriter& PacketWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
}

PacketWriter& PacketWriter::Fixed(const std::string& text, int size) {
    // A text that fills the field leaves no terminating zero.
    for (int i = 0; i < size; ++i) m_bytes.push_back(i < int(text.size()) ? uint8_t(text[size_t(i)]) : 0);
    return *this;
}

PacketWriter& PacketWriter::Raw(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

PacketWriter& PacketWriter::Raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

PacketWriter& PacketWriter::Length() {
    m_variable = true;
    return U16(0);
}

// Bits are packed high to low across the bytes: x 150, y 100, direction 0 gives 25 86 40 in hex.
// Values beyond 10 bits lose their upper bits.
PacketWriter& PacketWriter::Cell(int x, int y, int dir) {
    m_bytes.push_back(uint8_t((x >> 2) & 0xFF));
    m_bytes.push_back(uint8_t(((x & 3) << 6) | ((y >> 4) & 0x3F)));
    m_bytes.push_back(uint8_t(((y & 0xF) << 4) | (dir & 0xF)));
    return *this;
}

// The goal starts in the middle of the third byte. From 150,100 to 153,102 with sub-cells 8,8 the
// bytes are 25 86 42 64 66 88.
PacketWriter& PacketWriter::Move(int x0, int y0, int x1, int y1, int subX, int subY) {
    m_bytes.push_back(uint8_t((x0 >> 2) & 0xFF));
    m_bytes.push_back(uint8_t(((x0 & 3) << 6) | ((y0 >> 4) & 0x3F)));
    m_bytes.push_back(uint8_t(((y0 & 0xF) << 4) | ((x1 >> 6) & 0xF)));
    m_bytes.push_back(uint8_t(((x1 & 0x3F) << 2) | ((y1 >> 8) & 3)));
    m_bytes.push_back(uint8_t(y1 & 0xFF));
    m_bytes.push_back(uint8_t(((subX & 0xF) << 4) | (subY & 0xF)));
    return *this;
}

Bytes PacketWriter::Finish() {
    if (m_variable && m_bytes.size() >= 4) {
        // The total counts the id and the length word too; 300 bytes are stored as 2C 01.
        m_bytes[2] = uint8_t(m_bytes.size());
        m_bytes[3] = uint8_t(m_bytes.size() >> 8);
    }
    return m_bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace packets
