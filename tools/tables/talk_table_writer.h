#pragma once
// The pets' and monsters' XML tables: "PetTalkTable.xml",
// "MonsterTalkTable.xml" and "MonsterSkillInfo.xml". Texts are written as
// given (CP949 bytes where they are Korean); with `scrambled` every element
// name and text is put through the client's text scrambler, as the default
// service keeps them.
#include <string>
#include <vector>

namespace tables {

struct PetTalkRow {
    std::string pet;     // the pet's element name, e.g. "spore"
    std::string hunger;  // "hungry", "bit_hungry", "noting", "full", "so_full"
    std::string event;   // "feeding", "hunting", ... "normal"
    std::vector<std::string> lines;
};

struct MonsterTalkRow {
    std::string monster;  // the lower-case job name
    std::string event;    // "attack", "castskill", ... "dead"
    int skillId = -1;     // the level named by the skill id (events castskill, useskill, skillattacked)
    std::vector<std::string> lines;
};

struct MonsterSkillRow {
    std::string monster;  // the lower-case job name
    int skillId = 0;
    bool hasAction = true, hasLoopType = true;
    int action = 0, loopType = 0;
};

std::string WritePetTalkTable(const std::vector<PetTalkRow>& rows, bool scrambled);
std::string WriteMonsterTalkTable(const std::vector<MonsterTalkRow>& rows, bool scrambled);
std::string WriteMonsterSkillInfo(const std::vector<MonsterSkillRow>& rows, bool scrambled);

}  // namespace tables
