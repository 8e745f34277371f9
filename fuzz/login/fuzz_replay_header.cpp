// The replay header list reader, and the map-name check the login applies
// to what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "login/char_packets.h"
#include "replay/replay_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayHeader header;
    if (ParseHeaderRecords(data, size, header).empty()) {
        // The texts always end within their fields.
        if (strnlen(header.playerName, sizeof header.playerName) == sizeof header.playerName) std::abort();
        if (strnlen(header.mapName, sizeof header.mapName) == sizeof header.mapName) std::abort();
        (void)login::IsSafeMapName(std::string_view(header.mapName));
    }
    return 0;
}
