#pragma once
// The framed windows' title bar and bottom button bar: the left, middle and
// right pieces every framed window (the connection and server list, the
// message boxes) tiles across its top and its bottom edge.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The six pictures under the interface folder's "basic_interface", with
// archive paths.
std::vector<SampleFile> SampleFrameBars();

}  // namespace sampleworld
