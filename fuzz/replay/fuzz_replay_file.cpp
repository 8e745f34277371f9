// Replay files from outside: the identification block, the chunk table,
// the header list, every chunk and every packet record, read the way
// playback reads them. The input is written to a file of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "replay/replay_recorder.h"

namespace {

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// input; an unset or empty TMPDIR falls back to /tmp.
std::string InputPath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/qv-fuzz-replay-" + std::to_string(::getpid()) + ".qrf";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = InputPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may reach the disk only at fclose, so its failure also means a partial file,
    // and the input is skipped.
    if (std::fclose(file) != 0 || !written) return 0;

    CReplayMgr replay;
    replay.SetLog([](const std::string&) {});
    // Made-up shapes that vary with the id: odd ids give {0, 4}, other even ids {1, n} with n from
    // 2 to 33; 0x0300 gives 2 + 3 = 5.
    replay.SetPacketShape([](int id) -> std::pair<int, int> {
        if (id == 0x0000) return {-1, 4};
        return id & 1 ? std::pair<int, int>{0, 4} : std::pair<int, int>{1, 2 + (id >> 8 & 0x1F)};
    });
    if (replay.OpenForPlayback(path).empty()) {
        const ReplayHeader& h = replay.Header();
        // strnlen returns the full field size only when the name has no terminator inside its
        // field.
        if (strnlen(h.playerName, sizeof h.playerName) == sizeof h.playerName) std::abort();
        if (strnlen(h.mapName, sizeof h.mapName) == sizeof h.mapName) std::abort();
        for (int chunk = 0; chunk <= 25; ++chunk) {
            const std::vector<uint8_t> bytes = replay.ReadChunk(chunk);
            if (bytes.size() > size) std::abort();
        }
        replay.SetState(7);
        // At the largest int32 value, no 32-bit signed record time lies ahead of the clock.
        replay.m_playClock = INT32_MAX;
        static uint8_t buffer[65536];
        int length = 0, played = 0;
        while (replay.ReadPacket(buffer, sizeof buffer, length)) {
            if (length < 2 || size_t(length) > size) std::abort();
            // Also bounds the loop: with a recordTotal of 5, a sixth packet aborts.
            if (++played > h.recordTotal) std::abort();
        }
        replay.SetState(1);
    }
    std::remove(path.c_str());
    return 0;
}
