/*
 * Builds list pages for mail, auctions, item logs, store searches, cash items and quests, and a
 * few single notices. The list builders write the length, then any page or count fields, then the
 * records back to back. Count arguments are sent as given and are not compared with the vector's
 * size.
 */
#include "packets/zone_list_packets.h"

namespace packets {

// Unlike the entries with a 32-bit type, this one goes straight from the skill id to the level.
Bytes SkillEntry(uint16_t packetId, uint16_t skillId, int16_t level, int16_t spCost, int16_t range, uint8_t upgradable) {
    return PacketWriter(packetId).U16(skillId).I16(level).I16(spCost).I16(range).U8(upgradable).Finish();
}

Bytes SkillRestored(uint16_t skillId) { return PacketWriter(0x0441).U16(skillId).Finish(); }

Bytes MailList(int32_t count, const std::vector<MailListEntry>& mails) {
    PacketWriter w(0x0240);
    w.Length().I32(count);
    // A mail takes 73 bytes: 4 + 40 + 1 + 24 + 4.
    for (const MailListEntry& m : mails) w.U32(m.mailId).Fixed(m.title, 40).U8(m.read).Fixed(m.sender, 24).U32(m.sentAt);
    return w.Finish();
}

Bytes AuctionPage(int32_t pageValue, int32_t count, const std::vector<AuctionEntry>& entries) {
    PacketWriter w(0x0252);
    w.Length().I32(pageValue).I32(count);
    // The 53 zero bytes fill the record to 83 bytes (4 + 24 + 2 + 53), the size AuctionLotPage
    // writes under the same packet id.
    for (const AuctionEntry& e : entries) w.U32(e.auctionId).Fixed(e.seller, 24).U16(e.itemId).Raw(Bytes(53, 0));
    return w.Finish();
}

Bytes AuctionLotPage(int32_t pageValue, int32_t count, const std::vector<AuctionLot>& lots) {
    PacketWriter w(0x0252);
    w.Length().I32(pageValue).I32(count);
    // The constant zeros keep the later fields at their offsets; removing one would shift the
    // price and what follows it.
    for (const AuctionLot& l : lots)
        w.U32(l.entry.auctionId).Fixed(l.entry.seller, 24).U16(l.entry.itemId).U32(l.itemType).I16(l.count)
            .U8(l.identified).U8(0).U8(l.refine).Raw(Bytes(8, 0)).U32(l.price).U32(l.buyNow).Fixed(l.bidder, 24)
            .U32(l.endTime);
    return w.Finish();
}

Bytes ItemLogPage(int16_t result, int16_t count, const std::vector<ItemLogLine>& lines) {
    PacketWriter w(0x09DA);
    w.Length().I16(result).I16(count);
    // The constants between the kind and the first name take 23 bytes, and a line comes to 83.
    for (const ItemLogLine& l : lines)
        w.U32(l.value1).U16(l.itemId).U32(l.value2).U8(l.kind).U32(0).Raw(Bytes(8, 0)).U8(1).I16(0).Raw(Bytes(8, 0))
            .Fixed(l.firstName, 24).Fixed(l.secondName, 24).U8(l.highlight);
    return w.Finish();
}

Bytes StoreSearchResult(uint8_t firstPage, uint8_t morePages, uint8_t page, const std::vector<StoreFound>& shops) {
    PacketWriter w(0x0836);
    w.Length().U8(firstPage).U8(morePages).U8(page);
    // A record is 106 bytes, the last eight of them zeros.
    for (const StoreFound& s : shops)
        w.U32(s.firstId).U32(s.secondId).Fixed(s.shopName, 80).U16(s.itemId).U8(s.type).U32(s.price).I16(s.amount)
            .U8(s.refine).Raw(Bytes(8, 0));
    return w.Finish();
}

Bytes CashItemList(int16_t count, int16_t category, const std::vector<std::pair<uint16_t, uint32_t>>& items) {
    PacketWriter w(0x08CA);
    w.Length().I16(count).I16(category);
    for (const auto& [id, price] : items) w.U16(id).U32(price);
    return w.Finish();
}

Bytes MercenaryInfo(const MercenaryRecord& m) {
    PacketWriter w(0x029B);
    w.I32(m.id);
    for (int16_t v : m.values) w.I16(v);
    w.Fixed(m.name, 24).I16(m.level);
    for (int32_t v : m.words) w.I32(v);
    return w.I16(m.value15).I32(m.value16).I32(m.value17).I16(m.value18).Finish();
}

Bytes QuestList(int32_t count, const std::vector<QuestListRecord>& quests) {
    PacketWriter w(0x097A);
    w.Length().I32(count);
    for (const QuestListRecord& q : quests) {
        // The entry count comes from the vector itself, unlike the quest count. A quest takes 15
        // bytes plus 32 an entry, so two entries make 79.
        w.U32(q.questId).U8(q.state).U32(0).I32(q.startTime).I16(int16_t(q.entries.size()));
        for (const QuestListEntry& e : q.entries) w.U32(e.id).U16(e.firstCount).U16(e.secondCount).Fixed(e.name, 24);
    }
    return w.Finish();
}

Bytes NavigateTo(uint8_t type, uint8_t flagDigits, uint8_t option, const std::string& mapName, int16_t x, int16_t y,
                 int16_t objectId) {
    return PacketWriter(0x08E2).U8(type).U8(flagDigits).U8(option).Fixed(mapName, 16).I16(x).I16(y).I16(objectId)
        .Finish();
}

Bytes MergeItemList(const std::vector<int16_t>& indices) {
    PacketWriter w(0x096D);
    w.Length();
    // No count is written; an index takes two bytes.
    for (int16_t index : indices) w.I16(index);
    return w.Finish();
}

} // namespace packets
