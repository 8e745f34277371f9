#pragma once
// The sample world's chat-window scripts: the default tabs of the main chat
// window and the functions that hand them to the client.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "Lua Files\ChatWndInfo\ChatWndInfo" (two tabs: "All" shows every display
// type, "Talk" types 1 to 4) and "Lua Files\ChatWndInfo\ChatWndInfo_F", by
// archive path.
std::vector<SampleFile> SampleChatWndScripts();

}  // namespace sampleworld
