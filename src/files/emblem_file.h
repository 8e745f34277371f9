#pragma once
// Guild emblem files restored from a replay: a record of a u32 name length,
// the file name and the emblem data, written once into "_tmpEmblem" under a
// base folder. The name is outside input: only a plain file name of the
// form <guild>_<number>_<number>.ebm is taken, so that it cannot reach
// another folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr const char* kEmblemFolder = "_tmpEmblem";

// True for a name matching ^[^/\\]+_\d+_\d+\.ebm$ that holds no zero byte.
bool IsEmblemFileName(std::string_view name);

struct EmblemRecord {
    std::string name;
    std::vector<uint8_t> data;
};

// The record's name and data; none when it is shorter than its length
// word, its name length runs past its end, or its name is not an emblem
// file name.
std::optional<EmblemRecord> ReadEmblemRecord(const uint8_t* bytes, size_t size);
// The record for a name and its data.
std::vector<uint8_t> BuildEmblemRecord(std::string_view name, const std::vector<uint8_t>& data);

// Writes the record's data to <baseFolder>/_tmpEmblem/<name>, making the
// folder when missing. An existing file is kept (true). False for a
// record that does not read, or when the file cannot be written (a
// partly written file is removed).
bool WriteEmblemFile(const std::vector<uint8_t>& record, const std::string& baseFolder);

} // namespace game
