#pragma once
// A request built field by field, little-endian: fixed fields, texts cut to
// their field with a closing zero, and the total length of a variable one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Request {
public:
    explicit Request(uint16_t id) { U16(id); }
    Request& U8(uint32_t v) { return Put(v, 1); }
    Request& U16(uint32_t v) { return Put(v, 2); }
    Request& U32(uint32_t v) { return Put(v, 4); }
    // The text's bytes in a field of `size`, cut so that a zero ends it,
    // the rest zero.
    Request& Field(const std::string& text, size_t size) {
        const size_t used = std::min(text.size(), size - 1);
        m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + long(used));
        m_bytes.insert(m_bytes.end(), size - used, 0);
        return *this;
    }
    // The first `size` bytes of the text, zero-padded; no closing zero is
    // kept (for fields that hand over a window's bytes as they are).
    Request& Exact(const std::string& text, size_t size) {
        const size_t used = std::min(text.size(), size);
        m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + long(used));
        m_bytes.insert(m_bytes.end(), size - used, 0);
        return *this;
    }
    Request& Bytes(const uint8_t* data, size_t size) {
        m_bytes.insert(m_bytes.end(), data, data + size);
        return *this;
    }
    size_t Size() const { return m_bytes.size(); }
    // The total length into the word at 2 of a variable request.
    std::vector<uint8_t>& WithLength() {
        m_bytes[2] = uint8_t(m_bytes.size());
        m_bytes[3] = uint8_t(m_bytes.size() >> 8);
        return m_bytes;
    }
    std::vector<uint8_t>& Done() { return m_bytes; }

private:
    Request& Put(uint32_t v, int width) {
        for (int i = 0; i < width; ++i) m_bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_bytes;
};

} // namespace game
