/*
 * Records a replay to disk and reads one back, both through a single file handle, one in-memory
 * chunk table and one header. When writing, Create skips the first 362 bytes, chunks and then
 * records are appended at a moving offset, and the skipped part is filled by WriteIdentification
 * and by RewriteHeader with its table. When reading, Open checks the identification block, the
 * table and the header list in that order, because each step needs the one before it. ReadChunk
 * and the record readers then rely on the table, date and time words and data end that Open left
 * behind.
 */
#include "replay/replay_file.h"

#include <cstring>

namespace replay_file {

namespace {

// Bytes are placed one by one, low byte first, so the file layout does not depend on the host's
// byte order.
void PutU16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
uint16_t GetU16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
// Each byte is widened to 32 bits before its shift; a plain int would have the top byte shifted
// into its sign bit.
uint32_t GetU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Packs each entry into 10 bytes: id at 0, length at 2, offset at 6. The struct is not written
// directly because the padding after its 16-bit id would change that layout.
std::array<uint8_t, kTableSlots * kEntrySize> TableBytes(const std::array<ChunkEntry, kTableSlots>& table) {
    std::array<uint8_t, kTableSlots * kEntrySize> bytes{};
    for (int i = 0; i < kTableSlots; ++i) {
        uint8_t* at = bytes.data() + size_t(i) * kEntrySize;
        PutU16(at, table[size_t(i)].id);
        PutU32(at + 2, uint32_t(table[size_t(i)].length));
        PutU32(at + 6, uint32_t(table[size_t(i)].offset));
    }
    return bytes;
}

} // namespace

bool Scramble(uint8_t* data, size_t length, uint32_t dateWord, uint32_t timeWord) {
    if (!data || length == 0) return false;
    // With a date word of 64 and a time word of 24, base is 2 and multiplier 3, so word 0 is XORed
    // with 9 and word 1 with 12. In a 10-byte buffer bytes 8 and 9 stay as they are. The
    // arithmetic is unsigned and wraps, which gives the same key in both directions.
    const uint32_t base = dateWord >> kScrambleShifts.base;
    const uint32_t multiplier = timeWord >> kScrambleShifts.multiplier;
    for (size_t i = 0; i < length / 4; ++i) {
        uint8_t* at = data + i * 4;
        PutU32(at, GetU32(at) ^ ((base + uint32_t(i) + 1u) * multiplier));
    }
    return true;
}

// 5 March 2024 gives 0x050307E8: the year in the low 16 bits, then month, then day.
uint32_t PackDateWord(int year, int month, int day) {
    return (uint32_t(year) & 0xFFFFu) | (uint32_t(month) & 0xFFu) << 16 | (uint32_t(day) & 0xFFu) << 24;
}

// The lowest byte stays zero; 13:45:30 gives 0x1E2D0D00.
uint32_t PackTimeWord(int hour, int minute, int second) {
    return (uint32_t(hour) & 0xFFu) << 8 | (uint32_t(minute) & 0xFFu) << 16 | (uint32_t(second) & 0xFFu) << 24;
}

ReplayFile::~ReplayFile() { Close(); }

// fclose can still fail, so its result counts as a write result while recording. With no file open
// this returns true, whatever happened to an earlier recording.
bool ReplayFile::Close() {
    if (!m_file) return true;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (m_writing && !closed) m_writeFailed = true;
    return closed && !m_writeFailed;
}

// The first failure sticks: every later write is refused until Create or Open resets the flag, so
// nothing more is added behind a gap.
bool ReplayFile::WriteAt(int64_t at, const uint8_t* data, size_t size) {
    if (!m_file || m_writeFailed) return false;
    const bool ok = std::fseek(m_file, long(at), SEEK_SET) == 0 && std::fwrite(data, 1, size, m_file) == size;
    if (!ok) m_writeFailed = true;
    return ok;
}

// The room left is found by subtracting from m_size, so a large size cannot overflow a sum. m_size
// must be set first, which Open does.
bool ReplayFile::ReadAt(int64_t at, uint8_t* data, size_t size) {
    if (!m_file || at < 0 || at > m_size || uint64_t(m_size - at) < size) return false;
    return std::fseek(m_file, long(at), SEEK_SET) == 0 && std::fread(data, 1, size, m_file) == size;
}

// --- Writing ---
bool ReplayFile::Create(const std::string& path, uint32_t dateWord, uint32_t timeWord) {
    Close();
    m_table = {};
    m_header = ReplayHeader();
    m_header.dateWord = dateWord;
    m_header.timeWord = timeWord;
    m_writing = true;
    m_writeFailed = false;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) return false;
    // Every write goes out at once, so that a full disk shows at the write.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    // Bytes 0 to 361 are left for the identification and the table, which are written later at
    // fixed places.
    m_writeOffset = int64_t(kDataStart);
    return true;
}

