// Writes the conversation and quest packets with the project's own encoders
// as seeds of the packet pump's fuzzer: hostile illustration names, texts
// past the dialogue's buffer, menus of empty items, lists below one entry
// and quest records at their counts' edges.
//   fuzz_make_npc_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/npc_packets.h"
#include "packets/quest_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const QuestLimit frogs{7001, 0, 0x7FFFFFFF, 3, {{1002, 1, "Pond Frog"}, {1002, 2, std::string(24, 'F')}}};
    const QuestLimit hostile{7002, 1, 0xFFFFFFFF, -1, {{0xFFFFFFFF, -32768, std::string(24, '%')}}};
    const std::vector<Bytes> streams = {
        Join({NpcSay(110002, "Mind the pond."), NpcSay(110002, std::string(3000, 'a')), NpcNext(110002),
              NpcMenu(110002, "::a::b:"), NpcMenu(0, ""), NpcClose(110002), NpcNumberInput(0), NpcTextInput(0)}),
        Join({NpcIllustration(0x0145, "..\\..\\x", 1), NpcIllustration(0x01B3, "a/b:c", 255),
              NpcIllustration(0x0145, std::string(16, 'k'), 0), NpcIllustration(0x01B3, "\x01\x1f", 2)}),
        Join({WarpList(27, {"tarnwick01", "", std::string(16, 'w'), ""}), MonsterInfo(1286), MonsterInfo(-1),
              SelectionList(0x018D, {}), SelectionList(0x018D, Bytes(7, 1)), SelectionList(0x01FC, Bytes(27, 2)),
              SelectionList(0x0221, Bytes(13, 0xFF)), SelectionList(0x01AD, Bytes(3, 1)),
              SelectionList(0x025A, {}), RepairResult(0, 0), RepairResult(65535, 9)}),
        Join({SpellChoice({0, 0, 0, 0, 0, 0, 0}), SpellChoice({1, 0xFFFFFFFF, 0, 0, 0, 0, 5}), SpellList(0, {}),
              SpellList(0xFFFFFFFF, {-1, 32767}), OpenBook(0, 0), OpenBook(0xFFFFFFFF, 0xFFFFFFFF)}),
        Join({QuestList({{7001, 1}, {7001, 0}, {0, 1}}), QuestLimits({frogs, hostile}), QuestAdded(frogs, 1),
              QuestAdded(hostile, 0), HuntCounts(0x02B5, {{7001, 1002, 3, 3}, {7002, 0xFFFFFFFF, -1, 32767}}),
              HuntCounts(0x08FE, {{7001, 1002, 0, 0}}), QuestActive(7001, 0), QuestRemoved(7002),
              QuestRemoved(7001), QuestList({})}),
    };
    WritePumpSeeds(pump, "npc", streams);
    return 0;
}
