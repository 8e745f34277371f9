#pragma once
// The festival skills of the sample world: in no skill tree, known by their
// identifier names only, so that the fireworks that show a random skill's
// icon (skills 9 to 20 and 80 to 92) and the one that shows a fixed one
// (2285) find pictures. Shared by the skill table and the icon writer.
#include <string>
#include <vector>

namespace tables {

struct FestivalSkill {
    int id = 0;
    std::string idName;  // the icon is item\<idName>.bmp
    std::string name;
};

inline std::vector<FestivalSkill> FestivalSkills()
{
    std::vector<FestivalSkill> out;
    auto add = [&](int id) {
        const std::string number = std::to_string(id);
        out.push_back({id, "QV_FESTIVAL_" + number, "Festival Light " + number});
    };
    for (int id = 9; id <= 20; ++id) add(id);
    for (int id = 80; id <= 92; ++id) add(id);
    add(2285);
    return out;
}

} // namespace tables
