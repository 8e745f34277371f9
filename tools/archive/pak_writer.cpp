/*
 * Builds an archive in memory and writes it out. Add compresses an entry, then pads and scrambles
 * it; Build lays out the header, the stored bytes and the table, and fills in the header fields
 * last. Version and level must be set before the first Add, which already uses both, while the
 * count bias is read only in Build. A compression failure in Add is remembered in m_failed and
 * makes Build return nothing.
 */
#include "archive/pak_writer.h"

#include <cstring>

#include <zlib.h>

#include "archive/pak_encoder.h"
#include "files/name_key.h"
#include "files/pak_format.h"
#include "files/pak_scrambler.h"
#include "platform/core/fs.h"

namespace archive {

using namespace pak_format;

namespace {

// Low byte first on any host: 0x200 is written as 00 02 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

bool Compress(std::span<const uint8_t> in, int level, std::vector<uint8_t>& out) {
    // len goes in as the buffer's capacity and comes back as the length used, so the second resize
    // trims the slack. Empty input still gives a short zlib stream.
    uLongf len = compressBound(uLong(in.size()));
    out.resize(len);
    if (compress2(out.data(), &len, in.data(), uLong(in.size()), level) != Z_OK) return false;
    out.resize(len);
    return true;
}

// Table version 1 scrambles by extension: head mode for ground, altitude,
// action and effect clip files, full mode for the rest.
uint8_t OldTableFlag(std::string_view name) {
    // Takes the last dot and ignores letter case: a.b\map.GAT gives .gat and head mode. A name
    // without a dot gets full mode.
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string ext(name.substr(dot));
        for (char& c : ext) c = CNameKey::ToLowerAscii(c);
        if (ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str") return kFlagScrambleHead;
    }
    return kFlagScrambleFull;
}

} // namespace

// For an old table, Add passes only the compression bit, so the scrambling comes from the name
// alone: flags 7 for x.gat are stored as 1 and take effect as 5.
uint8_t PakWriter::EffectiveFlags(std::string_view name, uint8_t flags) const {
    if (IsOldTable()) return uint8_t(flags | OldTableFlag(name));
    return flags;
}

void PakWriter::Add(std::string_view name, std::span<const uint8_t> data, uint8_t flags) {
    Entry e;
    e.name = std::string(name);
    e.realSize = uint32_t(data.size());
    // Version 1 keeps only the compression bit; the reader adds the rest.
    e.flags = IsOldTable() ? uint8_t(flags & kFlagCompressed) : flags;
    const uint8_t effective = EffectiveFlags(name, e.flags);
    if (effective & kFlagCompressed) {
        if (!Compress(data, m_level, e.stored)) m_failed = true;
    } else {
        e.stored.assign(data.begin(), data.end());
    }
    // Taken before the padding: 13 compressed bytes keep a size of 13 though 16 are stored.
    // DigitCount is given this unpadded size.
    e.compressedSize = uint32_t(e.stored.size());
    if (effective & (kFlagScrambleFull | kFlagScrambleHead)) {
        e.stored.resize(CPakScrambler::RoundUp8(e.stored.size()), 0);
        // Full mode wins when both scramble bits are set.
        if (effective & kFlagScrambleFull)
            EncodeFull(e.stored.data(), e.stored.size(), CPakScrambler::DigitCount(e.compressedSize));
        else
            EncodeHead(e.stored.data(), e.stored.size());
    }
    m_entries.push_back(std::move(e));
}

void PakWriter::AddRaw(std::string_view name, std::vector<uint8_t> stored, uint32_t compressedSize,
                       uint32_t realSize, uint8_t flags) {
    m_entries.push_back(Entry{std::string(name), std::move(stored), compressedSize, realSize, flags});
}

// Version 0x100 stores the name with its zero byte, nibbles swapped. Later ones pad it with at
// least one zero to a multiple of 8, encode it and then swap, so a reader must swap first. An
// 11-byte name gives 16 bytes, and a field of 2 + 16 + 4 = 22.
void PakWriter::AppendOldRecord(std::vector<uint8_t>& out, const Entry& e, uint32_t offset) const {
    std::vector<uint8_t> field;
    if (m_version == kTableV1) {
        field.assign(e.name.begin(), e.name.end());
        field.push_back(0);
        SwapNibbles(field.data(), field.size());
    } else {
        std::vector<uint8_t> name(e.name.begin(), e.name.end());
        name.resize(CPakScrambler::RoundUp8(name.size() + 1), 0);
        EncodeName(name.data(), name.size());
        SwapNibbles(name.data(), name.size());
        field = {0x4C, 0x4D}; // two bytes the reader skips
        field.insert(field.end(), name.begin(), name.end());
        for (uint8_t b : {0x00, 0x51, 0x56, 0x00}) field.push_back(b); // never read
    }
    PutU32(out, uint32_t(field.size()));
    out.insert(out.end(), field.begin(), field.end());
    // The compressed size is not stored by itself: it comes back by subtracting the real size and
    // the constant.
    PutU32(out, e.compressedSize + e.realSize + kSizeOffsetA);
    PutU32(out, uint32_t(e.stored.size()) + kSizeOffsetB);
    PutU32(out, e.realSize);
    out.push_back(e.flags);
    PutU32(out, offset);
}

std::vector<uint8_t> PakWriter::Build() const {
    const uint32_t major = m_version & 0xFF00;
    if (m_failed || (major != kTableV1 && major != kTableV2)) return {};
    // An archive without entries passes here even with a higher version 1 number.
    if (major == kTableV1 && m_version > kLastV1Version && !m_entries.empty()) return {};
    // Names end at a zero byte in the table, so one inside a name would cut it short and shift the
    // fields behind it. Entries from AddRaw are checked here too.
    for (const Entry& e : m_entries)
        if (e.name.size() > CNameKey::kMaxName || e.name.find('\0') != std::string::npos) return {};

    std::vector<uint8_t> out(kHeaderSize, 0);
    std::memcpy(out.data(), kSignature, sizeof kSignature);
    std::vector<uint32_t> offsets;
    offsets.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        // Offsets count from the end of the header, so the first entry is at 0, and they must fit
        // 32 bits; testing before the cast keeps them from wrapping.
        if (out.size() - kHeaderSize > UINT32_MAX) return {};
        offsets.push_back(uint32_t(out.size() - kHeaderSize));
        out.insert(out.end(), e.stored.begin(), e.stored.end());
    }
    const uint64_t tableAt = out.size();
    if (tableAt - kHeaderSize > UINT32_MAX) return {};

