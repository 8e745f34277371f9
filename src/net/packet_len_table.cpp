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
} // namespace

CPacketLenTable::CPacketLenTable() : CPacketLenTable(Empty{}) { Init(); }

CPacketLenTable::CPacketLenTable(Empty) { m_flat.fill(Pack(kUnknown, 4)); }

std::pair<int, int> CPacketLenTable::Find(int id) const {
    if (id >= 0 && id <= 0xFFFF) {
        const uint32_t packed = m_flat[static_cast<size_t>(id)];
        return {static_cast<int>(packed >> 16) - 1, static_cast<int>(packed & 0xFFFF)};
    }
    auto it = m_rows.find(id);
    if (it == m_rows.end()) return {kUnknown, 4};
    if (it->second.m_len == -1) return {kVariable, it->second.m_minLen};
    return {kFixed, it->second.m_len};
}

int CPacketLenTable::GetReplayFlag(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? 0 : it->second.m_replayFlag;
}

void CPacketLenTable::AddRow(int id, int length, int minimum, int replayFlag) {
    auto [it, inserted] = m_rows.emplace(id, PACKET_LEN_INFO{length, minimum, replayFlag});
    if (!inserted || id < 0 || id > 0xFFFF) return;
    // Lengths beyond 16 bits cannot occur on the wire; they are cut to fit.
    m_flat[static_cast<size_t>(id)] =
        length == -1 ? Pack(kVariable, minimum) : Pack(kFixed, length);
}

void CPacketLenTable::Init() {
    for (const RowSource& r : kRows) AddRow(r.id, r.len, r.minLen, r.replay);
}

const CPacketLenTable& GetPacketLenTable() {
    static const CPacketLenTable table;
    return table;
}
