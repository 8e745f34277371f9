/*
 * Keeps the waiting bytes between a read and a write position in one block. Reading only advances
 * the read position; the space before it is reclaimed when an Append no longer fits at the end, by
 * moving the waiting bytes to the front and, if that is not enough, growing the storage first.
 */
#include "net/byte_queue.h"

#include <cstring>
#include <new>

CByteQueue::CByteQueue(int limit) : m_limit(limit < 0 ? 0 : limit > kMaxCapacity ? kMaxCapacity : limit) {}

bool CByteQueue::Read(int n, uint8_t* out) {
    if (!Peek(n, out)) return false;
    m_readPos += n;
    return true;
}

bool CByteQueue::Peek(int n, uint8_t* out) const {
    if (n < 0 || n > GetSize()) return false;
    if (n > 0) std::memcpy(out, m_data + m_readPos, static_cast<size_t>(n));
    return true;
}

void CByteQueue::Reset(int capacity) {
    m_readPos = 0;
    m_writePos = 0;
    m_buffer.resize(capacity > 0 ? static_cast<size_t>(capacity) : 0);
    m_data = m_buffer.empty() ? nullptr : m_buffer.data();
}

bool CByteQueue::Append(int n, const uint8_t* bytes) {
    if (n <= 0) return n == 0;
    const int waiting = GetSize();
    // Subtracting from the limit avoids the int overflow that waiting + n could cause.
    if (n > m_limit - waiting) return false;
    const int capacity = Capacity();
    if (m_writePos <= capacity - n) {
        std::memcpy(m_data + m_writePos, bytes, static_cast<size_t>(n));
        m_writePos += n;
        return true;
    }
    // With capacity 8, read position 5 and write position 8, appending 4 needs 3 + 4 = 7 bytes:
    // moving suffices and nothing grows.
    const int needed = waiting + n;
    if (needed > capacity) {
        // Doubling from an empty storage would never end: start from what
        // is needed.
        long long grown = capacity > 0 ? capacity : needed;
        while (grown < needed) grown *= 2;
        // The check above ensures needed is within the limit, so the capped size still fits.
        if (grown > m_limit) grown = m_limit;
        try {
            m_buffer.resize(static_cast<size_t>(grown));
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_data = m_buffer.data();
    }
    // Move the waiting bytes to the front.
    if (m_readPos > 0) {
        std::memmove(m_data, m_data + m_readPos, static_cast<size_t>(waiting));
        m_writePos = waiting;
        m_readPos = 0;
    }
    std::memcpy(m_data + m_writePos, bytes, static_cast<size_t>(n));
    m_writePos += n;
    return true;
}
