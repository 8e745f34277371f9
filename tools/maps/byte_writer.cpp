/*
 * Splits integers into bytes by shifting, lowest byte first, so the result does not depend on the
 * host's byte order.
 */
#include "maps/byte_writer.h"

#include <algorithm>
#include <cstring>

namespace maps {

void ByteWriter::U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
}

void ByteWriter::F32(float v) {
    uint32_t bits = 0;
    // Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000 and is
    // written as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void ByteWriter::F32s(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) F32(v[i]);
}

void ByteWriter::Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void ByteWriter::Text(const std::string& text, size_t width) {
    // With width 4, "ab" gives two letters and two zeros, while "abcdef" gives "abcd".
    const size_t n = std::min(text.size(), width);
    Bytes(text.data(), n);
    m_bytes.insert(m_bytes.end(), width - n, 0);
}

} // namespace maps
