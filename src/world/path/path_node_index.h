#pragma once
// The cells touched by one route search, found by cell key. A search touches
// at most a few hundred cells, so a fixed open-addressed table serves it
// without allocating; emptying it between searches only moves a stamp.
#include <array>
#include <cstdint>

struct PATH_NODE;

class CPathNodeIndex {
public:
    // Room for well over the most nodes one search hands out.
    static constexpr uint32_t kSlots = 512;

    void Clear();
    // The node stored for the key, or null.
    PATH_NODE* Find(int32_t key) const;
    // Stores a key not yet present.
    void Add(int32_t key, PATH_NODE* node);

private:
    struct Slot {
        int32_t key = 0;
        uint32_t stamp = 0;  // the slot is in use while it equals m_stamp
        PATH_NODE* node = nullptr;
    };
    static uint32_t Home(int32_t key);

    std::array<Slot, kSlots> m_slots{};
    uint32_t m_stamp = 1;
};
