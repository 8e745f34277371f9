/*
 * Encodes the quest log: lists with a count, single quest changes and hunting progress.
 * QuestLimits and QuestAdded share WriteHunts, so a change to the hunt block alters both packets.
 */
#include "packets/quest_packets.h"

namespace packets {

namespace {

void WriteHunts(PacketWriter& w, const QuestLimit& quest) {
    // The count is sent as the caller set it and is not derived from hunts, so the two must be
    // kept in step by hand.
    w.I16(quest.huntCount);
    for (size_t j = 0; j < 3; ++j) {
        // Missing hunts become zeroed entries and a fourth is ignored, which holds the block at 2
        // + 3 * 30 = 92 bytes.
        const QuestHunt hunt = j < quest.hunts.size() ? quest.hunts[j] : QuestHunt{};
        w.U32(hunt.mobId).I16(hunt.killed).Fixed(hunt.name, 24);
    }
}

}  // namespace

Bytes QuestList(const std::vector<QuestHeld>& quests) {
    PacketWriter w(0x02B1);
    w.Length().U32(uint32_t(quests.size()));
    for (const QuestHeld& q : quests) w.U32(q.questId).U8(q.active);
    return w.Finish();
}

Bytes QuestLimits(const std::vector<QuestLimit>& quests) {
    PacketWriter w(0x02B2);
    w.Length().U32(uint32_t(quests.size()));
    for (const QuestLimit& q : quests) {
        w.U32(q.questId).U32(q.start).U32(q.end);
        WriteHunts(w, q);
    }
    return w.Finish();
}

Bytes QuestAdded(const QuestLimit& quest, uint8_t active) {
    PacketWriter w(0x02B3);
    w.U32(quest.questId).U8(active).U32(quest.start).U32(quest.end);
    WriteHunts(w, quest);
    return w.Finish();
}

Bytes QuestRemoved(uint32_t questId) { return PacketWriter(0x02B4).U32(questId).Finish(); }

Bytes HuntCounts(uint16_t id, const std::vector<HuntCount>& counts) {
    PacketWriter w(id);
    w.Length();
    // Only 0x02B5 has this extra word, so one record makes 18 bytes there and 16 under another id.
    if (id == 0x02B5) w.U16(uint32_t(counts.size()));
    for (const HuntCount& c : counts) w.U32(c.questId).U32(c.mobId).I16(c.needed).I16(c.killed);
    return w.Finish();
}

Bytes QuestActive(uint32_t questId, uint8_t active) { return PacketWriter(0x02B7).U32(questId).U8(active).Finish(); }

}  // namespace packets