bool ReplayFile::AppendChunk(int id, std::vector<uint8_t> bytes) {
    if (!m_writing || id < 1 || id > kLastChunk || bytes.empty() || bytes.size() > size_t(kMaxChunkLength))
        return false;
    // The vector was taken by value, so scrambling in place leaves the caller's bytes alone.
    Scramble(bytes.data(), bytes.size(), m_header.dateWord, m_header.timeWord);
    if (!WriteAt(m_writeOffset, bytes.data(), bytes.size())) return false;
    // Noted only after the write succeeded, so the table never names a chunk that failed. The
    // entry stays in memory until RewriteHeader is called with the table.
    m_table[size_t(id)] = {uint16_t(id), int32_t(bytes.size()), int32_t(m_writeOffset)};
    m_writeOffset += int64_t(bytes.size());
    return true;
}

bool ReplayFile::RewriteHeader(const ReplayHeader& header, bool withTable) {
    const ChunkEntry& entry = m_table[kHeaderChunk];
    std::vector<uint8_t> list = BuildHeaderRecords(header);
    // The list must match the appended chunk's length exactly, since a longer one would run over
    // whatever follows it.
    if (!m_writing || entry.id != kHeaderChunk || size_t(entry.length) != list.size()) return false;
    // The key comes from the words given to Create, not from the header passed in.
    Scramble(list.data(), list.size(), m_header.dateWord, m_header.timeWord);
    if (!WriteAt(entry.offset, list.data(), list.size())) return false;
    if (!withTable) return true;
    const auto table = TableBytes(m_table);
    return WriteAt(int64_t(kTableAt), table.data(), table.size());
}

bool ReplayFile::WriteIdentification(const ReplayHeader& header) {
    // This changes only the table in memory, so the mark reaches the file with the next
    // RewriteHeader that writes the table.
    m_table[size_t(kLastChunk)].id = kTableEndMark;
    uint8_t head[kTextHeaderSize + kIdentSize] = {};
    char text[kTextHeaderSize] = {};
    // The note's sign is the code-page-949 reference mark.
    const int written = std::snprintf(text, sizeof text, "<< Quorvane Replay File Version 0.%02d >>\r\n \xA1\xD8 Do not modify file! ",
                                      kFormatVersion);
    std::memcpy(head, text, size_t(written > 0 ? written : 0));
    head[95] = '\r';
    head[96] = '\n';
    PutU32(head + kIdentAt, header.magic);
    // These two words stay unscrambled because a reader needs them to unscramble the rest. They
    // must equal the words given to Create, or the chunks cannot be read back.
    PutU32(head + kIdentAt + 4, header.dateWord);
    PutU32(head + kIdentAt + 8, header.timeWord);
    return WriteAt(0, head, sizeof head);
}

// Call this after the last chunk and before the first record. The length stays 0; the end of the
// records comes from the header's dataEnd instead.
void ReplayFile::MarkPacketStart() { m_table[kPacketChunk] = {kPacketChunk, 0, int32_t(m_writeOffset)}; }

bool ReplayFile::AppendRecord(const RecordHead& head, const uint8_t* payload) {
    if (!m_writing || !payload || head.length == 0) return false;
    std::vector<uint8_t> record(kRecordHead + head.length);
    PutU32(record.data(), uint32_t(head.frame));
    PutU32(record.data() + 4, uint32_t(head.timeMs));
    PutU16(record.data() + 8, head.length);
    std::memcpy(record.data() + kRecordHead, payload, head.length);
    // Only the payload is scrambled, and its word count restarts at 0, so a reader can walk the
    // plain heads and unscramble any one record alone. A 6-byte payload makes a 16-byte record
    // whose last 2 bytes are unchanged.
    Scramble(record.data() + kRecordHead, head.length, m_header.dateWord, m_header.timeWord);
    // Keeps the end of the data within a signed 32-bit offset. This refusal does not set the
    // write-failed flag.
    if (m_writeOffset + int64_t(record.size()) > INT32_MAX) return false;
    if (!WriteAt(m_writeOffset, record.data(), record.size())) return false;
    m_writeOffset += int64_t(record.size());
    return true;
}

