// qv-replay-header: writes a replay file holding only its header.
//   qv-replay-header OUT.qrf PLAYER MAP X Y DIR [SEX]
// The player name is stored as the client's 64-byte field takes it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/net_config.h"
#include "replay_header_writer.h"

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: %s OUT.qrf PLAYER MAP X Y DIR [SEX]\n", argv[0]);
        return 2;
    }
    ReplayHeader header;
    std::strncpy(header.playerName, argv[2], sizeof header.playerName - 1);
    std::strncpy(header.mapName, argv[3], sizeof header.mapName - 1);
    int32_t* numbers[] = {&header.x, &header.y, &header.dir, &header.sex};
    for (int i = 4; i < argc; ++i) {
        const auto value = ParseU32(argv[i]);
        if (!value || *value > 0x7fffffff) {
            std::fprintf(stderr, "not a number: %s\n", argv[i]);
            return 2;
        }
        *numbers[i - 4] = int32_t(*value);
    }
    if (!WriteReplayHeaderFile(argv[1], header)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
