#pragma once
// The fixed header at the start of a replay file (170 bytes, little-endian):
// the recorded account's sex, the player's name in its masked 64-byte form,
// the map name, two words kept in the session, the entry cell and direction,
// and the window-state block.
#include <cstddef>
#include <cstdint>
#include <optional>

struct ReplayHeader {
    static constexpr size_t kSize = 170;
    static constexpr size_t kSexAt = 20, kNameAt = 24, kMapAt = 88, kWordsAt = 104, kCellAt = 112,
                            kWindowStateAt = 136;
    int32_t sex = 0;
    char playerName[64] = {};
    char mapName[16] = {};
    int32_t words[2] = {};
    int32_t x = 0, y = 0, dir = 0;
    uint8_t windowState[8] = {};
};

// Nothing when fewer than 170 bytes are given.
std::optional<ReplayHeader> ReadReplayHeader(const uint8_t* data, size_t size);
