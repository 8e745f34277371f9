#pragma once
// A first-in first-out queue of bytes over one contiguous, growable block.
#include <cstdint>
#include <vector>

class CByteQueue {
public:
    CByteQueue() = default;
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
    // Consume without the check, for a caller that knows n bytes wait.
    void Skip(int n) { m_readPos += n; }
    // Empties the queue and sets the storage to `capacity` bytes.
    void Reset(int capacity);
    // Appends n bytes, moving the waiting bytes to the front or doubling the
    // storage when they would not fit behind them. False, with nothing
    // appended, when the queue cannot hold that many bytes.
    bool Append(int n, const uint8_t* bytes);

    // The waiting bytes, in place; valid until the next change.
    // (The read position is never negative: indexing by it unsigned spares
    // the sign extension on the receive path.)
    const uint8_t* Front() const { return m_data + static_cast<uint32_t>(m_readPos); }
    int Capacity() const { return static_cast<int>(m_buffer.size()); }
    int ReadPos() const { return m_readPos; }
    int WritePos() const { return m_writePos; }

    // The largest storage a queue will grow to.
    static constexpr int kMaxCapacity = 1 << 30;

private:
    uint8_t* m_data = nullptr;
    int m_readPos = 0;
    int m_writePos = 0;
    std::vector<uint8_t> m_buffer;
};
