// Writes zone streams of skill hits and small actor notices, made with the
// packet encoders, as seeds of the packet pump's fuzzer: a monster and
// another actor come into sight, then take hits of every layout (the
// skills with their own effects, on the user, on themselves, from nobody),
// recoveries and numbers at their ends, spheres, the frozen pair, raw
// records past their 256 bytes and at odd lengths, orbs, gauges and the
// result windows' answers.
//   fuzz_make_skill_notice_seeds FOLDER
#include <cstdint>
#include <limits>
#include <vector>

#include "packets/appear_packets.h"
#include "packets/skill_notice_packets.h"
#include "pump_seed_files.h"

using packets::Bytes;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    constexpr uint32_t kUser = 0, kMonster = 900, kOther = 902, kMissing = 901;
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max(), kLeast = std::numeric_limits<int32_t>::min();
    packets::AppearArgs monster;
    monster.id = kMonster;
    monster.job = 1002;
    monster.x = 20;
    monster.y = 20;
    packets::AppearArgs other = monster;
    other.id = kOther;
    other.job = 24;
    const Bytes appear = packets::Join({packets::Appear(0x0078, monster), packets::Appear(0x0078, other)});
    const auto hit = [](uint16_t skill, uint32_t from, uint32_t to, int32_t damage, int16_t level) {
        packets::SkillHitArgs h;
        h.skillId = skill, h.sourceId = from, h.targetId = to, h.damage = damage, h.level = level;
        h.count = -1, h.x = -1, h.y = 32767;
        return h;
    };
    const Bytes raw300(300 - 8, 'r'), raw256(256, 0xFF), raw1(1, 'x');
    const std::vector<Bytes> streams = {
        // Hits of each layout, with the skills that play their own effects.
        packets::Join({appear, packets::SkillHit(hit(7, kMonster, kUser, -1, 1)),
                       packets::SkillHitAt(hit(7, kMissing, kOther, 32767, -1)),
                       packets::SkillHitWide(hit(2242, kMonster, kUser, kMost, 1)),
                       packets::SkillHitWide(hit(141, kOther, kMonster, kLeast, -1)),
                       packets::SkillHitWide(hit(662, kOther, kOther, 0, 1)),
                       packets::SkillHitWide(hit(2203, kUser, kMonster, 1, 1)),
                       packets::SkillHitWide(hit(2203, kUser, kMonster, 1, 1)),
                       packets::SkillHitWide(hit(2238, kMissing, kMissing, 1, 1)),
                       packets::SkillHitWide(hit(2454, kMonster, kOther, 1, 1)),
                       packets::SkillHitWide(hit(65535, kUser, kUser, -1, -32768))}),
        // Recoveries and numbers at their ends; kinds past the table.
        packets::Join({appear, packets::Recovery(5, 32767), packets::Recovery(5, -32768), packets::Recovery(7, 0),
                       packets::Recovery(-1, 5), packets::ActorEffectNumber(kUser, 331, kMost),
                       packets::ActorEffectNumber(kUser, 332, kLeast), packets::ActorEffectNumber(kOther, 664, -1),
                       packets::ActorEffectNumber(kMissing, 0xFFFFFFFF, 0), packets::ActorEffectKind(kMonster, 9),
                       packets::ActorEffectKind(kMonster, 10), packets::ActorEffectKind(kUser, 0xFFFFFFFF)}),
        // Spheres, the frozen pair and effect 347, on the user, nobody and id 0.
        packets::Join({appear, packets::SpiritSpheres(0x01D0, kOther, 32767), packets::SpiritSpheres(0x01E1, kOther, -1),
                       packets::SpiritSpheres(0x0440, kMonster, 5, 1), packets::SpiritSpheres(0x0440, 0, 5, 0),
                       packets::SpiritSpheres(0x01D0, kUser, 0), packets::ActorPairFreeze(kMonster, kOther, 1),
                       packets::ActorPairFreeze(kMonster, kMissing, 0), packets::ActorPairFreeze(kUser, kUser, 7),
                       packets::ActorEffect347(0), packets::ActorEffect347(kMonster)}),
        // Raw records past 256 bytes, at 256, odd and empty; orbs, gauges,
        // positions and the result windows.
        packets::Join({appear, packets::ActorRawRecord(kMonster, raw300), packets::ActorRawRecord(kUser, raw256),
                       packets::ActorRawRecord(kOther, raw1), packets::ActorRawRecord(kOther, {}),
                       packets::EnergyOrbs(kOther, -1, 32767), packets::EnergyOrbs(kOther, 6, 3),
                       packets::ActorHpGauge(kMonster, kLeast, 0), packets::ActorHpGauge(kUser, 1, 1),
                       packets::ActorPosNotice(kUser, -32768, 32767), packets::WindowResult(0x01A0, 1),
                       packets::WindowResult(0x08B6, 0xFF)}),
    };
    WritePumpSeeds(argv[1], "skill_notices", streams);
    return 0;
}