    if (major == kTableV2) {
        std::vector<uint8_t> list;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& e = m_entries[i];
            list.insert(list.end(), e.name.begin(), e.name.end());
            list.push_back(0);
            PutU32(list, e.compressedSize);
            PutU32(list, uint32_t(e.stored.size()));
            PutU32(list, e.realSize);
            list.push_back(e.flags);
            PutU32(list, offsets[i]);
        }
        std::vector<uint8_t> packed;
        if (!Compress(list, m_level, packed)) return {};
        // The packed and unpacked sizes stand uncompressed before the table, since they are needed
        // to inflate it.
        PutU32(out, uint32_t(packed.size()));
        PutU32(out, uint32_t(list.size()));
        out.insert(out.end(), packed.begin(), packed.end());
    } else {
        for (size_t i = 0; i < m_entries.size(); ++i) AppendOldRecord(out, m_entries[i], offsets[i]);
    }

    SetU32(out, kTableOffsetAt, uint32_t(tableAt - kHeaderSize));
    SetU32(out, kCountBiasAt, m_countBias);
    // Three entries with the default bias give 3 + 58 + 7 = 68. A large bias may wrap the sum, and
    // 32-bit subtraction wraps it back.
    SetU32(out, kRawCountAt, uint32_t(m_entries.size()) + m_countBias + kCountExtra);
    SetU32(out, kVersionAt, m_version);
    return out;
}

bool PakWriter::WriteFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = Build();
    // A built archive holds at least its header, so no bytes can only mean failure, and the target
    // is left alone.
    if (bytes.empty()) return false;
    return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

} // namespace archive
