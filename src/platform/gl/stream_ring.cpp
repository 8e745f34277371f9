#include "platform/gl/stream_ring.h"

namespace platform {

namespace {

// `capacity` doubled until it holds `count`.
size_t DoubledToHold(size_t capacity, size_t count) {
    while (capacity < count) capacity *= 2;
    return capacity;
}

} // namespace

StreamRing::Place StreamRing::Reserve(size_t count) {
    m_frame += count;
    if (count > m_storage) return Renew(count);
    size_t head = m_head;
    const size_t offset = head % m_storage;
    if (count > m_storage - offset) head += m_storage - offset;  // to the front
    Place place;
    if (head + count - m_pending > m_storage) {
        // The place still holds elements a draw may read. Those of earlier
        // frames are free once the previous frame is done; those of this
        // frame are not, and a ring that has grown since is renewed anyway.
        if (head + count - m_frameStart > m_storage || m_capacity != m_storage) return Renew(count);
        place.wait = true;
        m_pending = m_frameStart;
    }
    place.first = head % m_storage;
    m_head = head + count;
    return place;
}

StreamRing::Place StreamRing::Renew(size_t count) {
    m_capacity = DoubledToHold(m_capacity, count);
    m_storage = m_capacity;
    m_head = count;
    m_frameStart = m_pending = 0;
    Place place;
    place.renew = m_storage;
    return place;
}

void StreamRing::EndFrame() {
    m_capacity = DoubledToHold(m_capacity, 2 * m_frame);
    m_frame = 0;
    m_frameStart = m_head;
}

} // namespace platform
