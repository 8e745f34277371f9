/*
 * Builds the packets for single inventory changes and for the answers of the item dialogues. Most
 * are one fixed chain of fields. ItemGained and WearResult serve several packet ids and test the
 * id to set the location's width or leave out a field, and ItemChoiceList varies in length with
 * its indexes.
 */
#include "packets/item_result_packets.h"

namespace packets {

Bytes ItemGained(uint16_t id, const GainedItem& item) {
    PacketWriter w(id);
    w.U16(item.index).U16(item.count).U16(item.itemId).U8(item.identified).U8(item.damaged).U8(item.refine);
    for (uint16_t card : item.cards) w.U16(card);
    // The wider location in 0x0990 moves the fields after it two bytes further on.
    if (id == 0x0990) w.U32(item.location);
    else w.U16(item.location);
    w.U8(item.type).U8(item.result).U32(item.rentalEnd);
    // 0x029A ends with the rental time at 27 bytes; the bind word makes 0x02D4 29 bytes long.
    if (id != 0x029A) w.U16(item.bind);
    return w.Finish();
}

Bytes ItemUseResult(uint16_t index, int16_t countLeft, uint8_t result) {
    return PacketWriter(0x00A8).U16(index).I16(countLeft).U8(result).Finish();
}

Bytes ActorItemUse(uint16_t index, uint16_t itemId, uint32_t actorId, int16_t countLeft, uint8_t result) {
    return PacketWriter(0x01C8).U16(index).U16(itemId).U32(actorId).I16(countLeft).U8(result).Finish();
}

// An id other than 0x0999 gets the 16-bit location, so those packets take 9 bytes and 0x0999 takes
// 11.
Bytes WearResult(uint16_t id, uint16_t index, uint32_t location, uint16_t look, uint8_t result) {
    PacketWriter w(id);
    w.U16(index);
    if (id == 0x0999) w.U32(location);
    else w.U16(location);
    return w.U16(look).U8(result).Finish();
}

Bytes ItemsRemoved(uint16_t index, int16_t count) { return PacketWriter(0x00AF).U16(index).I16(count).Finish(); }
Bytes InventoryItemNotice(uint16_t index) { return PacketWriter(0x02D3).U16(index).Finish(); }
Bytes FourthTabMove(uint16_t index, uint8_t value) { return PacketWriter(0x0908).U16(index).U8(value).Finish(); }

Bytes ItemChoiceList(uint16_t id, const std::vector<uint16_t>& indexes) {
    PacketWriter w(id);
    w.Length();
    // The number of indexes is not sent but follows from the length: three indexes make 4 + 3 * 2
    // = 10 bytes.
    for (uint16_t index : indexes) w.U16(index);
    return w.Finish();
}

Bytes IdentifyResult(uint16_t index, uint8_t result) { return PacketWriter(0x0179).U16(index).U8(result).Finish(); }

Bytes CardInsertResult(int16_t equipment, int16_t card, uint8_t result) {
    return PacketWriter(0x017D).I16(equipment).I16(card).U8(result).Finish();
}

Bytes RefineResult(int16_t result, int16_t index, int16_t level) {
    return PacketWriter(0x0188).I16(result).I16(index).I16(level).Finish();
}

Bytes ItemUpgradeNotice(uint32_t kind, uint16_t itemId) { return PacketWriter(0x0223).U32(kind).U16(itemId).Finish(); }
Bytes HomunFeedResult(uint8_t result, uint16_t foodId) { return PacketWriter(0x022F).U8(result).U16(foodId).Finish(); }

} // namespace packets
