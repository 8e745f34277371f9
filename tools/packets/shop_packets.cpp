/*
 * Encodes trading packets for NPC shops, cash shops, vending and buying stores. Three private
 * helpers append the repeated item records, and the public functions write the head that differs,
 * then call the helper. Functions that take a vector reserve the length word before anything else,
 * so the reader can work out the number of records from the total; the others have a fixed size.
 * Several small encoders take the packet id as a parameter because different packets share one
 * layout, and the caller must pass an id that fits it.
 */
#include "packets/shop_packets.h"

namespace packets {

namespace {

// Each record is 11 bytes. ShopGoods puts them after a 4-byte head and CashShopGoods after 12, so
// three goods give 37 and 45 bytes.
void WriteGoods(PacketWriter& w, const std::vector<Goods>& goods) {
    for (const Goods& g : goods) w.I32(g.price).I32(g.discount).U8(g.type).U16(g.itemId);
}

// A record is 14 bytes plus two for each card. The flag only swaps index and count, which have the
// same width, so a wrong value leaves the packet length correct and the two numbers silently
// exchanged.
void WriteShopItems(PacketWriter& w, const std::vector<ShopItem>& items, bool indexFirst) {
    for (const ShopItem& item : items) {
        w.I32(item.price);
        if (indexFirst) w.I16(item.index).I16(item.count);
        else w.I16(item.count).I16(item.index);
        w.U8(item.type).U16(item.itemId).U8(item.identified).U8(item.damaged).U8(item.refine);
        for (uint16_t card : item.cards) w.U16(card);
    }
}

// Records are 9 bytes, shared by the owner's view and the visitor's view of a buying store.
void WriteWanted(PacketWriter& w, const std::vector<WantedItem>& items) {
    for (const WantedItem& item : items) w.U32(item.price).I16(item.count).U8(item.type).U16(item.itemId);
}

} // namespace

Bytes ShopChoice(uint32_t npcId) { return PacketWriter(0x00C4).U32(npcId).Finish(); }

Bytes ShopGoods(const std::vector<Goods>& goods) {
    PacketWriter w(0x00C6);
    w.Length();
    WriteGoods(w, goods);
    return w.Finish();
}

Bytes ShopResult(uint16_t id, uint8_t result) { return PacketWriter(id).U8(result).Finish(); }

Bytes StockShopGoods(const std::vector<StockGoods>& goods) {
    PacketWriter w(0x09D5);
    w.Length();
    // The type byte follows the item id here, the reverse of WriteGoods, and the amount takes 32
    // bits; a record is 13 bytes.
    for (const StockGoods& g : goods) w.U16(g.itemId).U8(g.type).U32(g.price).I32(g.amount).U16(g.weight);
    return w.Finish();
}

Bytes StockPurchaseResults(uint8_t result, const std::vector<StockResult>& records) {
    PacketWriter w(0x09D7);
    // The result byte sits between the length and the records, so they start at offset 5 and two
    // of them make 5 + 2 * 8 = 21 bytes.
    w.Length().U8(result);
    for (const StockResult& r : records) w.U16(r.itemId).I16(r.extra).I32(r.amount);
    return w.Finish();
}

Bytes CartCounts(int16_t count, int16_t maxCount, int32_t weight, int32_t maxWeight) {
    return PacketWriter(0x0121).I16(count).I16(maxCount).I32(weight).I32(maxWeight).Finish();
}

// Just the two id bytes, for packets whose id is the whole message.
Bytes NoFields(uint16_t id) { return PacketWriter(id).Finish(); }
Bytes VendingOpen(int16_t slots) { return PacketWriter(0x012D).I16(slots).Finish(); }
Bytes BuyingStoreOpen(uint8_t slots) { return PacketWriter(0x0810).U8(slots).Finish(); }

Bytes BuyingStoreFailure(int16_t result, int32_t weight) {
    return PacketWriter(0x0812).I16(result).I32(weight).Finish();
}

// One signed 16-bit value after the id; a negative one goes out in two's complement, so -1 becomes
// FF FF.
Bytes Word(uint16_t id, int16_t value) { return PacketWriter(id).I16(value).Finish(); }

Bytes StoreSearchOpened(int16_t count, uint8_t kind) { return PacketWriter(0x083A).I16(count).U8(kind).Finish(); }

Bytes CashPoints(uint16_t id, int32_t cash, int32_t free) { return PacketWriter(id).I32(cash).I32(free).Finish(); }

Bytes CashShopGoods(int32_t cash, int32_t free, const std::vector<Goods>& goods) {
    PacketWriter w(0x0287);
    // Both balances come before the goods and are present even when the list is empty, which gives
    // a 12-byte packet.
    w.Length().I32(cash).I32(free);
    WriteGoods(w, goods);
    return w.Finish();
}

Bytes CashItemChanged(uint16_t itemId, uint32_t value) { return PacketWriter(0x09C4).U16(itemId).U32(value).Finish(); }

Bytes BargainSaleSearch(int16_t kind, uint16_t itemId, uint32_t value) {
    return PacketWriter(0x09AD).I16(kind).U16(itemId).U32(value).Finish();
}

Bytes TradeAnswer(uint8_t result, uint32_t charId, int16_t level) {
    return PacketWriter(0x01F5).U8(result).U32(charId).I16(level).Finish();
}

Bytes SellList(const std::vector<SellOffer>& offers) {
    PacketWriter w(0x00C7);
    w.Length();
    // Ten bytes per offer: the index and then both prices, each in 32 bits.
    for (const SellOffer& o : offers) w.I16(o.index).I32(o.price).I32(o.price2);
    return w.Finish();
}

// Despite the name it carries no list and no length word, only the 32-bit filter in a 6-byte
// packet.
Bytes FilteredSellList(uint32_t filter) { return PacketWriter(0x07E3).U32(filter).Finish(); }

Bytes VendorGoods(uint32_t owner, uint32_t shop, const std::vector<ShopItem>& items) {
    PacketWriter w(0x0800);
    w.Length().U32(owner).U32(shop);
    // False puts the count before the index, the opposite of MyVendingOpened.
    WriteShopItems(w, items, false);
    return w.Finish();
}

Bytes MyVendingOpened(const std::vector<ShopItem>& items) {
    PacketWriter w(0x0136);
    // A zero word stands where VendorGoods writes the owner, and no shop id follows, so the items
    // begin at offset 8 instead of 12.
    w.Length().U32(0);
    WriteShopItems(w, items, true);
    return w.Finish();
}

Bytes VendingPurchaseResult(int16_t index, int16_t count, uint8_t result) {
    return PacketWriter(0x0135).I16(index).I16(count).U8(result).Finish();
}

Bytes VendingSold(int16_t index, int16_t count) { return PacketWriter(0x0137).I16(index).I16(count).Finish(); }

// Starts with the same index and count as VendingSold, then adds buyer, time and amount, growing
// from 6 to 18 bytes.
Bytes VendingSoldTo(int16_t index, int16_t count, uint32_t buyer, uint32_t time, uint32_t amount) {
    return PacketWriter(0x09E5).I16(index).I16(count).U32(buyer).U32(time).U32(amount).Finish();
}

Bytes MyBuyingStoreOpened(uint32_t limit, const std::vector<WantedItem>& items) {
    PacketWriter w(0x0813);
    // The zero takes one word before the limit; BuyingStoreWanted has owner and store there, so
    // its records start four bytes later, at offset 16.
    w.Length().U32(0).U32(limit);
    WriteWanted(w, items);
    return w.Finish();
}

Bytes BuyingStoreWanted(uint32_t owner, uint32_t store, uint32_t limit, const std::vector<WantedItem>& items) {
    PacketWriter w(0x0818);
    w.Length().U32(owner).U32(store).U32(limit);
    WriteWanted(w, items);
    return w.Finish();
}

Bytes BuyingStoreRefused(int16_t result, uint16_t itemId) {
    return PacketWriter(0x0824).I16(result).U16(itemId).Finish();
}

Bytes BuyingStoreBought(uint16_t itemId, int16_t count, uint32_t price) {
    return PacketWriter(0x081B).U16(itemId).I16(count).U32(price).Finish();
}

// Repeats the fields of BuyingStoreBought and adds the money left, the seller and the time, for 22
// bytes in place of 10.
Bytes BuyingStoreBoughtFrom(uint16_t itemId, int16_t count, uint32_t price, uint32_t moneyLeft, uint32_t seller,
                            uint32_t time) {
    return PacketWriter(0x09E6).U16(itemId).I16(count).U32(price).U32(moneyLeft).U32(seller).U32(time).Finish();
}

// Same widths as BuyingStoreBought, but the first word is an index and not an item id, so the two
// are not interchangeable.
Bytes SoldToBuyingStore(uint16_t index, int16_t count, uint32_t price) {
    return PacketWriter(0x081C).U16(index).I16(count).U32(price).Finish();
}

} // namespace packets
