/*
 * Encodes NPC dialogue and the selection lists that go with it. Two private helpers cover the
 * common shapes, an id alone and a length-prefixed text after an id, and the dialogue functions
 * differ only in the packet id they pass. List packets reserve the length word first and then
 * append fixed-size entries.
 */
#include "packets/npc_packets.h"

namespace packets {

namespace {

Bytes IdOnly(uint16_t packet, uint32_t id) { return PacketWriter(packet).U32(id).Finish(); }

Bytes TextAfterId(uint16_t packet, uint32_t npcId, const std::string& text) {
    // The closing zero is part of the stored length: "Hi" gives 2 + 2 + 4 + 2 + 1 = 11 bytes.
    return PacketWriter(packet).Length().U32(npcId).Raw(text).U8(0).Finish();
}

}  // namespace

Bytes NpcSay(uint32_t npcId, const std::string& text) { return TextAfterId(0x00B4, npcId, text); }
Bytes NpcNext(uint32_t npcId) { return IdOnly(0x00B5, npcId); }
Bytes NpcClose(uint32_t npcId) { return IdOnly(0x00B6, npcId); }
Bytes NpcMenu(uint32_t npcId, const std::string& items) { return TextAfterId(0x00B7, npcId, items); }
Bytes NpcNumberInput(uint32_t npcId) { return IdOnly(0x0142, npcId); }
Bytes NpcTextInput(uint32_t npcId) { return IdOnly(0x01D4, npcId); }

Bytes NpcIllustration(uint16_t id, const std::string& name, uint8_t position) {
    // Any id other than 0x0145 gets the 64-byte name, so the packet is 19 or 67 bytes long.
    return PacketWriter(id).Fixed(name, id == 0x0145 ? 16 : 64).U8(position).Finish();
}

Bytes WarpList(int16_t skillId, const std::array<std::string, 4>& names) {
    PacketWriter w(0x011C);
    w.I16(skillId);
    for (const std::string& name : names) w.Fixed(name, 16);
    return w.Finish();
}

// The parentheses matter: Bytes(25, 0) is 25 zero bytes, while braces would make a vector of the
// two bytes 25 and 0.
Bytes MonsterInfo(int16_t job) { return PacketWriter(0x018C).I16(job).Raw(Bytes(25, 0)).Finish(); }

// Entries arrive already encoded and their size is not checked against the id, so the caller must
// match the entry layout of that list.
Bytes SelectionList(uint16_t id, const Bytes& entries) { return PacketWriter(id).Length().Raw(entries).Finish(); }

Bytes RepairResult(uint16_t index, uint8_t result) { return PacketWriter(0x01FE).U16(index).U8(result).Finish(); }

Bytes MakeTargetList(const std::vector<uint16_t>& itemIds) {
    PacketWriter w(0x018D);
    w.Length();
    for (uint16_t id : itemIds) w.U16(id).Raw(Bytes(6, 0));
    return w.Finish();
}

Bytes OfferedItemList(uint16_t id, const std::vector<OfferedItem>& items) {
    PacketWriter w(id);
    w.Length();
    // The nine zeros fill each entry up to 13 bytes.
    for (const OfferedItem& item : items) w.U16(item.index).U16(item.itemId).Raw(Bytes(9, 0));
    return w.Finish();
}

// Seven slots are always sent, so there is no length word and the packet stays at 30 bytes.
Bytes SpellChoice(const std::array<uint32_t, 7>& skills) {
    PacketWriter w(0x01CD);
    for (uint32_t skill : skills) w.U32(skill);
    return w.Finish();
}

Bytes SpellList(uint32_t kind, const std::vector<int16_t>& skills) {
    PacketWriter w(0x0442);
    w.Length().U32(kind);
    for (int16_t skill : skills) w.I16(skill);
    return w.Finish();
}

Bytes OpenBook(uint32_t bookId, uint32_t page) { return PacketWriter(0x0294).U32(bookId).U32(page).Finish(); }

}  // namespace packets
