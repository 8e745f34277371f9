#pragma once
// Quests and their hunting counts.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

struct QUEST_STATE_INFO;

namespace game {

// A quest's date in local calendar fields (the year with 1900 added, the
// month 1..12); without a time the hour and minute are 0.
void SetQuestDate(QUEST_STATE_INFO& quest, uint32_t time);

class QuestPackets {
public:
    explicit QuestPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnQuestList(const uint8_t* packet, int length);
    void OnQuestHuntList(const uint8_t* packet, int length);
    void OnQuestAdded(const uint8_t* packet, int length);
    void OnQuestRemoved(const uint8_t* packet, int length);
    void OnHuntCountsAll(const uint8_t* packet, int length);
    void OnHuntCountsFirst(const uint8_t* packet, int length);
    void OnQuestActiveChanged(const uint8_t* packet, int length);

private:
    void OnHuntCounts(const uint8_t* packet, int length, int header, bool notify);
    void ShowHuntProgress(const QUEST_STATE_INFO& quest, int entry);
    PacketContext& m_context;
};

} // namespace game
