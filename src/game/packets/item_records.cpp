#include "game/packets/item_records.h"

#include "data/items/item_info.h"
#include "game/packet_reader.h"

namespace game {
namespace {

// A field inside a record: its offset (-1 when the format lacks it), its
// width in bytes, and whether it is read with its sign.
struct Field {
    int8_t offset = -1;
    uint8_t width = 0;
    bool isSigned = false;
};

constexpr Field U8At(int offset) { return {int8_t(offset), 1, false}; }
constexpr Field U16At(int offset) { return {int8_t(offset), 2, false}; }
constexpr Field I16At(int offset) { return {int8_t(offset), 2, true}; }
constexpr Field U32At(int offset) { return {int8_t(offset), 4, false}; }
constexpr Field kNone{};

// The index (i16 at 0), the item id (u16 at 2) and the type (u8 at 4) sit
// at the same place in every format. A flags byte carries the bits named by
// the masks; a zero mask reads that value from its own field instead.
struct Layout {
    ItemRecordFormat format;
    int size;
    bool equipment;
    Field identified, count, location, wearState, damaged, refine, slots, expire, bind, look, flags;
    uint8_t identifiedBit, damagedBit, tabBit;
};

// clang-format off
constexpr Layout kLayouts[] = {
    //                      size equip identified count     location   wearState  damaged   refine    slots      expire     bind       look       flags     bits: id dmg tab
    {ItemRecordFormat::N10, 10, false, U8At(5),  I16At(6), kNone,     U16At(8),  kNone,    kNone,    kNone,     kNone,     kNone,     kNone,     kNone,    0, 0, 0},
    {ItemRecordFormat::N18, 18, false, U8At(5),  I16At(6), kNone,     U16At(8),  kNone,    kNone,    U16At(10), kNone,     kNone,     kNone,     kNone,    0, 0, 0},
    {ItemRecordFormat::N22, 22, false, U8At(5),  I16At(6), kNone,     U16At(8),  kNone,    kNone,    U16At(10), U32At(18), kNone,     kNone,     kNone,    0, 0, 0},
    {ItemRecordFormat::F22, 22, false, kNone,    I16At(5), kNone,     U16At(7),  kNone,    kNone,    U16At(9),  U32At(17), kNone,     kNone,     U8At(21), 1, 0, 2},
    {ItemRecordFormat::F24, 24, false, kNone,    I16At(5), kNone,     U32At(7),  kNone,    kNone,    U16At(11), U32At(19), kNone,     kNone,     U8At(23), 1, 0, 2},
    {ItemRecordFormat::E20, 20, true,  U8At(5),  kNone,    U16At(6),  U16At(8),  U8At(10), U8At(11), U16At(12), kNone,     kNone,     kNone,     kNone,    0, 0, 0},
    {ItemRecordFormat::E24, 24, true,  U8At(5),  kNone,    U16At(6),  U16At(8),  U8At(10), U8At(11), U16At(12), U32At(20), kNone,     kNone,     kNone,    0, 0, 0},
    {ItemRecordFormat::E28, 28, true,  U8At(5),  kNone,    U16At(6),  U16At(8),  U8At(10), U8At(11), U16At(12), U32At(20), I16At(24), U16At(26), kNone,    0, 0, 0},
    {ItemRecordFormat::E27, 27, true,  kNone,    kNone,    U16At(5),  U16At(7),  kNone,    U8At(9),  U16At(10), U32At(18), I16At(22), U16At(24), U8At(26), 1, 2, 4},
    {ItemRecordFormat::E31, 31, true,  kNone,    kNone,    U32At(5),  U32At(9),  kNone,    U8At(13), U16At(14), U32At(22), I16At(26), U16At(28), U8At(30), 1, 2, 4},
};
// clang-format on

const Layout& LayoutOf(ItemRecordFormat format) {
    for (const Layout& layout : kLayouts)
        if (layout.format == format) return layout;
    return kLayouts[0];
}

int32_t Read(const PacketReader& r, Field field) {
    if (field.offset < 0) return 0;
    switch (field.width) {
    case 1: return r.U8(field.offset);
    case 2: return field.isSigned ? int32_t(r.I16(field.offset)) : int32_t(r.U16(field.offset));
    default: return r.I32(field.offset);
    }
}

// A value from its own field, or a bit of the flags byte.
uint8_t FlagOrField(const PacketReader& r, const Layout& layout, Field field, uint8_t bit) {
    if (bit != 0) return (Read(r, layout.flags) & bit) ? 1 : 0;
    return uint8_t(Read(r, field));
}

} // namespace

int ItemRecordSize(ItemRecordFormat format) { return LayoutOf(format).size; }
bool IsEquipmentFormat(ItemRecordFormat format) { return LayoutOf(format).equipment; }

bool ReadItemRecord(ItemRecordFormat format, const uint8_t* record, int available, ITEM_INFO& item) {
    item.Clear();
    item.m_itemName.clear();
    item.m_slotText.clear();
    const Layout& layout = LayoutOf(format);
    if (!record || available < layout.size) return false;
    const PacketReader r(record, layout.size);
    item.m_itemIndex = r.I16(0);
    item.SetItemId(r.U16(2));
    item.m_type = r.U8(4);
    item.m_isIdentified = FlagOrField(r, layout, layout.identified, layout.identifiedBit);
    item.m_num = layout.equipment ? 1 : Read(r, layout.count);
    item.m_wearableLocation = Read(r, layout.location);
    item.m_location = Read(r, layout.wearState);
    item.m_hideFlag = FlagOrField(r, layout, layout.damaged, layout.damagedBit);
    item.m_refiningLevel = Read(r, layout.refine);
    if (layout.slots.offset >= 0)
        for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(layout.slots.offset + 2 * i);
    item.m_packetValue = Read(r, layout.expire);
    item.m_wearState = uint16_t(Read(r, layout.bind));
    item.m_equipValue = Read(r, layout.look);
    item.m_flagA = layout.tabBit != 0 && (Read(r, layout.flags) & layout.tabBit) ? 1 : 0;
    return true;
}

int ItemRecordCount(const uint8_t* packet, int length, int header, ItemRecordFormat format) {
    if (!packet || length < 4) return 0;
    const PacketReader r(packet, length);
    int declared = r.I16(2);
    if (declared > length) declared = length;  // nothing past what was received
    if (declared < header) return 0;
    return (declared - header) / ItemRecordSize(format);
}

void ForEachItemRecord(const uint8_t* packet, int length, int header, ItemRecordFormat format,
                       const std::function<void(const ITEM_INFO&)>& each) {
    const int count = ItemRecordCount(packet, length, header, format);
    const int size = ItemRecordSize(format);
    ITEM_INFO item;
    for (int i = 0; i < count; ++i) {
        const int offset = header + i * size;
        if (ReadItemRecord(format, packet + offset, length - offset, item)) each(item);
    }
}

} // namespace game
