#include "files/pak.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <zlib.h>

#include "files/pak_format.h"
#include "files/pak_scrambler.h"

using namespace pak_format;

namespace {

// The scrambling kind of a version 1 entry, from its name's extension.
uint8_t OldTableScrambleFlag(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot);
        for (const char* head : {".gnd", ".gat", ".act", ".str"}) {
            std::string_view h(head);
            if (ext.size() == h.size() &&
                std::equal(ext.begin(), ext.end(), h.begin(), [](char a, char b) {
                    return CNameKey::ToLowerAscii(a) == b;
                }))
                return kFlagScrambleHead;
        }
    }
    return kFlagScrambleFull;
}

bool IsScrambled(uint8_t flags) { return (flags & (kFlagScrambleFull | kFlagScrambleHead)) != 0; }

} // namespace

CLPak::CLPak() : m_inflater(std::make_unique<z_stream>()) {}

CLPak::~CLPak() {
    if (m_inflaterReady) inflateEnd(m_inflater.get());
}

// As uncompress does: the whole zlib stream in one go; bytes after its end
// are ignored. Valid only when the stream ends having produced exactly
// realSize bytes.
bool CLPak::Inflate(const uint8_t* source, size_t sourceLen, uint8_t* destination, uint32_t realSize) {
    z_stream& z = *m_inflater;
    if (!m_inflaterReady) {
        z = z_stream{};
        if (inflateInit(&z) != Z_OK) return false;
        m_inflaterReady = true;
    } else if (inflateReset(&z) != Z_OK) {
        return false;
    }
    if (sourceLen > UINT32_MAX) return false;
    z.next_in = const_cast<Bytef*>(source);
    z.avail_in = uInt(sourceLen);
    z.next_out = destination;
    z.avail_out = realSize;
    const int result = inflate(&z, Z_FINISH);
    return result == Z_STREAM_END && z.total_out == realSize;
}

bool CLPak::Open(CMemFile* file) {
    Reset();
    if (!file) return false;
    m_file = file;
    const uint8_t* header = file->Read(0, kHeaderSize);
    if (!header || std::memcmp(header, kSignature, sizeof kSignature) != 0) {
        Reset();
        return false;
    }
    m_version = LoadU32(header + kVersionAt);
    const uint32_t raw = LoadU32(header + kRawCountAt);
    const uint32_t bias = LoadU32(header + kCountBiasAt);
    // The count is raw − bias − 7; a header whose count would go below zero
    // is malformed rather than an archive of four billion entries.
    const uint64_t subtract = uint64_t(bias) + kCountExtra;
    if (raw < subtract) {
        Reset();
        return false;
    }
    m_count = uint32_t(raw - subtract);
    m_tableOffset = uint64_t(LoadU32(header + kTableOffsetAt)) + kHeaderSize;

    bool ok = false;
    switch (m_version & 0xFF00) {
    case kTableV1: ok = ReadOldTable(); break;
    case kTableV2: ok = ReadTable(); break;
    default: break;
    }
    if (!ok) Reset();
    return ok;
}

uint64_t CLPak::TableLimit(uint32_t count) {
    return uint64_t(count) * (CNameKey::kMaxName + 1 + kRecordTail);
}

