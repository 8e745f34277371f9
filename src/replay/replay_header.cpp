#include "replay/replay_header.h"

#include <cstring>

namespace {

int32_t ReadI32(const uint8_t* at) {
    return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
}

} // namespace

std::optional<ReplayHeader> ReadReplayHeader(const uint8_t* data, size_t size) {
    if (!data || size < ReplayHeader::kSize) return std::nullopt;
    ReplayHeader h;
    h.sex = ReadI32(data + ReplayHeader::kSexAt);
    std::memcpy(h.playerName, data + ReplayHeader::kNameAt, sizeof h.playerName);
    std::memcpy(h.mapName, data + ReplayHeader::kMapAt, sizeof h.mapName);
    h.words[0] = ReadI32(data + ReplayHeader::kWordsAt);
    h.words[1] = ReadI32(data + ReplayHeader::kWordsAt + 4);
    h.x = ReadI32(data + ReplayHeader::kCellAt);
    h.y = ReadI32(data + ReplayHeader::kCellAt + 4);
    h.dir = ReadI32(data + ReplayHeader::kCellAt + 8);
    std::memcpy(h.windowState, data + ReplayHeader::kWindowStateAt, sizeof h.windowState);
    return h;
}
