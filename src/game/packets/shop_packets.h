#pragma once
// The buying and selling windows' packets: the NPC shop's choice, goods and
// results, the newer shop with stock, the cart's counts, the vending and
// buying-store set-up, the store search, the cash shop with its points and
// the bargain-sale tool.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

struct ResultLine;

class ShopPackets {
public:
    explicit ShopPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnShopChoice(const uint8_t* packet, int length);
    void OnShopGoods(const uint8_t* packet, int length);
    void OnBuyResult(const uint8_t* packet, int length);
    void OnSellResult(const uint8_t* packet, int length);
    void OnStockGoods(const uint8_t* packet, int length);
    void OnStockBought(const uint8_t* packet, int length);
    void OnCartCounts(const uint8_t* packet, int length);
    void OnCartClosed(const uint8_t* packet, int length);
    void OnCartRefused(const uint8_t* packet, int length);
    void OnVendingSetUp(const uint8_t* packet, int length);
    void OnBuyingStoreSetUp(const uint8_t* packet, int length);
    void OnBuyingStoreRefused(const uint8_t* packet, int length);
    void OnBuyingStoreResult(const uint8_t* packet, int length);
    void OnStoreSearchResult(const uint8_t* packet, int length);
    void OnStoreSearchOpened(const uint8_t* packet, int length);
    void OnCashShopOpened(const uint8_t* packet, int length);
    void OnCashPoints(const uint8_t* packet, int length);
    void OnPointShopGoods(const uint8_t* packet, int length);
    void OnCashItemChanged(const uint8_t* packet, int length);
    void OnBargainSaleToggled(const uint8_t* packet, int length);
    void OnBargainSaleSearch(const uint8_t* packet, int length);
    void OnBargainSaleFirstResult(const uint8_t* packet, int length);
    void OnBargainSaleSecondResult(const uint8_t* packet, int length);

private:
    // Opens window `id`, then window messages 36 with (a, b) and 23.
    void RefreshShopWindow(int id, intptr_t a = 0, intptr_t b = 0);
    // A result's chat line, when the result has one.
    void ShowResult(const ResultLine* line);
    // The bargain-sale tool, when open, gets a result of a step.
    void SendBargainSaleResult(int step, const uint8_t* packet, int length);

    PacketContext& m_context;
};

} // namespace game