bool CLPak::ReadTable() {
    const uint8_t* sizes = m_file->Read(m_tableOffset, 8);
    if (!sizes) return false;
    const uint32_t packed = LoadU32(sizes);
    const uint32_t unpacked = LoadU32(sizes + 4);
    m_tableSize = uint64_t(packed) + 8;
    // The list is inflated into a zero-filled buffer 8 bytes larger than
    // declared, and it opens whenever it fits there: a list a little shorter
    // or longer than its declared size is read as it is.
    const uint64_t capacity = uint64_t(unpacked) + 8;
    // Even compressed, every record takes at least a byte of the table, and
    // none is longer than the longest name with its terminator and 17 bytes.
    // A count or a size beyond what such a table can need is refused before
    // anything is allocated for it.
    if (m_count > packed || unpacked > TableLimit(m_count)) return false;
    // Every record needs a name terminator and its 17 bytes.
    if (uint64_t(m_count) * (1 + kRecordTail) > capacity) return false;

    const uint8_t* source = m_file->Read(m_tableOffset + 8, packed);
    if (!source) return false;
    std::vector<uint8_t> list(size_t(capacity), 0);
    uLongf produced = uLongf(list.size());
    if (uncompress(list.data(), &produced, source, uLong(packed)) != Z_OK) return false;

    m_entries.resize(m_count);
    uint64_t largestScrambled = 0;
    size_t at = 0;
    for (CPakEntry& e : m_entries) {
        const uint8_t* name = list.data() + at;
        const size_t left = list.size() - at;
        const size_t len = strnlen(reinterpret_cast<const char*>(name), left);
        if (len == left || len > CNameKey::kMaxName) return false;
        if (left - len - 1 < kRecordTail) return false;
        const uint8_t* tail = name + len + 1;
        e.m_compressedSize = LoadU32(tail);
        e.m_storedSize = LoadU32(tail + 4);
        e.m_realSize = LoadU32(tail + 8);
        e.m_flags = tail[12];
        e.m_dataOffset = LoadU32(tail + 13);
        e.m_key.Set(std::string_view(reinterpret_cast<const char*>(name), len));
        if (IsScrambled(e.m_flags)) largestScrambled = std::max<uint64_t>(largestScrambled, e.m_storedSize);
        at += len + 1 + kRecordTail;
    }
    FinishTable(largestScrambled);
    return true;
}

bool CLPak::ReadOldTable() {
    const uint64_t fileSize = m_file->GetSize();
    if (m_tableOffset > fileSize) return false;
    m_tableSize = fileSize - m_tableOffset;
    // Smallest record: the length word, an empty name field and 17 bytes.
    if (uint64_t(m_count) * (4 + kRecordTail) > m_tableSize) return false;
    const uint8_t* table = m_file->Read(m_tableOffset, m_tableSize);
    if (!table && m_tableSize) return false;

    m_entries.resize(m_count);
    uint64_t largestScrambled = 0;
    uint64_t at = 0;
    uint8_t nameBuffer[kOldNameBuffer + 8];
    for (CPakEntry& e : m_entries) {
        if (m_version > kLastV1Version) return false;
        if (m_tableSize - at < 4) return false;
        const uint32_t fieldLen = LoadU32(table + at);
        at += 4;
        if (m_tableSize - at < uint64_t(fieldLen) + kRecordTail) return false;
        const uint8_t* field = table + at;

        size_t nameBytes;
        if (m_version == kTableV1) {
            nameBytes = std::min<size_t>(fieldLen, kOldNameBuffer);
            std::memset(nameBuffer, 0, sizeof nameBuffer);
            std::memcpy(nameBuffer, field, nameBytes);
            SwapNibbles(nameBuffer, nameBytes);
        } else {
            if (fieldLen < kOldNameLead + kOldNameTail) return false;
            nameBytes = fieldLen - kOldNameLead - kOldNameTail;
            if (nameBytes > kOldNameBuffer) return false;
            uint8_t swapped[kOldNameBuffer + 8] = {};
            std::memcpy(swapped, field + kOldNameLead, nameBytes);
            SwapNibbles(swapped, nameBytes);
            std::memset(nameBuffer, 0, sizeof nameBuffer);
            CPakScrambler::DecodeName(swapped, nameBytes, nameBuffer);
        }
        const size_t len = strnlen(reinterpret_cast<const char*>(nameBuffer), nameBytes);
        if (len > CNameKey::kMaxName) return false;
        const std::string_view name(reinterpret_cast<const char*>(nameBuffer), len);

        const uint8_t* tail = field + fieldLen;
        const uint32_t wordA = LoadU32(tail);
        const uint32_t wordB = LoadU32(tail + 4);
        e.m_realSize = LoadU32(tail + 8);
        e.m_compressedSize = wordA - e.m_realSize - kSizeOffsetA;
        e.m_storedSize = wordB - kSizeOffsetB;
        e.m_flags = uint8_t(tail[12] | OldTableScrambleFlag(name));
        e.m_dataOffset = LoadU32(tail + 13);
        e.m_key.Set(name);
        largestScrambled = std::max<uint64_t>(largestScrambled, e.m_storedSize);
        at += uint64_t(fieldLen) + kRecordTail;
    }
    FinishTable(largestScrambled);
    return true;
}

