#pragma once
// One replay file on disk: a 100-byte text header, the 12-byte
// identification block (kind magic, date word, time word), the table of 25
// chunk entries, then the chunks and the packet records in the order they
// were written. Chunks 2 to 23 and every record's payload are scrambled
// with the two words of the identification block; all integers are
// little-endian.
//
// Reading takes the file's bytes as outside input: every table entry, the
// header list and every record is checked against the file's size before
// it is used, and a file that fails a check is refused with its reason.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "replay/replay_header.h"

namespace replay_file {

constexpr size_t kTextHeaderSize = 100, kIdentAt = 100, kIdentSize = 12, kTableAt = 112;
constexpr int kTableSlots = 25;
constexpr size_t kEntrySize = 10, kDataStart = kTableAt + kTableSlots * kEntrySize;  // 362
constexpr int kPacketChunk = 1, kHeaderChunk = 2, kLastChunk = 24;
// The id the writer stores in the last slot, read as the table's end.
constexpr uint16_t kTableEndMark = 111;
constexpr int32_t kMaxChunkLength = 64 * 1024 * 1024;
constexpr size_t kRecordHead = 10;
constexpr int kFormatVersion = 5;

// The scrambler's base comes from the date word and its multiplier from the
// time word, each shifted right by its count.
struct ScrambleShifts {
    unsigned base, multiplier;
};
constexpr ScrambleShifts kScrambleShifts{5, 3};

// XORs each whole 32-bit word i of the buffer with ((base + i + 1) *
// multiplier); the 0 to 3 bytes past the last whole word stay. The same
// call scrambles and unscrambles. False (nothing done) for no buffer or no
// length.
bool Scramble(uint8_t* data, size_t length, uint32_t dateWord, uint32_t timeWord);

// The identification block's words: year, month and day; hour, minute and
// second.
uint32_t PackDateWord(int year, int month, int day);
uint32_t PackTimeWord(int hour, int minute, int second);

struct ChunkEntry {
    uint16_t id = 0;
    int32_t length = 0;
    int32_t offset = 0;
};

// A packet record's head: its frame and time since the recording began (0
// and 0 for an immediate record) and the payload's length.
struct RecordHead {
    int32_t frame = 0;
    int32_t timeMs = 0;
    uint16_t length = 0;
};

class ReplayFile {
public:
    ReplayFile() = default;
    ReplayFile(const ReplayFile&) = delete;
    ReplayFile& operator=(const ReplayFile&) = delete;
    ~ReplayFile();

    // --- Writing ---
    // Creates (or empties) the file for a recording scrambled with the
    // header's two words; the next chunk goes right after the table.
    bool Create(const std::string& path, uint32_t dateWord, uint32_t timeWord);
    // Appends a chunk, scrambled, and notes it in the table (ids 1..24,
    // some bytes). False when refused or not written.
    bool AppendChunk(int id, std::vector<uint8_t> bytes);
    // The header list written again over the chunk-2 entry it was appended
    // to (the same length), then, on `withTable`, the chunk table. False
    // when a write failed or the length differs.
    bool RewriteHeader(const ReplayHeader& header, bool withTable);
    // The text header and the identification block.
    bool WriteIdentification(const ReplayHeader& header);
    // Chunk 1's entry: where the packet records start.
    void MarkPacketStart();
    bool AppendRecord(const RecordHead& head, const uint8_t* payload);
    int64_t WriteOffset() const { return m_writeOffset; }
    // False once any write failed.
    bool WritesHeld() const { return !m_writeFailed; }

    // --- Reading ---
    // Opens a file for playback and reads its identification block, table
    // and header list. Empty on success, else the reason the file was
    // refused (and it is closed).
    std::string Open(const std::string& path);
    const ReplayHeader& Header() const { return m_header; }
    // The chunk's bytes unscrambled; empty when the file lacks it.
    std::vector<uint8_t> ReadChunk(int id);
    // Where the packet records start and end.
    int64_t PacketStart() const { return m_table[kPacketChunk].offset; }
    int64_t PacketEnd() const { return m_header.dataEnd; }
    // The head at `at`; false when it does not lie wholly before the end
    // of the packet records.
    bool ReadRecordHead(int64_t at, RecordHead& head);
    // The payload of the record whose head is at `at`, unscrambled.
    bool ReadRecordPayload(int64_t at, const RecordHead& head, uint8_t* out);

    // --- Both ---
    bool IsOpen() const { return m_file != nullptr; }
    // Closes the file; false when the last writes could not be flushed.
    bool Close();
    const std::array<ChunkEntry, kTableSlots>& Table() const { return m_table; }

private:
    bool WriteAt(int64_t at, const uint8_t* data, size_t size);
    bool ReadAt(int64_t at, uint8_t* data, size_t size);
    std::string ReadTable();

    std::FILE* m_file = nullptr;
    bool m_writing = false, m_writeFailed = false;
    int64_t m_writeOffset = 0, m_size = 0;
    std::array<ChunkEntry, kTableSlots> m_table{};
    ReplayHeader m_header;
};

} // namespace replay_file
