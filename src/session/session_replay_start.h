// A recording's start as the session gives it: the start record the
// recorder opens its file with, and the opening it writes before the first
// packet. The client's game mode and the sample-world replay writer start
// their recordings with these.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CSession;
class IReplayRecorder;
struct ReplayStartInfo;

namespace session_replay {

// The snapshot chunks a recording starts with, in this order.
inline constexpr int kRecordingChunks[] = {23, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 21, 17, 14, 15, 16, 22, 19, 18, 20};

// The user's cell and facing, the map and its type, the name, sex and ids
// (the caller adds the time and the service and server types).
ReplayStartInfo MakeStartInfo(CSession& session);

// What a recording writes once its file is open: the snapshot chunks in
// the recorder's order (the session's own from the session, the others from
// `otherChunk`), the file header, then the immediate records that restate
// the session on playback: the map type (0x01D6) first, then the user's,
// homunculus' and mercenary's skill lists.
void WriteOpening(CSession& session, IReplayRecorder& replay,
                  const std::function<std::vector<uint8_t>(int)>& otherChunk);

} // namespace session_replay
