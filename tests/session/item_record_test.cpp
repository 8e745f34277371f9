// The item record's own rules: what Clear and CopyFrom touch and leave, the
// id-as-text convention and the maker mark in the first card slot.
#include "data/items/item_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every field set to a distinct non-zero value.
ITEM_INFO Filled(int base) {
    ITEM_INFO r;
    // Each field gets its own offset, so a copy into the wrong field shows up. The largest value
    // is base + 27 and has to fit in a byte, so base may not exceed 228.
    r.m_type = base + 1, r.m_wearableLocation = base + 2, r.m_itemIndex = base + 3;
    r.m_location = base + 4, r.m_num = base + 5, r.m_price = base + 6, r.m_price2 = base + 7;
    for (int i = 0; i < 4; ++i) r.m_slot[i] = base + 8 + i;
    // The name is a number as text, so the record also has a valid id: base 10 gives item 22.
    r.m_itemName = std::to_string(base + 12), r.m_slotText = "text" + std::to_string(base);
    r.m_isIdentified = uint8_t(base + 13), r.m_hideFlag = uint8_t(base + 14);
    r.m_refiningLevel = base + 15, r.m_wearState = uint16_t(base + 16);
    r.m_packetValue = base + 17, r.m_extraShort = int16_t(base + 18), r.m_equipValue = base + 19;
    r.m_flagA = uint8_t(base + 20), r.m_flagB = uint8_t(base + 21), r.m_extraValue = base + 22;
    r.m_stackFlag = uint8_t(base + 23), r.m_extraValue2 = base + 24, r.m_extraValue3 = base + 25;
    r.m_extraFlag = uint8_t(base + 26);
    std::memset(r.m_extraBlock, base + 27, sizeof(r.m_extraBlock));
    return r;
}

TEST(ItemRecord, ClearZeroesTheHeadAndKeepsTheTextsAndTail) {
    ITEM_INFO r = Filled(10);
    EXPECT_EQ(r.Clear(), 0);
    // Built from the same base, this is what r held before Clear, to compare the surviving fields
    // with.
    const ITEM_INFO kept = Filled(10);
    // The filled values are all positive, so one field left uncleared is enough to make the sum
    // non-zero.
    EXPECT_EQ(r.m_type + r.m_wearableLocation + r.m_itemIndex + r.m_location + r.m_num + r.m_price + r.m_price2, 0);
    for (int slot : r.m_slot) EXPECT_EQ(slot, 0);
    EXPECT_EQ(r.m_isIdentified + r.m_hideFlag + r.m_refiningLevel + r.m_wearState + r.m_packetValue, 0);
    EXPECT_EQ(r.m_equipValue + r.m_flagA + r.m_flagB + r.m_extraValue + r.m_stackFlag, 0);
    // The id lives in this text, so a cleared record still answers GetItemId with 22; reusing a
    // record needs a new id as well.
    EXPECT_EQ(r.m_itemName, kept.m_itemName);
    EXPECT_EQ(r.m_slotText, kept.m_slotText);
    EXPECT_EQ(r.m_extraShort, kept.m_extraShort);
    EXPECT_EQ(r.m_extraValue2, kept.m_extraValue2);
    EXPECT_EQ(r.m_extraValue3, kept.m_extraValue3);
    EXPECT_EQ(r.m_extraFlag, kept.m_extraFlag);
    EXPECT_EQ(std::memcmp(r.m_extraBlock, kept.m_extraBlock, sizeof(r.m_extraBlock)), 0);
}

