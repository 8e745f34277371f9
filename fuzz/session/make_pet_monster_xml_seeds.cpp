// Writes the talk-table writer's files as seeds for the pets' and monsters'
// XML fuzzer: each plain (first byte 0) and scrambled (first byte 1).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "talk_table_writer.h"

// Builds three talk and skill tables, first plain and then scrambled, and saves each behind a
// one-byte mode prefix in the folder given as the argument. That folder must already exist,
// because opening an ofstream creates no directories.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The count runs on across both passes, so table0 to table2 are plain and table3 to table5
    // scrambled, with none overwritten.
    int n = 0;
    for (bool scrambled : {false, true}) {
        const std::vector<std::string> tablesWritten = {
            tables::WritePetTalkTable({{"spore", "full", "hunting", {"Spores!", "\xc7\xfc\xb4\xd4 hi"}},
                                       {"spore", "hungry", "feeding", {"\tFeed me\t"}}},
                                      scrambled),
            tables::WriteMonsterTalkTable({{"mossback_toad", "attack", -1, {"Croak!", "Ribbit!"}},
                                           {"mossback_toad", "castskill", 28, {"Mud & <rain>"}}},
                                          scrambled),
            tables::WriteMonsterSkillInfo({{"mossback_toad", 28, true, true, 5, 2},
                                           {"mossback_toad", 0, true, false, 3, 0}},
                                          scrambled),
        };
        for (const std::string& table : tablesWritten) {
            std::ofstream out(std::string(argv[1]) + "/table" + std::to_string(n++), std::ios::binary);
            // The fuzzer takes byte 0 as its mode and parses the rest: 0 sets g_serviceType to 1,
            // and 1 sets it to 0.
            out << char(scrambled ? 1 : 0) << table;
            if (!out) return 1;
        }
    }
    return 0;
}
