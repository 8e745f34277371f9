// Writes the companion, map-kind, memorial, skill-list, skill-failure and
// star-place packets with the project's own encoders as seeds of the packet
// pump's fuzzer: names filling their fields without a zero, the same ids
// again and again, kinds and causes past their tables, cells outside the
// grid and streams cut short in their last packet.
//   fuzz_make_companion_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/companion_packets.h"
#include "packets/skill_list_packets.h"
#include "pump_seed_files.h"

// Prepares the shared name and two homunculus records first, since several streams reuse them,
// then builds the streams and writes them with one call. Without exactly one argument it leaves
// with 2 before writing.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    // Round brackets are needed: they give 24 copies of the letter, while braces would give a
    // string of two characters, code 24 and P. Pet, homunculus and star-place packets share this
    // name.
    const std::string full(24, 'P');
    HomunStatusArgs homun;
    homun.name = full;
    homun.hunger = 5;
    // Copied after the name and hunger are set, so it keeps the full-length name. Only hunger and
    // the two hit-point values differ: -1 current against 2147483647 at most, a pair no ordinary
    // ratio covers.
    HomunStatusArgs hungry = homun;
    hungry.hunger = -1;
    hungry.hp = -1;
    hungry.maxHp = 0x7FFFFFFF;
    // Repeats are deliberate: the same HomunStatus comes twice and MapKind 19 four times in a row,
    // so later copies arrive after an identical one. The star name %s%s%n is made of printf
    // conversions, to be carried as plain text. In the last two streams Cut shortens only the
    // final packet, so a whole packet comes before the broken one.
    const std::vector<Bytes> streams = {
        Join({PetValue(0, 5, 0), PetValue(1, 5, -1), PetValue(2, 5, 0x7FFFFFFF), PetValue(3, 5, 0xFFFF),
              PetValue(3, 5, 0), PetValue(4, 5, 2), PetValue(5, 5, 0), PetValue(255, 5, 1),
              PetStatus({full, 1, 10005, 0, 0, 0, -1}), PetStatus({full, 0, 32767, -1, -1, 0xFFFF, 32767}),
              PetStatus({"", 0, -5, 0, 0, 0, 0}), PetTalk(5, 52), PetTalk(5, -2147483647 - 1), PetTalk(5, 0x7FFFFFFF)}),
        Join({HomunStatus(homun), HomunStatus(homun), HomunStatusWide(hungry), HomunState(0, 6, 0),
              HomunState(3, 6, 0), HomunState(3, 6, 0xFFFF), HomunState(200, 6, -1), CompanionParam(0x07DB, 5, -1),
              CompanionParam(0x07DB, 0xFFFF, 1), CompanionParam(0x02A2, 190, 3), CompanionParam(0x081E, 6, 1),
              SpiritStatus(0xFFFFFFFF, -1, -1, -1, -1), CompanionParam(0x081E, 8, 0x7FFFFFFF)}),
        Join({MapKindNotice(4), MapKindNotice(-1), MapKind(19), MapKind(19), MapKind(19), MapKind(19),
              MapKind(-32768), MapProperties(-1, 0xFFFFFFFF), MapProperties(32767, 0), CellType(-1, -1, 1),
              CellType(32767, 32767, 5), CellType(0, 0, -1, std::string(16, 'm')), MemorialPriority(-1),
              MemorialPriority(32767), MemorialResult(0, 0), MemorialResult(-1, -1), MemorialResult(2, 60),
              MemorialGone()}),
        Join({SkillChanged({8001, 4, 3, 12, 1, 1}), SkillChanged({8205, 0xFFFFFFFF, -1, -1, -1, 255}),
              SkillLearned({336, 4, 1, 10, 1, 0}), SkillLearned({65535, 0, 32767, 0, 0, 1}),
              ItemSkill({26, 4, -1, 0, 1, 0}), ProductionResult(3), ProductionResult(3), ProductionResult(65535),
              EquipmentDamaged(0xFFFF, 0), EquipmentDamaged(32, 0xFFFFFFFF), SpecialItem(65535)}),
        Join({SkillFailed({1, 7, 0, 0, 0}), SkillFailed({2217, 0, 0, 0, 10}), SkillFailed({5, 0xFFFFFFFF, 0, 0, 86}),
              SkillFailed({5, 0xFFFFFFFF, 0xFFFF, 0, 71}), SkillFailed({5, 0x80000000, 0, 0, 85}),
              SkillFailed({5, 0, 0, 0, 255}), StarPlace(full, 0xFFFFFFFF, 255, 10), StarPlace("", 4008, 2, 11),
              StarPlace(full, 0xFFFFFFFF, 0, 22), StarPlace("%s%s%n", 1, 1, 20), StarPlace("", 0, 0, 99)}),
        Cut(Join({HomunStatusWide(homun), PetStatus({full, 0, 1, 1, 1, 0, 1})}), 5),
        Cut(Join({StarPlace(full, 1, 0, 1), SkillFailed({1, 0, 0, 0, 0})}), 1),
    };
    WritePumpSeeds(pump, "companion", streams);
    return 0;
}
