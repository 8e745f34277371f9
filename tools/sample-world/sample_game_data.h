#pragma once
// The sample world's game data scripts: the town facilities and champion
// monsters under "System/", the quest catalogue and the party booking
// regions under "data/LuaFiles514/lua files/", and the map property table
// "data/MapInfoTable.scp". Names are the sample world's own.
#include <string>

namespace sampleworld {

// Writes them below `root`; false when a file cannot be written.
bool WriteSampleGameData(const std::string& root);

}  // namespace sampleworld
