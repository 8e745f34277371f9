/*
 * Maps packet ids to their lengths and replay flags, from rows compiled in through an include. The
 * constructor copies them into a map that Find and GetReplayFlag search.
 */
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

CPacketLenTable::CPacketLenTable() { Init(); }

CPacketLenTable::CPacketLenTable(Empty) {}

std::pair<int, int> CPacketLenTable::Find(int id) const {
    auto it = m_rows.find(id);
    if (it == m_rows.end()) return {kUnknown, 4};
    // A row length of -1 marks a variable id, which is why the row's length field is signed.
    if (it->second.m_len == -1) return {kVariable, it->second.m_minLen};
    return {kFixed, it->second.m_len};
}

int CPacketLenTable::GetReplayFlag(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? 0 : it->second.m_replayFlag;
}

void CPacketLenTable::AddRow(int id, int length, int minimum, int replayFlag) {
    // emplace leaves an existing id alone, so running Init again changes nothing.
    m_rows.emplace(id, PACKET_LEN_INFO{length, minimum, replayFlag});
}

void CPacketLenTable::Init() {
    for (const RowSource& r : kRows) AddRow(r.id, r.len, r.minLen, r.replay);
}

const CPacketLenTable& GetPacketLenTable() {
    static const CPacketLenTable table;
    return table;
}
