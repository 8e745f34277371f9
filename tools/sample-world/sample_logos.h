#pragma once
// The logos of the sample world: "scr_logo.bmp", stamped into screenshots,
// and "qvn_logo.bmp", shown while the screen fades out; both below
// "data/texture/" of the staging folder, to be packed into the archive; and
// the interface pictures of the colour chips and the controls.
#include <string>

namespace sampleworld {

bool WriteSampleLogos(const std::string& stageRoot);

} // namespace sampleworld
