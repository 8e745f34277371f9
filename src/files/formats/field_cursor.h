#pragma once
// Reads little-endian fields from the bytes of a file held in memory. Every
// read checks the bytes left first and takes nothing when they are too few,
// so a reader can refuse a file that claims more than it holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FieldCursor {
public:
    FieldCursor(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Left() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }
    // True when `count` records of `width` bytes each are left (64-bit
    // arithmetic: a count from the file can never wrap the product).
    bool Holds(uint64_t count, uint64_t width) const {
        return width == 0 || count <= uint64_t(Left()) / width;
    }

    // The next n bytes, or null (nothing taken) when fewer are left.
    const uint8_t* Take(uint64_t n) {
        if (n > Left()) return nullptr;
        const uint8_t* p = m_data + m_pos;
        m_pos += size_t(n);
        return p;
    }
    bool Skip(uint64_t n) { return Take(n) != nullptr; }
    bool Bytes(void* out, size_t n) {
        const uint8_t* p = Take(n);
        if (p && n) std::memcpy(out, p, n);
        return p != nullptr;
    }

    bool U8(uint8_t& out) { return Bytes(&out, 1); }
    bool U16(uint16_t& out) { return Field(out); }
    bool U32(uint32_t& out) { return Field(out); }
    bool I32(int32_t& out) { return Field(out); }
    bool F32(float& out) { return Field(out); }
    bool F32s(float* out, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!F32(out[i])) return false;
        return true;
    }

    // A zero-terminated text in a field of `width` bytes; a field without a
    // zero gives its whole width, never more.
    bool Text(std::string& out, size_t width) {
        const uint8_t* p = Take(width);
        if (!p) return false;
        out.assign(reinterpret_cast<const char*>(p), TextLength(p, width));
        return true;
    }
    // The same into a char array of `width` bytes: at most width - 1
    // characters, always zero-terminated.
    bool Text(char* out, size_t width) {
        const uint8_t* p = Take(width);
        if (!p) return false;
        const size_t n = TextLength(p, width - 1);
        std::memcpy(out, p, n);
        std::memset(out + n, 0, width - n);
        return true;
    }

    static size_t TextLength(const uint8_t* p, size_t width) {
        const void* zero = std::memchr(p, 0, width);
        return zero ? size_t(static_cast<const uint8_t*>(zero) - p) : width;
    }

private:
    // The host is little-endian, as the files are.
    template <class T> bool Field(T& out) { return Bytes(&out, sizeof out); }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
