#pragma once
// Where streamed elements (vertices or indices) go in a ring buffer that
// lives as long as the device. Each batch takes the next run of elements
// behind the previous one; a batch that would not fit before the end starts
// again at the front. Elements are written without the driver checking
// whether a draw still reads them, so a place is handed out only where no
// unfinished draw can be reading: when the front still holds elements of
// earlier frames the device first waits for the end of the previous frame
// (long done in a steady scene: the ring holds two frames), and when even
// the elements of the current frame would be overwritten the ring takes
// fresh storage (the draws keep the old one). The capacity grows by
// doubling to hold the largest batch and two of the largest frames, so
// fresh storage is taken only while the scene grows. GL-free: the device
// makes the buffer calls a place asks for.
#include <cstddef>

namespace platform {

class StreamRing {
public:
    struct Place {
        size_t first = 0;   // the batch's first element in the storage
        size_t renew = 0;   // not 0: fresh storage of this many elements before writing
        bool wait = false;  // wait for the draws of the frames before this one first
    };

    explicit StreamRing(size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    // The place of a batch of `count` elements (count > 0).
    Place Reserve(size_t count);
    // Ends a frame (the device marks the end for a later wait): a frame
    // larger than half the ring makes the next fresh storage larger.
    void EndFrame();

    // Elements the next fresh storage holds.
    size_t Capacity() const { return m_capacity; }
    // Elements the current storage holds (0 before the first batch).
    size_t Storage() const { return m_storage; }

private:
    Place Renew(size_t count);

    size_t m_capacity;
    size_t m_storage = 0;
    // Positions count every element handed out in the current storage
    // (the place is the position modulo the storage): the next free one,
    // the first of the current frame, and the first that a draw may still
    // read.
    size_t m_head = 0, m_frameStart = 0, m_pending = 0;
    size_t m_frame = 0;  // elements streamed this frame
};

} // namespace platform
