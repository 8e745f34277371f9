/*
 * Hashes a cell key to a home slot and probes linearly from there; a slot with an outdated stamp
 * counts as empty.
 */
#include "world/path/path_node_index.h"

static_assert((CPathNodeIndex::kSlots & (CPathNodeIndex::kSlots - 1)) == 0,
              "the slot count is a power of two");

void CPathNodeIndex::Clear() {
    if (++m_stamp == 0) {
        // Once the stamp wraps, slots from long ago could match again, so all are wiped.
        m_slots = {};
        m_stamp = 1;
    }
}

uint32_t CPathNodeIndex::Home(int32_t key) {
    return (uint32_t(key) * 2654435761u >> 16) & (kSlots - 1);
}

PATH_NODE* CPathNodeIndex::Find(int32_t key) const {
    // Stops only at the key or an unused slot, so the table must never fill up.
    for (uint32_t i = Home(key);; i = (i + 1) & (kSlots - 1)) {
        const Slot& slot = m_slots[i];
        if (slot.stamp != m_stamp) return nullptr;
        if (slot.key == key) return slot.node;
    }
}

void CPathNodeIndex::Add(int32_t key, PATH_NODE* node) {
    uint32_t i = Home(key);
    while (m_slots[i].stamp == m_stamp) i = (i + 1) & (kSlots - 1);
    m_slots[i] = {key, m_stamp, node};
}
