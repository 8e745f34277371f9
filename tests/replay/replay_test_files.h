#pragma once
// A temporary "Replay" folder per test, and small helpers on file bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace replaytest {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : m_path(std::filesystem::temp_directory_path() / ("qv-" + tag + "-" + std::to_string(::getpid())) / "Replay") {
        std::filesystem::remove_all(m_path.parent_path());
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path.parent_path(), error);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}
inline void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}
inline uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

} // namespace replaytest

#include <cstring>

#include "replay/replay_file.h"
#include "replay_file_writer.h"

namespace replaytest {

// A recording of a short evening: three snapshot chunks, an immediate
// record and packets at 0.5, 1 and 60 seconds, 65 seconds long.
inline ReplayFileSpec SampleSpec() {
    ReplayFileSpec spec;
    ReplayHeader& h = spec.header;
    std::strcpy(h.playerName, "Rowan Ashdown");
    std::strcpy(h.mapName, "tarnwick01");
    h.dateWord = replay_file::PackDateWord(2026, 12, 20);
    h.timeWord = replay_file::PackTimeWord(18, 30, 5);
    h.cellX = 72, h.cellY = 83, h.dir = 6, h.sex = 1, h.serverType = 2, h.mapType = 4;
    h.playTimeMs = 65000;
    spec.chunks[3] = {0xB8, 0x03, 0, 0, 0, 0, 0xB9, 0x03, 0, 0, 0, 0, 7};  // 13 bytes: a word and a tail
    spec.chunks[14] = {1, 2, 3, 4, 5, 6, 7, 8};
    spec.chunks[23] = {9, 9, 9};
    spec.records = {{0, {0x0F, 0x01, 4, 0}},
                    {500, {0x8A, 0x00, 1, 2, 3, 4}},
                    {1000, {0x9A, 0x00, 8, 0, 'h', 'i', '!', 0}},
                    {60000, {0x8A, 0x00, 5, 6, 7, 8}}};
    return spec;
}

// Where the chunk of the id starts and how long it is, from the table.
inline std::pair<uint32_t, uint32_t> ChunkPlace(const std::vector<uint8_t>& bytes, int id) {
    const size_t at = replay_file::kTableAt + size_t(id) * replay_file::kEntrySize;
    return {GetU32(bytes, at + 6), GetU32(bytes, at + 2)};
}

// The file with the chunk of the id replaced by `content`, appended at the
// end and scrambled as the file's own chunks are.
inline std::vector<uint8_t> ReplaceChunk(std::vector<uint8_t> bytes, int id, std::vector<uint8_t> content) {
    const uint32_t dateWord = GetU32(bytes, replay_file::kIdentAt + 4), timeWord = GetU32(bytes, replay_file::kIdentAt + 8);
    replay_file::Scramble(content.data(), content.size(), dateWord, timeWord);
    const size_t at = replay_file::kTableAt + size_t(id) * replay_file::kEntrySize;
    PutU16(bytes, at, uint16_t(id));
    PutU32(bytes, at + 2, uint32_t(content.size()));
    PutU32(bytes, at + 6, uint32_t(bytes.size()));
    bytes.insert(bytes.end(), content.begin(), content.end());
    return bytes;
}

} // namespace replaytest
