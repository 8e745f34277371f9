#pragma once
// The length of every packet id the client knows: a fixed total length, or a
// variable length carried in the packet with a least length.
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
    // The replay flag of the id; 0 when the id is not in the table.
    int GetReplayFlag(int id) const;
    // Inserts one row; an id already present keeps its first row.
    void AddRow(int id, int length, int minimum, int replayFlag);
    // Inserts every known row.
    void Init();

    size_t RowCount() const { return m_rows.size(); }
    const std::map<int, PACKET_LEN_INFO>& Rows() const { return m_rows; }

private:
    std::map<int, PACKET_LEN_INFO> m_rows;
};

// The program's one table, built on first use.
const CPacketLenTable& GetPacketLenTable();
