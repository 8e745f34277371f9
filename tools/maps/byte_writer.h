#pragma once
// Little-endian fields appended to a file image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace maps {

class ByteWriter {
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v);
    void F32s(const float* v, size_t n);
    void Bytes(const void* data, size_t n);
    // `text` in a field of `width` bytes, zero-padded; a longer text is cut
    // to the width (the field then holds no zero).
    void Text(const std::string& text, size_t width);

    std::vector<uint8_t>& Out() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace maps
