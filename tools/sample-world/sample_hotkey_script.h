#pragma once
// The sample world's hot-key library ("Lua Files\HotKey"): three labelled
// lists of key bindings, the player's changes and their saved file.

namespace sampleworld {

const char* SampleHotKeyScript();

}  // namespace sampleworld
