#pragma once
// The lists the zone server fills for windows: one skill entry of the
// player, the homunculus or the mercenary, the mail box and an auction
// page, the item log, store search results and a cash shop category, the
// mercenary's record and the quest list with start times; the server's
// navigation request and the list of items that can be merged.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

// The flags of a navigation request: its byte read as up to three decimal
// digits of 0 or 1, the hundreds giving 1, the tens 2 and the ones 4.
int NavigationFlags(uint8_t digits);

class ZoneListPackets {
public:
    explicit ZoneListPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnPlayerSkillEntry(const uint8_t* packet, int length);
    void OnHomunSkillEntry(const uint8_t* packet, int length);
    void OnMerSkillEntry(const uint8_t* packet, int length);
    void OnSkillRestored(const uint8_t* packet, int length);
    void OnMailList(const uint8_t* packet, int length);
    void OnAuctionPage(const uint8_t* packet, int length);
    void OnItemLog(const uint8_t* packet, int length);
    void OnStoreSearchResult(const uint8_t* packet, int length);
    void OnCashItemList(const uint8_t* packet, int length);
    void OnMercenaryInfo(const uint8_t* packet, int length);
    void OnQuestList(const uint8_t* packet, int length);
    void OnNavigateTo(const uint8_t* packet, int length);
    void OnMergeItemList(const uint8_t* packet, int length);

private:
    enum class SkillOwner { Player, Homunculus, Mercenary };
    void OnSkillEntry(const uint8_t* packet, int length, SkillOwner owner);

    PacketContext& m_context;
};

} // namespace game
