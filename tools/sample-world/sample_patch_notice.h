#pragma once
// The patch notice ("notice_patch.txt" in the world folder) the client
// shows at the first start of a run until it has been read to its end: two
// pages, the first longer than the window's 19 rows, a "^" line between.
#include <string>

namespace sampleworld {

std::string SamplePatchNotice();

}  // namespace sampleworld
