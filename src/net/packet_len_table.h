#pragma once
// The length of every packet id the client knows: a fixed total length, or a
// variable length carried in the packet with a least length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

struct PACKET_LEN_INFO {
    int m_len;        // fixed total length, or -1 for a variable-length id
    int m_minLen;     // least total length (equal to m_len for fixed ids)
    int m_replayFlag; // 1 when received packets of the id go into replay files
};

class CPacketLenTable {
public:
    enum Kind { kUnknown = -1, kVariable = 0, kFixed = 1 };

    // Builds the table and fills it with every known id (Init).
    CPacketLenTable();
    // An empty table (tests).
    struct Empty {};
    explicit CPacketLenTable(Empty);

    // (1, fixed length) for a fixed id, (0, least length) for a variable
    // id, (-1, 4) for an id not in the table.
    std::pair<int, int> Find(int id) const;
    // How the framer cuts a packet of the id, in 16 bits. Below
    // kVariableEntry: a fixed id, framed at that length (its length, 2 when
    // that is less). From kVariableEntry up: a variable or unknown id, whose
    // length field must be at least 0x10000 minus the entry (at least 4).
    // Rows beyond what an entry holds (lengths from kLongLength up) give
    // kLongLength or 0x10000 - kLongLength, which frame only packets at
    // least that long: their exact lengths are in the rows (ExactEntry).
    uint32_t FrameEntry(uint16_t id) const { return m_frameIndex[id]; }
    static constexpr uint32_t kVariableEntry = 0x8000;
    static constexpr int kLongLength = 0x7FFF;
    static bool IsLongEntry(uint32_t entry) { return entry == kLongLength || entry == 0x10000 - kLongLength; }
    // The exact framing of the id as a full int: the framed length of a
    // fixed id, minus the least length field of a variable or unknown one.
    int ExactEntry(uint16_t id) const;
    // The replay flag of the id; 0 when the id is not in the table.
    int GetReplayFlag(int id) const;
    // Inserts one row; an id already present keeps its first row.
    void AddRow(int id, int length, int minimum, int replayFlag);
    // Inserts every known row.
    void Init();

    size_t RowCount() const { return m_rows.size(); }
    const std::map<int, PACKET_LEN_INFO>& Rows() const { return m_rows; }

private:
    // The rows by id, and the framing entries indexed by 16-bit id so that
    // cutting a packet costs one read from a small array (the ids in use
    // span a few kilobytes of it).
    std::map<int, PACKET_LEN_INFO> m_rows;
    std::array<uint16_t, 65536> m_frameIndex;
};

// The program's one table, built on first use.
const CPacketLenTable& GetPacketLenTable();
