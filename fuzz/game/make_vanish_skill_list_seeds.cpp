// Writes the vanishing, whole skill-list and cool-down packets with the
// project's own encoders as seeds of the packet pump's fuzzer: every reason
// and one past them, the user's own death twice, lists whose length leaves
// a cut entry, ids outside every skill range, remaining times above their
// totals and streams cut short in their last packet.
//   fuzz_make_vanish_skill_list_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/skill_list_packets.h"
#include "packets/vanish_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::vector<SkillEntryArgs> skills = {
        {1, 0, 1, 0, 1, 0}, {9000, 0xFFFFFFFF, -1, -1, -1, 255}, {8001, 4, 3, 12, 1, 1}, {8442, 0, 32767, 0, 0, 1},
        {10016, 0, 1, 0, 1, 0}, {10017, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, {65535, 1, 1, 1, 1, 1}};
    const std::vector<SkillDelayArgs> delays = {
        {1, 5000, 2000}, {1, 0, 0xFFFFFFFF}, {65535, 0xFFFFFFFF, 0}, {0, 1, 1}};
    const std::vector<Bytes> streams = {
        Join({ActorVanished(5, 0), ActorVanished(5, 0), ActorVanished(0, 1), ActorVanished(0, 1),
              ActorVanished(0xFFFFFFFF, 2), ActorVanished(7, 3), ActorVanished(7, 4), ActorVanished(0, 255)}),
        Join({SkillList(0x010F, skills), SkillList(0x0235, skills, 36), SkillList(0x029D, {}, 1),
              GuildSkillList(0xFFFF, skills, 5), GuildSkillList(0, {}), SkillList(0x010F, skills, 1)}),
        Join({SkillDelay(1, 0), SkillDelay(1, 0xFFFFFFFF), SkillDelayList(delays), SkillDelayList({}, 5),
              SkillDelayList(delays, 2), SkillDelayListTotal(delays), SkillDelayListTotal(delays, 9),
              SkillDelayListTotal({}, 3)}),
        OneByteShort(SkillDelayListTotal(delays)),
        OneByteShort(SkillList(0x010F, skills)),
        Cut(Join({ActorVanished(5, 1), SkillDelayList(delays)}), 4),
        Cut(Join({GuildSkillList(3, skills), ActorVanished(5, 3)}), 1),
    };
    WritePumpSeeds(pump, "vanish-skill-list", streams);
    return 0;
}
