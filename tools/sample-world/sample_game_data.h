#pragma once
// The sample world's game data scripts: the town facilities and champion
// monsters under "System/", the quest catalogue and the party booking
// regions under "data/LuaFiles514/lua files/", and the map property table
// "data/MapInfoTable.scp". Names are the sample world's own.
#include <string>

#include "quest_lua_writer.h"

namespace sampleworld {

// The quest catalogue: the episode "Tarnwick Evenings" of the episode list
// (list 3), its chapters "By the Pond" and "The Mill Road".
tables::QuestCatalogue SampleQuestCatalogue();

// Writes them below `root`; false when a file cannot be written.
bool WriteSampleGameData(const std::string& root);

}  // namespace sampleworld
