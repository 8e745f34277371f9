/*
 * Places the header's fields at the offsets its type defines, in a zero-filled buffer of the full
 * header size, so gaps between fields stay zero. The file function writes that same buffer out in
 * one go.
 */
#include "replay_header_writer.h"

#include <cstdio>
#include <cstring>

namespace {

void PutI32(std::vector<uint8_t>& out, size_t at, int32_t value) {
    // Lowest byte first: 0x12345678 becomes 78 56 34 12. The unsigned cast makes a negative value
    // shift in zeros.
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

} // namespace

std::vector<uint8_t> WriteReplayHeader(const ReplayHeader& h) {
    std::vector<uint8_t> out(ReplayHeader::kSize, 0);
    PutI32(out, ReplayHeader::kSexAt, h.sex);
    std::memcpy(out.data() + ReplayHeader::kNameAt, h.playerName, sizeof h.playerName);
    std::memcpy(out.data() + ReplayHeader::kMapAt, h.mapName, sizeof h.mapName);
    PutI32(out, ReplayHeader::kWordsAt, h.words[0]);
    PutI32(out, ReplayHeader::kWordsAt + 4, h.words[1]);
    PutI32(out, ReplayHeader::kCellAt, h.x);
    PutI32(out, ReplayHeader::kCellAt + 4, h.y);
    PutI32(out, ReplayHeader::kCellAt + 8, h.dir);
    std::memcpy(out.data() + ReplayHeader::kWindowStateAt, h.windowState, sizeof h.windowState);
    return out;
}

bool WriteReplayHeaderFile(const std::string& path, const ReplayHeader& header) {
    const std::vector<uint8_t> bytes = WriteReplayHeader(header);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write. Its result counts because
    // buffered bytes may only reach the disk then.
    return std::fclose(file) == 0 && written;
}
