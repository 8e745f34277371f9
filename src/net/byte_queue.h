#pragma once
// A first-in first-out queue of bytes over one contiguous, growable block,
// which never holds more than its limit.
#include <cstdint>
#include <vector>

class CByteQueue {
public:
    // The largest limit: positions are ints.
    static constexpr int kMaxCapacity = 1 << 30;

    explicit CByteQueue(int limit = kMaxCapacity);
    CByteQueue(const CByteQueue&) = delete;
    CByteQueue& operator=(const CByteQueue&) = delete;

    // Bytes waiting.
    int GetSize() const { return m_writePos - m_readPos; }
    // Copies n waiting bytes out and takes them; false (nothing taken) when
    // fewer than n wait.
    bool Read(int n, uint8_t* out);
    // As Read, but takes nothing.
    bool Peek(int n, uint8_t* out) const;
    // Takes n waiting bytes; false (nothing taken) when fewer wait.
    bool Consume(int n) {
        if (n < 0 || n > GetSize()) return false;
        m_readPos += n;
        return true;
    }
    // Empties the queue and sets the storage to `capacity` bytes.
    void Reset(int capacity);
    // Appends n bytes, moving the waiting bytes to the front or doubling the
    // storage when they would not fit behind them. False, with nothing
    // appended, when the waiting bytes would pass the limit (or the storage
    // cannot grow).
    bool Append(int n, const uint8_t* bytes);

    // The waiting bytes, in place; valid until the next change.
    const uint8_t* Front() const { return m_data + m_readPos; }
    int Capacity() const { return static_cast<int>(m_buffer.size()); }
    int ReadPos() const { return m_readPos; }
    int WritePos() const { return m_writePos; }
    int Limit() const { return m_limit; }

private:
    int m_limit;
    uint8_t* m_data = nullptr;
    int m_readPos = 0;
    int m_writePos = 0;
    std::vector<uint8_t> m_buffer;
};
