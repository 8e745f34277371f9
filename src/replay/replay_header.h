#pragma once
// The header record list of a replay file (chunk 2): the recording's
// magic, the client's service and server types, the account's sex, the
// character and map names, the start cell and direction, the play time,
// the packet-record count and data end, and the recording's option bytes.
// The list is always written at the same length, so it can be rewritten in
// place while a recording runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kind magic of a closed recording (file bytes 05 'N' 'V' 'Q') and of
// one still being written (each letter lowered by one).
constexpr uint32_t kReplayClosedMagic = 0x51564E05, kReplayOpenMagic = 0x50554D05;

struct ReplayHeader {
    static constexpr size_t kNameField = 64, kMapField = 20, kOptionCount = 30;
    // The length of the written list.
    static constexpr size_t kListSize = 254;

    // From the identification block.
    uint32_t magic = kReplayClosedMagic;
    uint32_t dateWord = 0, timeWord = 0;
    // From the list.
    int32_t serviceType = 0, serverType = 0, sex = 0;
    char playerName[kNameField + 1] = {};  // always ends within the array
    char mapName[kMapField + 1] = {};
    int32_t mapType = 0, cellX = 0, cellY = 0, dir = 0;
    int32_t playTimeMs = 0, recordTotal = 0, dataEnd = 0;
    uint8_t options[kOptionCount] = {};
    uint32_t magicCopy = kReplayClosedMagic;

    ReplayHeader();  // every option byte 1
};

// The list as the recorder writes it: tags 950, 961..973, 960, 951, each
// field at its full width, zero-padded.
std::vector<uint8_t> BuildHeaderRecords(const ReplayHeader& header);

// Reads a list into `header`, whose `magic` holds the identification
// block's. Empty on success; else the reason it was refused: no opening
// record, a record running past the list, a field longer than its width,
// or a magic copy that differs from the block's. Unknown tags are passed
// over by their length; a list that ends without its closing record is
// taken as read.
std::string ParseHeaderRecords(const uint8_t* data, size_t size, ReplayHeader& header);
