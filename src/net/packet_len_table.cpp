#include "net/packet_len_table.h"

namespace {
struct RowSource {
    uint16_t id;
    int16_t len;
    int16_t minLen;
    uint8_t replay;
};

constexpr RowSource kRows[] = {
#include "net/packet_len_rows.inc"
};

// The length field is 16 bits wide: lengths beyond it are cut to fit.
int WireLength(int length) { return length & 0xFFFF; }

// The exact framing of a row (see ExactEntry).
int EntryOf(const PACKET_LEN_INFO& row) {
    if (row.m_len == -1) {
        const int least = WireLength(row.m_minLen);
        return -(least > 4 ? least : 4);
    }
    const int length = WireLength(row.m_len);
    return length <= 2 ? 2 : length;
}

// An id not in the table: a length field of at least 4.
constexpr int kUnknownEntry = -4;

// The 16-bit index entry of an exact entry.
uint16_t IndexEntry(int exact) {
    constexpr int kLong = CPacketLenTable::kLongLength;
    const int clamped = exact > kLong ? kLong : exact < -kLong ? -kLong : exact;
    return static_cast<uint16_t>(clamped & 0xFFFF);
}
} // namespace

CPacketLenTable::CPacketLenTable() : CPacketLenTable(Empty{}) { Init(); }

CPacketLenTable::CPacketLenTable(Empty) { m_frameIndex.fill(IndexEntry(kUnknownEntry)); }

std::pair<int, int> CPacketLenTable::Find(int id) const {
    auto it = m_rows.find(id);
    if (it == m_rows.end()) return {kUnknown, 4};
    if (it->second.m_len == -1) return {kVariable, it->second.m_minLen};
    return {kFixed, it->second.m_len};
}

int CPacketLenTable::ExactEntry(uint16_t id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? kUnknownEntry : EntryOf(it->second);
}

int CPacketLenTable::GetReplayFlag(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? 0 : it->second.m_replayFlag;
}

void CPacketLenTable::AddRow(int id, int length, int minimum, int replayFlag) {
    auto [it, inserted] = m_rows.emplace(id, PACKET_LEN_INFO{length, minimum, replayFlag});
    if (!inserted || id < 0 || id > 0xFFFF) return;
    m_frameIndex[static_cast<size_t>(id)] = IndexEntry(EntryOf(it->second));
}

void CPacketLenTable::Init() {
    for (const RowSource& r : kRows) AddRow(r.id, r.len, r.minLen, r.replay);
}

const CPacketLenTable& GetPacketLenTable() {
    static const CPacketLenTable table;
    return table;
}
