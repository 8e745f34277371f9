// Writes zone streams of skill-use notices, made with the packet encoders,
// as seeds of the packet pump's fuzzer: an actor comes into sight, then uses
// skills of each kind of row on itself, on the user, on a cell and on
// nothing, with the levels at their limits.
//   fuzz_make_skill_seeds FOLDER
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "packets/appear_packets.h"
#include "packets/skill_packets.h"
#include "pump_seed_files.h"

using packets::Bytes;
using packets::SkillUseArgs;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    constexpr uint32_t kUser = 0, kOther = 900, kMissing = 901;
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max(), kLeast = std::numeric_limits<int32_t>::min();
    packets::AppearArgs monster;
    monster.id = kOther;
    monster.job = 1002;
    monster.x = 20;
    monster.y = 20;
    const Bytes appear = packets::Appear(0x0078, monster);
    const auto use = [](uint16_t skill, int32_t level, uint32_t source, uint32_t target, bool wide = false,
                        uint8_t result = 1) {
        const SkillUseArgs args{skill, level, target, source, result};
        return wide ? packets::SkillUseWide(args) : packets::SkillUse(args);
    };
    const std::vector<Bytes> streams = {
        // Healing, the uncapped level, the gauge and the song at the levels' ends.
        packets::Join({appear, use(28, -5, kOther, kOther), use(28, 4000, kOther, kUser), use(9, 150, kOther, kOther),
                       use(61, kMost, kOther, kOther, true), use(61, kLeast, kOther, kOther, true),
                       use(5007, kMost, kOther, kOther, true)}),
        // Rows with removals, conditions, motions and aimed effects.
        packets::Join({appear, use(425, 3, kOther, kOther), use(425, 3, kOther, kOther), use(411, 1, kOther, kUser),
                       use(270, 1, kOther, kUser), use(2054, 1, kOther, kOther), use(5010, 1, kOther, kOther),
                       use(2383, 1, kOther, kUser), use(2564, 1, kOther, kOther)}),
        // A cell, a skill object, the ring, a failed use and absent actors.
        packets::Join({appear, use(478, 1, kOther, 0xFFFFFFFF), use(131, 1, kOther, kMissing),
                       use(720, 10, kOther, kUser), use(2017, 1, kMissing, kMissing), use(16, 1, kOther, kUser, false, 0),
                       use(244, 1, kUser, kOther), use(3000, 1, kOther, kUser)}),
    };
    WritePumpSeeds(argv[1], "skills", streams);
    return 0;
}