// --- Reading ---
std::string ReplayFile::Open(const std::string& path) {
    Close();
    m_table = {};
    m_header = ReplayHeader();
    m_writing = false;
    m_writeFailed = false;
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) return "the file cannot be opened";
    // Every refusal after the file is open goes through here, so no half-read table or header
    // remains.
    const auto fail = [this](std::string reason) {
        Close();
        m_table = {};
        m_header = ReplayHeader();
        return reason;
    };
    if (std::fseek(m_file, 0, SEEK_END) != 0) return fail("the file cannot be read");
    // Measured before the first ReadAt, which checks its range against it.
    m_size = std::ftell(m_file);
    if (m_size < int64_t(kDataStart)) return fail("the file is shorter than its header and chunk table");
    uint8_t ident[kIdentSize];
    if (!ReadAt(int64_t(kIdentAt), ident, sizeof ident)) return fail("the file cannot be read");
    m_header.magic = GetU32(ident);
    m_header.dateWord = GetU32(ident + 4);
    m_header.timeWord = GetU32(ident + 8);
    if (m_header.magic == kReplayOpenMagic) return fail("the recording was never closed");
    if (m_header.magic != kReplayClosedMagic) return fail("the file is not a replay (unknown magic)");
    if (std::string reason = ReadTable(); !reason.empty()) return fail(reason);
    const std::vector<uint8_t> list = ReadChunk(kHeaderChunk);
    if (list.empty()) return fail("the file has no header list");
    if (std::string reason = ParseHeaderRecords(list.data(), list.size(), m_header); !reason.empty())
        return fail(reason);
    if (m_header.magicCopy == kReplayOpenMagic) return fail("the recording was never closed");
    const ChunkEntry& packets = m_table[kPacketChunk];
    if (packets.id != kPacketChunk) return fail("the file has no packet records entry");
    // dataEnd is known only once the header list is parsed. The record readers use it as their
    // limit, so it must lie between the first record and the end of the file.
    if (m_header.recordTotal < 0 || m_header.dataEnd < packets.offset || m_header.dataEnd > m_size)
        return fail("the packet records end outside the file");
    return {};
}

// Exactly the table's 25 entries; each stands in the slot of its id. The
// last slot may hold the end mark.
std::string ReplayFile::ReadTable() {
    std::array<uint8_t, kTableSlots * kEntrySize> bytes{};
    if (!ReadAt(int64_t(kTableAt), bytes.data(), bytes.size())) return "the chunk table cannot be read";
    for (int i = 0; i < kTableSlots; ++i) {
        const uint8_t* at = bytes.data() + size_t(i) * kEntrySize;
        ChunkEntry entry{GetU16(at), int32_t(GetU32(at + 2)), int32_t(GetU32(at + 6))};
        // Id 0 is an unused slot. The end mark is accepted in slot 24 only; elsewhere 111 fails
        // the next check.
        if (entry.id == 0 || (i == kLastChunk && entry.id == kTableEndMark)) continue;
        if (entry.id > kLastChunk) return "chunk table entry " + std::to_string(i) + " names chunk " + std::to_string(entry.id);
        const bool packetStart = entry.id == kPacketChunk;
        // Values of 2^31 and above have turned negative by now and are refused here. Only the
        // packet entry may have length 0, and it must start at 362 or later. The sum is taken in
        // 64 bits so it cannot overflow.
        if (entry.offset < 0 || entry.length < 0 || (!packetStart && entry.length == 0) ||
            entry.length > kMaxChunkLength || int64_t(entry.offset) + entry.length > m_size ||
            (packetStart && entry.offset < int64_t(kDataStart)))
            return "chunk " + std::to_string(entry.id) + " lies outside the file";
        // Stored by the id read, not by the position i; if two entries name the same chunk, the
        // later one wins.
        m_table[entry.id] = entry;
    }
    return {};
}

std::vector<uint8_t> ReplayFile::ReadChunk(int id) {
    if (id < 1 || id > kLastChunk || m_writing) return {};
    const ChunkEntry& entry = m_table[size_t(id)];
    // A slot never filled still has id 0 and fails here. So does chunk 1 as MarkPacketStart writes
    // it, with length 0.
    if (entry.id != id || entry.offset == 0 || entry.length == 0) return {};
    std::vector<uint8_t> bytes(size_t(entry.length));
    if (!ReadAt(entry.offset, bytes.data(), bytes.size())) return {};
    Scramble(bytes.data(), bytes.size(), m_header.dateWord, m_header.timeWord);
    return bytes;
}

// A walk over the records starts at PacketStart and steps by 10 plus head.length; it ends when
// this returns false, as it does at dataEnd. On false the head may already be filled in.
bool ReplayFile::ReadRecordHead(int64_t at, RecordHead& head) {
    uint8_t bytes[kRecordHead];
    if (at < 0 || at + int64_t(kRecordHead) > m_header.dataEnd || !ReadAt(at, bytes, sizeof bytes)) return false;
    head.frame = int32_t(GetU32(bytes));
    head.timeMs = int32_t(GetU32(bytes + 4));
    head.length = GetU16(bytes + 8);
    return at + int64_t(kRecordHead) + head.length <= m_header.dataEnd;
}

// Expects a head that ReadRecordHead accepted at the same offset, and room for head.length bytes
// in out.
bool ReplayFile::ReadRecordPayload(int64_t at, const RecordHead& head, uint8_t* out) {
    if (!out || !ReadAt(at + int64_t(kRecordHead), out, head.length)) return false;
    Scramble(out, head.length, m_header.dateWord, m_header.timeWord);
    return true;
}

} // namespace replay_file
