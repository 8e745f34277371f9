/*
 * Builds the trade, chat-room, storage, bank, mail and auction packets as fixed field sequences
 * with no length field. Names share one field width, and bank balances go through Wide.
 */
#include "packets/trade_packets.h"

namespace packets {

namespace {
constexpr int kNameField = 24;

PacketWriter& Wide(PacketWriter& w, int64_t value) {
    // Low half first, then high: 0x0000000100000002 is written as 2, then 1. The unsigned cast
    // comes before the shift, so -1 gives two words of 0xFFFFFFFF.
    return w.U32(uint32_t(uint64_t(value))).U32(uint32_t(uint64_t(value) >> 32));
}
}  // namespace

Bytes TradeByte(uint16_t id, uint8_t value) { return PacketWriter(id).U8(value).Finish(); }
Bytes StorageClosed(int16_t result) { return PacketWriter(0x09BF).I16(result).Finish(); }
// The result is followed by a constant 16-bit zero.
Bytes AuctionSale(int16_t result) { return PacketWriter(0x025D).I16(result).U16(0).Finish(); }
Bytes TradeDword(uint16_t id, int32_t value) { return PacketWriter(id).I32(value).Finish(); }

Bytes ChatRoomJoined(uint16_t count, const std::string& name) {
    return PacketWriter(0x00DC).U16(count).Fixed(name, kNameField).Finish();
}

Bytes ChatRoomLeft(uint16_t count, const std::string& name, uint8_t kind) {
    return PacketWriter(0x00DD).U16(count).Fixed(name, kNameField).U8(kind).Finish();
}

Bytes TradeRequest(const std::string& name) { return PacketWriter(0x00E5).Fixed(name, kNameField).Finish(); }

Bytes TradeRequestFrom(const std::string& name, uint32_t charId, uint16_t level) {
    return PacketWriter(0x01F4).Fixed(name, kNameField).U32(charId).U16(level).Finish();
}

Bytes TradeAddAnswer(uint16_t index, uint8_t result) { return PacketWriter(0x00EA).U16(index).U8(result).Finish(); }

Bytes PartnerAdded(const PartnerOffer& offer) {
    PacketWriter w(0x080F);
    w.U16(offer.itemId).U8(offer.type).I32(offer.count).U8(offer.identified).U8(offer.damaged).U8(offer.refine);
    // All four slots are written, zeros included, so the packet's size does not depend on the
    // item.
    for (uint16_t slot : offer.slots) w.U16(slot);
    return w.Finish();
}

Bytes StorageCount(int16_t count, int16_t maximum) { return PacketWriter(0x00F2).I16(count).I16(maximum).Finish(); }
Bytes StorageKind(int16_t kind, int16_t value) { return PacketWriter(0x09BB).I16(kind).I16(value).Finish(); }

Bytes BankBalance(int64_t balance, int16_t result) {
    // A named writer is needed because Wide takes a non-const reference, which a temporary cannot
    // bind to.
    PacketWriter w(0x09A6);
    return Wide(w, balance).I16(result).Finish();
}

Bytes BankResult(uint16_t id, int16_t result, int64_t balance, uint32_t moneyCarried) {
    PacketWriter w(id);
    // Here the result precedes the balance, unlike in BankBalance.
    w.I16(result);
    return Wide(w, balance).U32(moneyCarried).Finish();
}

Bytes MailReturned(int32_t mailId, int16_t result) { return PacketWriter(0x0274).I32(mailId).I16(result).Finish(); }

}  // namespace packets
