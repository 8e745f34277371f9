#pragma once
// The pick-up result, the cash shop's sale notices and purchase results.
#include <cstdint>

#include "game/packet_context.h"

struct ITEM_INFO;

namespace game {

class PickupCashPackets {
public:
    explicit PickupCashPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnPickupResult(const uint8_t* packet, int length);
    void OnCashSaleStarts(const uint8_t* packet, int length);
    void OnCashSaleEnds(const uint8_t* packet, int length);
    void OnPurchaseResult(const uint8_t* packet, int length);
    void OnCashShopResult(const uint8_t* packet, int length);

private:
    void OnCashSaleNotice(const uint8_t* packet, int length, bool starts);
    // The chat line of an obtained item (message 153 with its name and the
    // count), then the obtained-item notice window.
    void ShowItemObtained(const ITEM_INFO& item, int32_t count);
    // A message text in the chat window, brought up first.
    void ShowItemNotice(int textId, uint32_t colour);

    PacketContext& m_context;
};

} // namespace game
