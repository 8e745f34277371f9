#pragma once
// The newer answer to a trade request, the lists of inventory items an NPC
// shop will buy, and the player-run shops: vending shops and buying stores,
// the owner's and a visitor's lists and the sale notices.
#include <cstdint>
#include <initializer_list>

#include "game/packet_context.h"

namespace game {

class VendingPackets {
public:
    explicit VendingPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnTradeAnswerWithDetails(const uint8_t* packet, int length);
    void OnSellList(const uint8_t* packet, int length);
    void OnExchangeSellList(const uint8_t* packet, int length);
    void OnVendorGoods(const uint8_t* packet, int length);
    void OnMyVendingOpened(const uint8_t* packet, int length);
    void OnVendingPurchaseResult(const uint8_t* packet, int length);
    void OnVendingSold(const uint8_t* packet, int length);
    void OnVendingSoldWithBuyer(const uint8_t* packet, int length);
    void OnMyBuyingStoreOpened(const uint8_t* packet, int length);
    void OnBuyingStoreGoods(const uint8_t* packet, int length);
    void OnBuyingStoreSaleFailed(const uint8_t* packet, int length);
    void OnBuyingStoreBought(const uint8_t* packet, int length);
    void OnBuyingStoreBoughtWithSeller(const uint8_t* packet, int length);
    void OnSoldToBuyingStore(const uint8_t* packet, int length);

private:
    // Opens window `id` and sends it each of `messages`.
    void OpenWithMessages(int id, std::initializer_list<int> messages);
    // A sale from the user's vending shop, and a purchase of the user's
    // buying store: the log window, the lists and the shop window.
    void OnVendingSale(int32_t index, int32_t count, uint32_t buyer, uint32_t time, int32_t amount);
    void OnBuyingStorePurchase(int32_t itemId, int32_t count, int32_t price, uint32_t moneyLeft, uint32_t seller,
                               uint32_t time);

    PacketContext& m_context;
};

} // namespace game
