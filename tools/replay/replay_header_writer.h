#pragma once
// Writes the 170-byte header of a replay file from its fields (the form the
// client reads back; the bytes it does not read stay zero).
#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_header.h"

std::vector<uint8_t> WriteReplayHeader(const ReplayHeader& header);
// A header file at `path`; false when it cannot be written.
bool WriteReplayHeaderFile(const std::string& path, const ReplayHeader& header);
