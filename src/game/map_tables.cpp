/*
 * Answers each question about a map by comparing its world-file name with constant tables. A table
 * row matches when its plain list holds the name as given, or its instance list holds what
 * ToInstanceMapName makes of it. Colours and sky kinds come from the first matching row, while the
 * tower and mist maps are told by the characters from offset 3 on.
 */
#include "game/map_tables.h"

#include <algorithm>
#include <initializer_list>

namespace game {
namespace {

constexpr size_t kInstanceNameMax = 15;

// Copying a row copies only its views of the names, so the kColours rows built from kPaleSky and
// kHighSky lean on those constants' arrays.
struct MapRow {
    std::initializer_list<const char*> plain;
    std::initializer_list<const char*> instance;
};

bool Lists(std::initializer_list<const char*> names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool Matches(const MapRow& row, const std::string& name) {
    return Lists(row.plain, name) || Lists(row.instance, ToInstanceMapName(name));
}

// Characters `first` onward of the name read `word`.
bool ReadsAt(const std::string& name, size_t first, const char* word) {
    // The size test comes first because compare throws when its start lies past the end. Only the
    // word's length is compared, so an ending such as ".rsw" doesn't matter.
    return name.size() > first && name.compare(first, std::char_traits<char>::length(word), word) == 0;
}

const MapRow kPaleSky{{"pelk.rsw", "valkyrie.rsw", "tgm01.rsw", "lorvas.rsw", "airplane.rsw", "airplane_01.rsw",
                       "bri_gld.rsw", "bat_fild02.rsw", "que_qbri01.rsw", "gld2_vom.rsw", "que_qbri02.rsw",
                       "que_qbri03.rsw", "que_qbri04.rsw", "que_qbri05.rsw", "que_qnel01.rsw", "que_qnel02.rsw",
                       "que_qnel03.rsw", "que_qnel04.rsw", "que_qnel05.rsw", "bat_b01.rsw", "bat_b02.rsw",
                       "2009tgm_03.rsw", "2009tgm_07.rsw"},
                      {"air_evt.rsw"}};
const MapRow kHighSky{{"belquan.rsw", "bel_dun02.rsw", "ke_temsky.rsw", "que_temsky.rsw", "sky1.rsw", "defence02.rsw"},
                      {}};

struct ColourRow {
    MapRow maps;
    uint32_t colour;
};

const ColourRow kColours[] = {
    {kPaleSky, 0xff99ccff},
    {kHighSky, 0xff6699cc},
    {{{"sorvi_boss.rsw"}, {}}, 0xffe0d5c2},
    {{{"kau_dun01.rsw"}, {}}, 0xff290086},
    {{{"kau_fild01.rsw"}, {}}, 0xff0f3a93},
    {{{"ush_fild01.rsw", "vimo.rsw", "vimo02.rsw"}, {}}, 0xff061523},
    {{{"kau_fild02.rsw"}, {}}, 0xff13003b},
};

struct SkyRow {
    MapRow maps;
    int kind;
};

// Grouped apart from the colours: pelk.rsw and valkyrie.rsw share a colour but get kinds 1 and 2.
const SkyRow kSkies[] = {
    {{{"ond_fild07.rsw", "derkast_01.rsw"}, {}}, 0},
    {{{"pelk.rsw", "belquan.rsw", "bel_dun02.rsw", "ke_temsky.rsw", "que_temsky.rsw", "bri_gld.rsw", "bat_fild02.rsw",
       "bat_b01.rsw", "bat_b02.rsw", "gld2_vom.rsw", "2009tgm_03.rsw", "2009tgm_07.rsw", "sky1.rsw"},
      {"air_evt.rsw"}},
     1},
    {{{"valkyrie.rsw", "tgm01.rsw", "lorvas.rsw", "que_qbri01.rsw", "que_qbri02.rsw", "que_qbri03.rsw",
       "que_qbri04.rsw", "que_qbri05.rsw", "que_qnel01.rsw", "que_qnel02.rsw", "que_qnel03.rsw", "que_qnel04.rsw",
       "que_qnel05.rsw"},
      {}},
     2},
    {{{"hadrimos.rsw"}, {}}, 3},
    {{{"sorvi_boss.rsw", "vus_fild22.rsw", "vus_fild22b.rsw"}, {}}, 5},
    {{{"airplane.rsw", "airplane_01.rsw"}, {}}, 4},
    {{{"kau_fild01.rsw", "kau_fild02.rsw", "kau_dun01.rsw", "ush_fild01.rsw", "vimo.rsw", "vimo02.rsw"}, {}}, 9},
};

} // namespace

std::string ToInstanceMapName(const std::string& worldName) {
    std::string name = worldName;
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
    if (name.size() > kInstanceNameMax) name.resize(kInstanceNameMax);
    return name;
}

uint32_t MapBackgroundColour(const std::string& worldName) {
    uint32_t colour = 0;
    for (const ColourRow& row : kColours) {
        if (Matches(row.maps, worldName)) {
            colour = row.colour;
            break;
        }
    }
    if (ReadsAt(worldName, 3, "5@tower")) return 0xff330033;
    if (ReadsAt(worldName, 3, "1@mist")) return 0xff290086;
    return colour;
}

std::vector<int> MapSkyKinds(const std::string& worldName) {
    // The first match ends the search, so the result holds one kind at most.
    for (const SkyRow& row : kSkies)
        if (Matches(row.maps, worldName)) return {row.kind};
    return {};
}

int MapTowerKind(const std::string& worldName) {
    if (ReadsAt(worldName, 3, "6@tower")) return 7;
    if (ReadsAt(worldName, 3, "5@tower")) return 8;
    if (ReadsAt(worldName, 3, "1@mist")) return 9;
    return -1;
}

} // namespace game
