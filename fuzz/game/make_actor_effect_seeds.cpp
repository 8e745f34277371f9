// Writes zone streams of effect notices on one actor, made with the packet
// encoders, as seeds of the packet pump's fuzzer: a monster and a
// homunculus come into sight, then take effects by id (the ids at the
// table's ends, the smoke column, the homunculus's level step, the ends of
// the recipe ranges) and effect-flag updates, on themselves, on the user
// and on nobody.
//   fuzz_make_actor_effect_seeds FOLDER
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "packets/actor_effect_packets.h"
#include "packets/appear_packets.h"
#include "pump_seed_files.h"

using packets::Bytes;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    constexpr uint32_t kUser = 0, kMonster = 900, kHomun = 902, kMissing = 901;
    packets::AppearArgs monster;
    monster.id = kMonster;
    monster.job = 1002;
    monster.x = 20;
    monster.y = 20;
    packets::AppearArgs homun = monster;
    homun.id = kHomun;
    homun.job = 6001;
    homun.level = 98;
    const Bytes appear = packets::Join({packets::Appear(0x0078, monster), packets::Appear(0x0078, homun)});
    const auto effect = packets::ActorEffect;
    const auto flags = [](uint32_t id, uint32_t option, uint32_t level, uint32_t bits) {
        return packets::ActorEffectFlags({id, option, level, bits});
    };
    const std::vector<Bytes> streams = {
        // The ids at the table's ends and beyond it, and the smoke column.
        packets::Join({appear, effect(kMonster, -1), effect(kMonster, 0), effect(kMonster, 1021),
                       effect(kMonster, 60000), effect(kMonster, std::numeric_limits<int32_t>::max())}),
        // The user, the homunculus's level step and nobody.
        packets::Join({appear, effect(kUser, 204), effect(kHomun, 568), effect(kHomun, 568), effect(kMissing, 1021),
                       effect(kMonster, 568)}),
        // The recipe ranges: their first ids, the wind that repeats by the
        // effect's level, the last recipe and the first id past them.
        packets::Join({appear, effect(kMonster, 300), effect(kMonster, 491), effect(kUser, 621), effect(kMonster, 621),
                       effect(kMonster, 1082), effect(kHomun, 1083)}),
        // Effect flags: every bit, the level's ends, hidden, the aura off.
        packets::Join({appear, flags(kMonster, 0, 99, 0xFFFFFFFF), flags(kUser, 0x40, 0xFFFFFFFF, 0x1FFFF),
                       flags(kMonster, 0x6, 70000, 0x1), flags(kMissing, 0, 1, 0xFFFF), flags(kHomun, 0, 99, 0)}),
    };
    WritePumpSeeds(argv[1], "actor_effects", streams);
    return 0;
}
