#pragma once
// The sample world's nine embedded fonts (EOT files wrapped around fonts
// installed on this machine) and its mouse cursor sprite and actions.
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "System/Font/..." files; empty (with a message) when an installed font
// is missing.
std::vector<SampleFile> SampleFonts();

// "data/sprite/cursors.spr" and "data/sprite/cursors.act", for the archive.
std::vector<SampleFile> SampleCursor();

}  // namespace sampleworld
