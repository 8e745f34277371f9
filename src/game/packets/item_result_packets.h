#pragma once
// Single inventory changes: items obtained, used, worn and removed, two
// small notices on inventory items, and the answers of the identify, card,
// pet-egg, refine, upgrade and feeding dialogues.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class ItemResultPackets {
public:
    explicit ItemResultPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // An item obtained: the classic layout, with its bind state, and with a
    // 32-bit wear location.
    void OnItemGained(const uint8_t* packet, int length);
    void OnItemGainedBound(const uint8_t* packet, int length);
    void OnItemGainedWide(const uint8_t* packet, int length);
    // The user's item use answered; an item used by anyone in sight.
    void OnItemUsed(const uint8_t* packet, int length);
    void OnItemUsedBy(const uint8_t* packet, int length);
    // Wear answers: the classic, the newer and the 32-bit location forms.
    void OnWearResult(const uint8_t* packet, int length);
    void OnWearResultNewer(const uint8_t* packet, int length);
    void OnWearResultWide(const uint8_t* packet, int length);
    void OnItemRemoved(const uint8_t* packet, int length);
    void OnItemNotice(const uint8_t* packet, int length);
    void OnItemTabChanged(const uint8_t* packet, int length);
    // The dialogues' choice lists and answers.
    void OnIdentifyList(const uint8_t* packet, int length);
    void OnCardTargetList(const uint8_t* packet, int length);
    void OnPetEggList(const uint8_t* packet, int length);
    void OnIdentifyResult(const uint8_t* packet, int length);
    void OnCardInserted(const uint8_t* packet, int length);
    void OnRefineResult(const uint8_t* packet, int length);
    void OnUpgradeNotice(const uint8_t* packet, int length);
    void OnHomunFed(const uint8_t* packet, int length);

private:
    // The obtained item of one of the three layouts (their order above).
    void GainItem(int format, const uint8_t* packet, int length);
    // A wear answer: the item worn with its look, or the failure's text.
    void Wear(int32_t index, uint32_t location, int32_t look, bool worn, int failText);
    // A choice list: the window emptied, the held indexes in order, the end.
    void FillChoiceList(int window, const uint8_t* packet, int length);

    PacketContext& m_context;
};

} // namespace game