TEST(ItemRecord, CopyFromTakesExactlyTheListedFields) {
    const ITEM_INFO src = Filled(40);
    // Source values run from 41 to 67 and target values from 101 to 127. The ranges do not meet,
    // so a field cannot look copied, or untouched, by chance.
    ITEM_INFO dst = Filled(100);
    const ITEM_INFO before = Filled(100);
    dst.CopyFrom(src);
    // Taken over.
    EXPECT_EQ(dst.m_type, src.m_type);
    EXPECT_EQ(dst.m_wearableLocation, src.m_wearableLocation);
    EXPECT_EQ(dst.m_itemIndex, src.m_itemIndex);
    EXPECT_EQ(dst.m_location, src.m_location);
    EXPECT_EQ(dst.m_num, src.m_num);
    EXPECT_EQ(dst.m_price, src.m_price);
    EXPECT_EQ(dst.m_price2, src.m_price2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dst.m_slot[i], src.m_slot[i]);
    EXPECT_EQ(dst.m_itemName, src.m_itemName);
    EXPECT_EQ(dst.m_isIdentified, src.m_isIdentified);
    EXPECT_EQ(dst.m_hideFlag, src.m_hideFlag);
    EXPECT_EQ(dst.m_refiningLevel, src.m_refiningLevel);
    EXPECT_EQ(dst.m_equipValue, src.m_equipValue);
    EXPECT_EQ(dst.m_stackFlag, src.m_stackFlag);
    EXPECT_EQ(dst.m_flagA, src.m_flagA);
    EXPECT_EQ(dst.m_flagB, src.m_flagB);
    // Left as they were.
    EXPECT_EQ(dst.m_slotText, before.m_slotText);
    // The fields from here on must keep the target's values; a caller that needs them has to copy
    // them itself.
    EXPECT_EQ(dst.m_wearState, before.m_wearState);
    EXPECT_EQ(dst.m_packetValue, before.m_packetValue);
    EXPECT_EQ(dst.m_extraShort, before.m_extraShort);
    EXPECT_EQ(dst.m_extraValue, before.m_extraValue);
    EXPECT_EQ(dst.m_extraValue2, before.m_extraValue2);
    EXPECT_EQ(dst.m_extraValue3, before.m_extraValue3);
    EXPECT_EQ(dst.m_extraFlag, before.m_extraFlag);
    EXPECT_EQ(std::memcmp(dst.m_extraBlock, before.m_extraBlock, sizeof(dst.m_extraBlock)), 0);
}

TEST(ItemRecord, AnIdTextThatIsNotWhollyANumberNamesNoItem) {
    // The whole text must be a number: 12x is not cut to 12, and the leading space is refused
    // although strtol would skip it. A minus sign needs digits after it, so -7 passes and - alone
    // does not.
    const struct {
        const char* text;
        int32_t id;
    } cases[] = {{"", 0}, {"12x", 0}, {"x12", 0}, {" 12", 0}, {"-", 0}, {"1201", 1201}, {"0", 0}, {"-7", -7}};
    for (const auto& c : cases) {
        ITEM_INFO r;
        // Set directly, because SetItemId could only produce well-formed text.
        r.m_itemName = c.text;
        EXPECT_EQ(r.GetItemId(), c.id) << '"' << c.text << '"';
    }
    ITEM_INFO r;
    r.SetItemId(4711);
    EXPECT_EQ(r.m_itemName, "4711");
    // Text and number must agree in both directions, since the id has no numeric field of its own
    // here.
    EXPECT_EQ(r.GetItemId(), 4711);
}

TEST(ItemRecord, AMakerMarkInTheFirstSlotMeansNoCards) {
    // Both mark values have to behave alike.
    for (int mark : {254, 255}) {
        ITEM_INFO r;
        r.SetItemId(1101);
        r.m_type = 4;  // a type whose slots hold cards
        r.m_slot[0] = mark;
        // The other slots are filled on purpose: the mark in slot 0 alone decides, so these values
        // must not count as cards.
        r.m_slot[1] = 4001, r.m_slot[2] = 4002, r.m_slot[3] = 4003;
        EXPECT_TRUE(r.IsMakerMarked()) << mark;
        EXPECT_FALSE(r.HasCards()) << mark;
    }
}

} // namespace
