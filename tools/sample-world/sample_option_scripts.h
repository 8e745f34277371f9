#pragma once
// The sample world's option scripts: the defaults of the option table, the
// chat commands whose on/off values are saved, and the functions the client
// calls to read an option, restore the saved switches and write the head
// of "SaveData\OptionInfo.lua".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "Lua Files\OptionInfo\CmdInfo" and "Lua Files\OptionInfo\OptionInfo_F",
// by archive path.
std::vector<SampleFile> SampleOptionScripts();
// "System\LuaFiles514\OptionInfo", a loose file of the client's folder.
std::vector<SampleFile> SampleLooseOptionScripts();

}  // namespace sampleworld
