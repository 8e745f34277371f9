#pragma once
// A read position in a file's bytes for the model readers. Every read checks
// the bytes left first; a read that does not fit fails, leaves the position
// where it was and marks the cursor failed, so a reader may read a record
// field by field and test once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Left() const { return m_size - m_pos; }
    bool Failed() const { return m_failed; }
    // Fails the cursor unless `count` records of `recordSize` bytes are left
    // (the product in 64 bits, a negative count refused).
    bool Fits(int64_t count, uint64_t recordSize) {
        if (count < 0 || (recordSize != 0 && uint64_t(count) > Left() / recordSize)) m_failed = true;
        return !m_failed;
    }

    bool Bytes(void* out, size_t n) {
        if (m_failed || n > Left()) {
            m_failed = true;
            return false;
        }
        if (n) std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    bool Skip(size_t n) {
        if (m_failed || n > Left()) {
            m_failed = true;
            return false;
        }
        m_pos += n;
        return true;
    }
    template <class T> T Get() {
        T value{};
        Bytes(&value, sizeof(T));
        return value;
    }
    // A NUL-terminated name in a field of `fieldSize` bytes; a field without
    // a NUL gives its first fieldSize - 1 bytes.
    std::string Name(size_t fieldSize) {
        char field[64] = {};
        if (fieldSize > sizeof(field) || !Bytes(field, fieldSize)) return {};
        field[fieldSize - 1] = '\0';
        return std::string(field);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
};
