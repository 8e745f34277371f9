#pragma once
// The screens behind the log-in windows: the login backdrop (a dusk meadow
// cut into twelve tiles, a tape strip along the bottom, a badge, an ornament
// and drifting clouds the player can drag aside) and the two whole-screen
// wallpapers of the notice and of the log-in, below "data/texture/" in the
// interface folder as the client asks for them.
#include <cstdint>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "sample_world.h"

namespace sampleworld {

// The dusk meadow at any size: sky, sun, hills, a mill and the meadow.
bitmaps::Picture BackdropScene(int width, int height);

// Every picture of the login backdrop and both wallpapers.
std::vector<SampleFile> SampleBackdrop();

}  // namespace sampleworld
