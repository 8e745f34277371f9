#pragma once
// Writes whole replay files through the client's own replay file code:
// the header list, the snapshot chunks given and the packet records, as a
// recording closed normally leaves them. Also the file bytes themselves,
// for tests and fuzz seeds that change them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "replay/replay_header.h"

struct ReplayFileRecord {
    int32_t timeMs = 0;  // 0: an immediate record
    std::vector<uint8_t> payload;
};

struct ReplayFileSpec {
    ReplayHeader header;  // play time, names, cell; the writer sets the counts and magics
    std::map<int, std::vector<uint8_t>> chunks;  // 3..23
    std::vector<ReplayFileRecord> records;
};

// False when it cannot be written.
bool WriteReplayFile(const std::string& path, const ReplayFileSpec& spec);
// The bytes such a file holds (written through a temporary file).
std::vector<uint8_t> ReplayFileBytes(const ReplayFileSpec& spec);
