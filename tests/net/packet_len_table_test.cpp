/*
 * Checks the table that gives packet ids their lengths: totals over its rows, then single lookups,
 * then the rule for repeated ids. The first two tests read the shared table, while the last fills
 * an empty one of its own.
 */
#include <gtest/gtest.h>

#include "net/packet_framer.h"
#include "net/packet_len_table.h"

namespace {

TEST(PacketLenTable, HoldsEveryKnownIdWithItsKindAndReplayFlag) {
    const CPacketLenTable& t = GetPacketLenTable();
    int fixed = 0, variable = 0, replay = 0;
    for (const auto& [id, row] : t.Rows()) {
        (row.m_len == -1 ? variable : fixed) += 1;
        replay += row.m_replayFlag;
        // A length of -1 marks a variable row, where only the minimum says how many bytes to
        // expect; in a fixed row the two must agree.
        if (row.m_len != -1) {
            EXPECT_EQ(row.m_minLen, row.m_len) << std::hex << id;
        }
        EXPECT_GE(row.m_minLen, 2) << std::hex << id;
        EXPECT_LE(id, 0xFFFF);
    }
    // The protocol's 1,224 ids, and 0x02BF and 0x02C0, which the send sizes
    // give 12 and 4 bytes: a server that sends one is framed, not cut off.
    EXPECT_EQ(t.RowCount(), 1226u);
    EXPECT_EQ(fixed, 1007);
    EXPECT_EQ(variable, 219);
    EXPECT_EQ(replay, 568);
}

TEST(PacketLenTable, LookupsByKind) {
    const CPacketLenTable& t = GetPacketLenTable();
    // The first half of the pair is 1 for a fixed length, 0 for a variable one with its minimum,
    // and -1 for an unknown id, which comes with 4.
    EXPECT_EQ(t.Find(0x00F3), std::make_pair(0, 4));
    EXPECT_EQ(t.Find(0x0187), std::make_pair(1, 6));
    EXPECT_EQ(t.Find(0x1234), std::make_pair(-1, 4));
    EXPECT_EQ(t.Find(0x0069), std::make_pair(0, 47));
    EXPECT_EQ(t.Find(0x0A26), std::make_pair(1, 7));
    EXPECT_EQ(t.Find(0x02BF), std::make_pair(1, 12));
    EXPECT_EQ(t.Find(0x02C0), std::make_pair(1, 4));
    EXPECT_EQ(t.Find(-5), std::make_pair(-1, 4));
    // An id past 16 bits is unknown too, not cut down to id 0.
    EXPECT_EQ(t.Find(0x10000), std::make_pair(-1, 4));

    EXPECT_EQ(t.GetReplayFlag(0x0073), 1);
    EXPECT_EQ(t.GetReplayFlag(0x0064), 0);
    EXPECT_EQ(t.GetReplayFlag(0x08AE), 0); // not in the table
    EXPECT_EQ(t.GetReplayFlag(0x1234), 0);

    EXPECT_EQ(PacketSizeFor(t, 0x0064), 55);
    EXPECT_EQ(PacketSizeFor(t, 0x0069), 47);
    EXPECT_EQ(PacketSizeFor(t, 0x1234), 4);
    EXPECT_EQ(PacketSizeFor(t, 0x02BF), 12);
    EXPECT_EQ(PacketSizeFor(t, 0x02C0), 4);
    EXPECT_EQ(PacketSizeFor(t, 0x006F), 2);
}

TEST(PacketLenTable, TheFirstRowOfAnIdStays) {
    CPacketLenTable t{CPacketLenTable::Empty{}};
    t.AddRow(0x0100, 10, 10, 1);
    // Had this row won, the id would be variable with minimum 6 and replay flag 0.
    t.AddRow(0x0100, -1, 6, 0);
    t.AddRow(0x0101, 1, 1, 0);
    EXPECT_EQ(t.RowCount(), 2u);
    EXPECT_EQ(t.Find(0x0100), std::make_pair(1, 10));
    EXPECT_EQ(t.GetReplayFlag(0x0100), 1);
    EXPECT_EQ(PacketSizeFor(t, 0x0101), 2); // never below 2
}

} // namespace
