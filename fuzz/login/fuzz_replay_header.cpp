// The replay header reader, and the map-name check the login applies to it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "login/char_packets.h"
#include "replay/replay_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto header = ReadReplayHeader(data, size))
        (void)login::IsSafeMapName(std::string_view(header->mapName, sizeof header->mapName));
    return 0;
}
