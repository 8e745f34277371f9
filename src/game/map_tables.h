#pragma once
// What a map's world-file name decides on entry: its instance form, the
// background colour the frame clears to, the ambient sky effects and the
// tower effect. Every test compares the whole name, case-sensitively.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Without the three-digit instance number in front of the name's last "@"
// (when that "@" stands at character 4 or later), cut to 15 characters.
std::string ToInstanceMapName(const std::string& worldName);
// 0xAARRGGBB; 0 for a map in no row.
uint32_t MapBackgroundColour(const std::string& worldName);
// The weather manager's ambient sky kinds of the map, in start order.
std::vector<int> MapSkyKinds(const std::string& worldName);
// The tower effect's sky kind, or -1.
int MapTowerKind(const std::string& worldName);

} // namespace game
