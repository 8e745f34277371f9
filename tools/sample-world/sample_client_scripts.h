#pragma once
// The sample world's scripts of functions the client calls while playing:
// what a key does, where the basic windows go, how large an actor's
// shadow is. Only what playing the sample map needs: Enter shows the
// chat input line and Enter again sends the typed line.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "Lua Files\HotKey", "Lua Files\wndInfo", "Lua Files\StateIcon\StateIconImgInfo" (with the icon it names) and
// "Lua Files\DataInfo\NpcLocationRadius", by archive path.
std::vector<SampleFile> SampleClientScripts();

}  // namespace sampleworld
