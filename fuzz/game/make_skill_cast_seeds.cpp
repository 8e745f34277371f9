// Writes zone streams of cast and ground-skill notices, made with the packet
// encoders, as seeds of the packet pump's fuzzer: an actor comes into sight,
// then casts on itself, on the user, on a cell and on nothing, with the
// cast times and cells at their limits, and uses ground skills of each kind.
//   fuzz_make_skill_cast_seeds FOLDER
#include <cstdint>
#include <string>
#include <vector>

#include "packets/appear_packets.h"
#include "packets/skill_cast_packets.h"
#include "pump_seed_files.h"

using packets::Bytes;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    constexpr uint32_t kUser = 0, kOther = 900, kMissing = 901;
    packets::AppearArgs monster;
    monster.id = kOther;
    monster.job = 1002;
    monster.x = 20;
    monster.y = 20;
    const Bytes appear = packets::Appear(0x0078, monster);
    const auto cast = [](uint16_t skill, uint32_t caster, uint32_t target, uint32_t ms, uint16_t x = 0,
                         uint16_t y = 0, bool quiet = false) {
        packets::SkillCastArgs args;
        args.skillId = skill, args.casterId = caster, args.targetId = target, args.castMs = ms;
        args.cellX = x, args.cellY = y, args.quiet = quiet ? 1 : 0;
        return quiet ? packets::SkillCastQuiet(args) : packets::SkillCast(args);
    };
    const auto ground = [](uint16_t skill, uint32_t source, int16_t x, int16_t y) {
        return packets::GroundSkill({skill, source, 1, x, y, 0});
    };
    const std::vector<Bytes> streams = {
        // Casts on actors: the freezing skills, the extras, the longest time.
        packets::Join({appear, cast(28, kOther, kUser, 3000), cast(62, kOther, kOther, 2000),
                       cast(2217, kOther, kUser, 0xFFFFFFFF), cast(490, kOther, kUser, 1000, 0, 0, true),
                       cast(2259, kOther, kMissing, 1000), cast(193, kOther, kUser, 300), cast(268, kUser, kOther, 1)}),
        // Casts on cells at the grid's ends, and of no time.
        packets::Join({appear, cast(2032, kOther, 0, 1500, 0xFFFF, 0x8000), cast(2464, kOther, 0, 700, 30, 40),
                       cast(401, kMissing, 0, 900), cast(28, kOther, kUser, 0)}),
        // Ground skills with and without a source, at negative cells.
        packets::Join({appear, ground(47, kOther, -1, -1), ground(2317, kOther, 30, 40), ground(2417, kMissing, 5, 5),
                       ground(736, kOther, 0x7FFF, -0x8000), ground(2518, kUser, 10, 10), ground(712, kOther, 1, 1)}),
    };
    WritePumpSeeds(argv[1], "skill_casts", streams);
    return 0;
}