void CLPak::FinishTable(uint64_t largestScrambled) {
    // Two records of one name: the one whose data comes first is found.
    std::sort(m_entries.begin(), m_entries.end(), [](const CPakEntry& a, const CPakEntry& b) {
        if (a.m_key != b.m_key) return a.m_key < b.m_key;
        return a.m_dataOffset < b.m_dataOffset;
    });
    // Only scrambled entries pass through the scratch buffer. It holds a
    // whole last block; an entry larger than the archive itself can never be
    // read, so it does not size the buffer. It is at least one block, so an
    // archive whose scrambled entries are all empty has one to decode into.
    largestScrambled = std::min(largestScrambled, m_file->GetSize());
    m_scratch.assign(CPakScrambler::RoundUp8(std::max<size_t>(size_t(largestScrambled), 1)), 0);
}

const CPakEntry* CLPak::Find(const CNameKey& key) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const CPakEntry& e, const CNameKey& k) { return e.m_key < k; });
    if (it == m_entries.end() || it->m_key != key) return nullptr;
    return &*it;
}

bool CLPak::FindEntry(const CNameKey& key, CPakEntry* entry) const {
    const CPakEntry* found = Find(key);
    if (found && entry) *entry = *found;
    return found != nullptr;
}

bool CLPak::CheckEntry(const CPakEntry& entry) const {
    if (!m_file || entry.m_realSize > m_sizeLimit) return false;
    if (!CMemFile::RangeInside(uint64_t(entry.m_dataOffset) + kHeaderSize, entry.m_storedSize,
                               m_file->GetSize()))
        return false;
    uint64_t preparedLen;
    if (IsScrambled(entry.m_flags)) {
        // Blocks are 8 bytes: a scrambled entry always fills whole blocks.
        if (entry.m_storedSize % 8 != 0 || entry.m_storedSize > m_scratch.size()) return false;
        preparedLen = entry.m_storedSize;
    } else {
        // Never use more bytes than the entry holds in the archive.
        if (entry.m_compressedSize > entry.m_storedSize) return false;
        preparedLen = entry.m_compressedSize;
    }
    const uint64_t most = (entry.m_flags & kFlagCompressed) ? preparedLen * kMaxInflateRatio : preparedLen;
    return entry.m_realSize <= most;
}

bool CLPak::ReadEntry(const CPakEntry& entry, uint8_t* destination) {
    if (!destination) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!CheckEntry(entry)) return false;
    const uint8_t* stored = m_file->Read(uint64_t(entry.m_dataOffset) + kHeaderSize, entry.m_storedSize);
    if (!stored) return false;

    const uint8_t* prepared = stored;
    size_t preparedLen = entry.m_compressedSize;
    if (IsScrambled(entry.m_flags)) {
        size_t out = 0;
        const bool decoded =
            (entry.m_flags & kFlagScrambleFull)
                ? CPakScrambler::DecodeFull(stored, entry.m_storedSize, m_scratch.data(), &out,
                                            CPakScrambler::DigitCount(entry.m_compressedSize))
                : CPakScrambler::DecodeHead(stored, entry.m_storedSize, m_scratch.data(), &out);
        if (!decoded || out != entry.m_storedSize) return false;
        prepared = m_scratch.data();
        preparedLen = entry.m_storedSize;
    }

    if (entry.m_flags & kFlagCompressed) return Inflate(prepared, preparedLen, destination, entry.m_realSize);
    if (entry.m_realSize) std::memcpy(destination, prepared, entry.m_realSize);
    return true;
}

void CLPak::Reset() {
    m_version = 0;
    m_count = 0;
    m_tableOffset = 0;
    m_tableSize = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    m_file = nullptr;
}
