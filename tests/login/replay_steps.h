#pragma once
// What the walks that record a play and watch it back share: a recording
// opened and played as entering a map in playback plays it, a fresh client
// walked on the quiet map, and the packet records of a file as its player
// reads them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "login_walk.h"
#include "replay/replay_file.h"

class LoopbackRun;

namespace replay_steps {

// The recording opened, and read as entering a map in playback reads it:
// the character as the log-in restores it, the status timers' chunk, the
// other chunks, then, once play is pressed, the records as the play clock
// reaches them. False when the file was refused.
bool StartPlayback(const std::filesystem::path& file);

// The fresh client stands on the quiet map (tarnwick01, no one else there).
WalkStep EnteredTheQuietMap();

// A fresh client in this process walked as the account of the quiet and
// cart maps (an earlier client's closed window ended the mode loop),
// given up after `giveUpAfterMs`.
void WalkAsWenlow(LoopbackRun& run, std::vector<WalkStep> steps, uint32_t giveUpAfterMs = 200000);

// One packet record of a file: where its head lies, the head, and the
// payload unscrambled.
struct FileRecord {
    int64_t at = 0;
    replay_file::RecordHead head;
    std::vector<uint8_t> payload;
};
// The file's packet records in order, up to the first that cannot be read.
std::vector<FileRecord> ReadRecords(const std::filesystem::path& path);

} // namespace replay_steps
