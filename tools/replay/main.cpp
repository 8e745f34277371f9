// qv-replay-file: writes a replay file holding its header and no packet
// records.
//   qv-replay-file OUT.qrf PLAYER MAP X Y DIR [SEX]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/net_config.h"
#include "replay_file_writer.h"

// Returns 2 for wrong arguments and 1 when the file cannot be written. The spec's chunks and
// records stay empty.
int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: %s OUT.qrf PLAYER MAP X Y DIR [SEX]\n", argv[0]);
        return 2;
    }
    ReplayFileSpec spec;
    ReplayHeader& header = spec.header;
    std::strncpy(header.playerName, argv[2], ReplayHeader::kNameField - 1);
    std::strncpy(header.mapName, argv[3], ReplayHeader::kMapField - 1);
    // Follows the argument order from argv[4] on, so argv[6] sets dir. Without SEX the loop ends
    // early and the header's own default stays.
    int32_t* numbers[] = {&header.cellX, &header.cellY, &header.dir, &header.sex};
    for (int i = 4; i < argc; ++i) {
        const auto value = ParseU32(argv[i]);
        // The upper bound keeps the cast to int32_t from turning negative: 2147483647 passes,
        // 2147483648 is refused.
        if (!value || *value > 0x7fffffff) {
            std::fprintf(stderr, "not a number: %s\n", argv[i]);
            return 2;
        }
        *numbers[i - 4] = int32_t(*value);
    }
    if (!WriteReplayFile(argv[1], spec)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
