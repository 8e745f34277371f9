#pragma once
// The record of one concrete item as the inventory, equipment, shop,
// storage, trade and other item windows hold it, with its operations that
// work with the item tables: the shown name (refine level, card words, maker
// marks, slot count), its colour, the card and id tests, table lookups, copy
// and fill operations, and the record's replay snapshot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The short item summary that the NPC shop lists carry.
struct ITEM_SUMMARY {
    int32_t m_itemIndex = 0;
    int32_t m_price = 0;
    int32_t m_price2 = 0;
    int32_t m_type = 0;
    uint8_t m_isIdentified = 0;
    const char* m_itemName = nullptr;  // the item id as text
};

struct ITEM_INFO {
    int32_t m_type = 0;
    int32_t m_wearableLocation = 0;
    int32_t m_itemIndex = 0;
    int32_t m_location = 0;
    int32_t m_num = 0;
    int32_t m_price = 0;
    int32_t m_price2 = 0;
    int32_t m_slot[4] = {};
    std::string m_itemName;  // the item id in decimal
    std::string m_slotText;  // set by some windows (as a rule the shown name); sorted by
    uint8_t m_isIdentified = 0;
    uint8_t m_hideFlag = 0;
    int32_t m_refiningLevel = 0;
    uint16_t m_wearState = 0;
    int32_t m_packetValue = 0;
    int16_t m_extraShort = 0;
    int32_t m_equipValue = 0;
    uint8_t m_flagA = 0;
    uint8_t m_flagB = 0;
    int32_t m_extraValue = 0;
    uint8_t m_stackFlag = 0;
    int32_t m_extraValue2 = 0;
    int32_t m_extraValue3 = 0;
    uint8_t m_extraFlag = 0;
    uint8_t m_extraBlock[48] = {};

    // Zeroes the numeric head, the flags after the texts, the refine level,
    // wear state and the state values; the texts and the trailing carried
    // values stay.
    int Clear();

    int32_t GetItemId() const;
    void SetItemId(int32_t id);
    bool SetSlotText(const std::string& text);
    bool IsSortTextLess(const ITEM_INFO& other) const;

    bool IsMakerMarked() const;
    bool HasCardSlotType() const;
    bool HasCards() const;
    bool IsSpecialIdRange() const;
    bool IsIdIn501To599() const;
    bool IsIdIn994To997() const;
    bool IsIdIn994To997Or1000() const;

    std::string GetIdentifiedName() const;
    std::string GetUnidentifiedName() const;
    const char* GetResourceName() const;
    const std::vector<const char*>& GetDescriptionLines() const;
    int32_t GetSlotCount() const;

    std::string FormatRefine() const;
    std::string FormatSpecialMark() const;
    std::string GetMakerRankText() const;
    std::string GetMakerAttrText() const;
    std::string GetMakerName() const;
    std::string FormatCardPrefixes() const;
    std::string FormatCardPostfixes() const;
    std::string FormatSlotCount() const;
    std::string GetDisplayName() const;
    // The shown name in the pieces it is put together from, in order; a
    // made item's maker's name is a piece of its own, whose place goes to
    // `makerPiece` (-1 when none).
    std::vector<std::string> GetDisplayNamePieces(int* makerPiece = nullptr) const;
    uint32_t GetNameColor() const;

    void CopyFrom(const ITEM_INFO& other);
    void SetFromSummary(const ITEM_SUMMARY& summary);

    std::vector<uint8_t> SaveSnapshot() const;
    // Answers the bytes that belong to the item, or -1 when the data does not
    // start an item. Never writes past a field nor reads past `size`.
    int32_t LoadSnapshot(const uint8_t* data, size_t size);
};

// Snapshot tags.
enum : uint16_t {
    kItemSnapBegin = 281,
    kItemSnapEnd = 282,
    kItemSnapType = 283,
    kItemSnapWearableLocation = 284,
    kItemSnapIndex = 285,
    kItemSnapLocation = 286,
    kItemSnapNum = 287,
    kItemSnapPrice = 288,
    kItemSnapPrice2 = 289,
    kItemSnapSlots = 290,
    kItemSnapId = 291,
    kItemSnapSlotText = 292,
    kItemSnapIdentified = 293,
    kItemSnapHideFlag = 294,
    kItemSnapRefine = 295,
    kItemSnapWearState = 296,
    kItemSnapPacketValue = 297,
    kItemSnapEquipValue = 298,
};
