// The ten wire item records: every field lands at its place in ITEM_INFO,
// flag bytes split into their bits, and a short record is refused.
#include <gtest/gtest.h>

#include "data/items/item_info.h"
#include "game/packets/item_records.h"
#include "packets/item_packets.h"

namespace {

using game::ItemRecordFormat;
using packets::ItemFormat;

packets::WireItem Sample() {
    packets::WireItem item;
    item.index = -3;  // read with its sign
    item.id = 7101;
    item.type = 5;
    item.identified = true;
    item.count = 12;
    item.location = 0x0002;
    item.wornAt = 0x0002;
    item.damaged = true;
    item.refine = 7;
    item.slots = {7401, 0, 0, 9};
    item.expire = 1800000000u;
    item.bindOnEquip = 1;
    item.look = 33;
    item.separateTab = true;
    return item;
}

struct FormatRow {
    ItemRecordFormat format;
    ItemFormat wire;
    int size;
    bool equipment, hasSlots, hasExpire, hasBind, hasTab;
};

const FormatRow kRows[] = {
    {ItemRecordFormat::N10, ItemFormat::N10, 10, false, false, false, false, false},
    {ItemRecordFormat::N18, ItemFormat::N18, 18, false, true, false, false, false},
    {ItemRecordFormat::N22, ItemFormat::N22, 22, false, true, true, false, false},
    {ItemRecordFormat::F22, ItemFormat::F22, 22, false, true, true, false, true},
    {ItemRecordFormat::F24, ItemFormat::F24, 24, false, true, true, false, true},
    {ItemRecordFormat::E20, ItemFormat::E20, 20, true, true, false, false, false},
    {ItemRecordFormat::E24, ItemFormat::E24, 24, true, true, true, false, false},
    {ItemRecordFormat::E28, ItemFormat::E28, 28, true, true, true, true, false},
    {ItemRecordFormat::E27, ItemFormat::E27, 27, true, true, true, true, true},
    {ItemRecordFormat::E31, ItemFormat::E31, 31, true, true, true, true, true},
};

TEST(ItemRecords, EachFormatPutsItsFieldsInTheRecord) {
    const packets::WireItem wire = Sample();
    for (const FormatRow& row : kRows) {
        SCOPED_TRACE(row.size);
        const packets::Bytes bytes = packets::ItemRecord(row.wire, wire);
        ASSERT_EQ(int(bytes.size()), row.size);
        ASSERT_EQ(game::ItemRecordSize(row.format), row.size);
        ITEM_INFO item;
        item.m_slotText = "left over";
        ASSERT_TRUE(game::ReadItemRecord(row.format, bytes.data(), int(bytes.size()), item));
        EXPECT_EQ(item.m_itemIndex, -3);
        EXPECT_EQ(item.m_itemName, "7101");
        EXPECT_EQ(item.m_slotText, "");
        EXPECT_EQ(item.m_type, 5);
        EXPECT_EQ(item.m_isIdentified, 1);
        EXPECT_EQ(item.m_location, 0x0002);
        // Equipment counts 1 whatever; normal items carry no equip mask,
        // damage or refine level.
        EXPECT_EQ(item.m_num, row.equipment ? 1 : 12);
        EXPECT_EQ(item.m_wearableLocation, row.equipment ? 0x0002 : 0);
        EXPECT_EQ(item.m_hideFlag, row.equipment ? 1 : 0);
        EXPECT_EQ(item.m_refiningLevel, row.equipment ? 7 : 0);
        EXPECT_EQ(item.m_slot[0], row.hasSlots ? 7401 : 0);
        EXPECT_EQ(item.m_slot[3], row.hasSlots ? 9 : 0);
        EXPECT_EQ(uint32_t(item.m_packetValue), row.hasExpire ? 1800000000u : 0u);
        EXPECT_EQ(item.m_wearState, row.hasBind ? 1 : 0);
        EXPECT_EQ(item.m_equipValue, row.hasBind ? 33 : 0);
        EXPECT_EQ(item.m_flagA, row.hasTab ? 1 : 0);
        EXPECT_FALSE(game::ReadItemRecord(row.format, bytes.data(), row.size - 1, item));
        EXPECT_EQ(item.m_itemName, "");
    }
}

// 0x03 in F22 and F24 is identified and fourth tab; 0x06 in E27 and E31 is
// not identified, damaged and fourth tab.
TEST(ItemRecords, FlagBytesSplitIntoTheirBits) {
    const struct {
        ItemRecordFormat format;
        int flagsAt;
        uint8_t flags;
        uint8_t identified, damaged, tab;
    } rows[] = {
        {ItemRecordFormat::F22, 21, 0x03, 1, 0, 1}, {ItemRecordFormat::F24, 23, 0x03, 1, 0, 1},
        {ItemRecordFormat::E27, 26, 0x06, 0, 1, 1}, {ItemRecordFormat::E31, 30, 0x06, 0, 1, 1},
        {ItemRecordFormat::E31, 30, 0x01, 1, 0, 0},
    };
    for (const auto& row : rows) {
        std::vector<uint8_t> record(size_t(game::ItemRecordSize(row.format)), 0);
        record[size_t(row.flagsAt)] = row.flags;
        ITEM_INFO item;
        ASSERT_TRUE(game::ReadItemRecord(row.format, record.data(), int(record.size()), item));
        EXPECT_EQ(item.m_isIdentified, row.identified) << row.flagsAt;
        EXPECT_EQ(item.m_hideFlag, row.damaged) << row.flagsAt;
        EXPECT_EQ(item.m_flagA, row.tab) << row.flagsAt;
    }
}

// The count comes from the length word, signed, and never past the bytes
// received.
TEST(ItemRecords, CountComesFromTheLengthAlone) {
    packets::WireItem item = Sample();
    packets::Bytes two = packets::ItemList(0x00A3, ItemFormat::N10, {item, item});
    two.resize(two.size() + 3);  // 27 bytes: the rest is ignored
    two[2] = 27;
    EXPECT_EQ(game::ItemRecordCount(two.data(), 27, 4, ItemRecordFormat::N10), 2);
    // A length word past what arrived reads only what arrived.
    two[2] = 200;
    EXPECT_EQ(game::ItemRecordCount(two.data(), 24, 4, ItemRecordFormat::N10), 2);
    EXPECT_EQ(game::ItemRecordCount(two.data(), 23, 4, ItemRecordFormat::N10), 1);
    // Negative or below the header: none.
    two[2] = 0x00;
    two[3] = 0x80;
    EXPECT_EQ(game::ItemRecordCount(two.data(), 27, 4, ItemRecordFormat::N10), 0);
    two[2] = 3;
    two[3] = 0;
    EXPECT_EQ(game::ItemRecordCount(two.data(), 27, 4, ItemRecordFormat::N10), 0);
    EXPECT_EQ(game::ItemRecordCount(two.data(), 2, 4, ItemRecordFormat::N10), 0);
}

} // namespace
