/*
 * Turns items into wire records and wraps them in list packets, and builds the packets for single
 * item changes and the cash shop. A list function writes its own header, then Records asks
 * ItemRecord for each item's bytes and appends them unchanged. ItemRecord picks the normal or the
 * equipment writer by format, and that writer leaves out the fields the format lacks. The lists
 * carry a length word and no item count, so a reader must know the record size of the format.
 */
#include "packets/item_list_packets.h"

namespace packets {
namespace {

// Gives the bit's own value, not 1, so that results can be joined with | into a flags byte.
uint8_t Bit(bool on, uint8_t bit) { return on ? bit : 0; }

void Slots(PacketWriter& w, const WireItem& item) {
    for (uint16_t slot : item.slots) w.U16(slot);
}

// The head every format shares: index, item id, type.
PacketWriter& Head(PacketWriter& w, const WireItem& item) { return w.I16(item.index).U16(item.id).U8(item.type); }

// The early returns end the record where a shorter format stops, so the order of the writes
// matters. N10 ends before the slots, N18 after them, and N22 adds the expiry. F22 is as long as
// N22 because its flags byte at the end replaces the identified byte near the start.
void Normal(PacketWriter& w, ItemFormat format, const WireItem& item) {
    Head(w, item);
    const bool flagged = format == ItemFormat::F22 || format == ItemFormat::F24;
    if (!flagged) w.U8(item.identified);
    w.I16(item.count);
    if (format == ItemFormat::F24) w.U32(item.wornAt);
    else w.U16(item.wornAt);
    if (format == ItemFormat::N10) return;
    Slots(w, item);
    if (format == ItemFormat::N18) return;
    w.U32(item.expire);
    if (flagged) w.U8(Bit(item.identified, 1) | Bit(item.separateTab, 2));
}

// Works like Normal, with E20 and E24 cut short by the returns. The flagged formats drop the
// separate identified and damaged bytes and gain one flags byte, which makes E27 one byte shorter
// than E28; E31 adds four bytes by widening both location fields.
void Equipment(PacketWriter& w, ItemFormat format, const WireItem& item) {
    Head(w, item);
    const bool flagged = format == ItemFormat::E27 || format == ItemFormat::E31;
    if (flagged) {
        if (format == ItemFormat::E31) w.U32(item.location).U32(item.wornAt);
        else w.U16(item.location).U16(item.wornAt);
        w.U8(item.refine);
    } else {
        w.U8(item.identified).U16(item.location).U16(item.wornAt).U8(item.damaged).U8(item.refine);
    }
    Slots(w, item);
    if (format == ItemFormat::E20) return;
    w.U32(item.expire);
    if (format == ItemFormat::E24) return;
    w.I16(item.bindOnEquip).U16(item.look);
    // Bit 2 means damaged here and the separate tab moves to 4: an undamaged, identified item with
    // a separate tab gives 5, where the normal record gives 3.
    if (flagged) w.U8(Bit(item.identified, 1) | Bit(item.damaged, 2) | Bit(item.separateTab, 4));
}

void Records(PacketWriter& w, ItemFormat format, const std::vector<WireItem>& items) {
    for (const WireItem& item : items) w.Raw(ItemRecord(format, item));
}

// The count comes from the argument in 32 bits, and item.count is not read. Without the type byte
// the packet is 21 bytes long, with it 22.
Bytes SingleAdded(uint16_t id, const WireItem& item, int32_t count, bool withType) {
    PacketWriter w(id);
    w.I16(item.index).I32(count).U16(item.id);
    if (withType) w.U8(item.type);
    w.U8(item.identified).U8(item.damaged).U8(item.refine);
    Slots(w, item);
    return w.Finish();
}

} // namespace

// The sizes are written by hand, not measured, so a field added to Normal or Equipment needs its
// change here too. A value outside the enum gives 0.
int ItemFormatSize(ItemFormat format) {
    switch (format) {
    case ItemFormat::N10: return 10;
    case ItemFormat::N18: return 18;
    case ItemFormat::N22: case ItemFormat::F22: return 22;
    case ItemFormat::F24: case ItemFormat::E24: return 24;
    case ItemFormat::E20: return 20;
    case ItemFormat::E28: return 28;
    case ItemFormat::E27: return 27;
    case ItemFormat::E31: return 31;
    }
    return 0;
}

Bytes ItemRecord(ItemFormat format, const WireItem& item) {
    // The writer starts with an id, which a record inside a list must not have, so a dummy 0 goes
    // in and is cut off below.
    PacketWriter w(0);
    switch (format) {
    case ItemFormat::N10: case ItemFormat::N18: case ItemFormat::N22: case ItemFormat::F22: case ItemFormat::F24:
        Normal(w, format, item);
        break;
    // A format not listed above is written as equipment, so a new normal format needs its own
    // case.
    default: Equipment(w, format, item); break;
    }
    Bytes bytes = w.Finish();
    bytes.erase(bytes.begin(), bytes.begin() + 2);  // the writer's id word
    return bytes;
}

Bytes ItemList(uint16_t id, ItemFormat format, const std::vector<WireItem>& items) {
    PacketWriter w(id);
    w.Length();
    Records(w, format, items);
    return w.Finish();
}

Bytes ViewedEquipment(uint16_t id, ItemFormat format, const ViewedCharacter& who, const std::vector<WireItem>& items) {
    PacketWriter w(id);
    w.Length().Fixed(who.name, 24).I16(who.job).I16(who.head).U32(0).U32(0);
    w.I16(who.headPalette).I16(who.bodyPalette).U8(who.sex);
    Records(w, format, items);
    return w.Finish();
}

Bytes NamedStorageList(uint16_t id, ItemFormat format, const std::string& name, const std::vector<WireItem>& items) {
    PacketWriter w(id);
    w.Length().Fixed(name, 24);
    Records(w, format, items);
    return w.Finish();
}

Bytes StorageItemAdded(const WireItem& item, int32_t count) { return SingleAdded(0x01C4, item, count, true); }
Bytes CartItemAdded(const WireItem& item, int32_t count) { return SingleAdded(0x01C5, item, count, true); }
Bytes CartItemAddedOld(const WireItem& item, int32_t count) { return SingleAdded(0x0124, item, count, false); }
Bytes StorageItemRemoved(int16_t index, int32_t count) { return PacketWriter(0x00F6).I16(index).I32(count).Finish(); }
Bytes CartItemRemoved(int16_t index, int32_t count) { return PacketWriter(0x0125).I16(index).I32(count).Finish(); }

Bytes PickupResult(const WireItem& item, uint16_t count, uint8_t result) {
    PacketWriter w(0x00A0);
    // The cast keeps the 16 bits of the index: -1 goes out as 65535.
    w.U16(uint16_t(item.index)).U16(count).U16(item.id).U8(item.identified).U8(item.damaged).U8(item.refine);
    Slots(w, item);
    return w.U16(item.location).U8(item.type).U8(result).Finish();
}

Bytes CashSaleStarts(uint16_t itemId, int32_t seconds) { return PacketWriter(0x09B2).U16(itemId).I32(seconds).Finish(); }
Bytes CashSaleEnds(uint16_t itemId) { return PacketWriter(0x09B3).U16(itemId).Finish(); }
Bytes CashPurchaseResult(uint32_t balance1, uint32_t balance2, uint16_t result) {
    return PacketWriter(0x0289).U32(balance1).U32(balance2).U16(result).Finish();
}
Bytes CashPurchaseResult2(int16_t result, uint32_t balance1, uint32_t balance2) {
    // Four zero bytes come first and the result stands before the balances, while 0x0289 has it
    // last.
    return PacketWriter(0x0849).U32(0).I16(result).U32(balance1).U32(balance2).Finish();
}

} // namespace packets
