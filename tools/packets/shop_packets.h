#pragma once
// The zone server's shop packets: the NPC shop's choice, goods and results,
// the stock shop, the cart's counts, vending and buying-store set-up, the
// store search, the cash shop and the bargain-sale tool; the trade answer,
// the sell lists, and the vending shops' and buying stores' lists and sales.
#include <array>
#include <cstdint>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// A goods record of 0x00C6 and 0x0287 (11 bytes).
struct Goods {
    int32_t price = 0, discount = 0;
    uint8_t type = 0;
    uint16_t itemId = 0;
};
// A record of 0x09D5 (13 bytes).
struct StockGoods {
    uint16_t itemId = 0;
    uint8_t type = 0;
    uint32_t price = 0;
    int32_t amount = 0;
    uint16_t weight = 0;
};
// A record of 0x09D7 (8 bytes).
struct StockResult {
    uint16_t itemId = 0;
    int16_t extra = 0;
    int32_t amount = 0;
};
// A record of 0x00C7 (10 bytes).
struct SellOffer {
    int16_t index = 0;
    int32_t price = 0, price2 = 0;
};
// A 22-byte shop item of 0x0800 and 0x0136 (which keeps the index before
// the count).
struct ShopItem {
    int32_t price = 0;
    int16_t count = 0, index = 0;
    uint8_t type = 0;
    uint16_t itemId = 0;
    uint8_t identified = 1, damaged = 0, refine = 0;
    std::array<uint16_t, 4> cards{};
};
// A 9-byte wanted item of 0x0813 and 0x0818.
struct WantedItem {
    uint32_t price = 0;
    int16_t count = 0;
    uint8_t type = 0;
    uint16_t itemId = 0;
};

Bytes ShopChoice(uint32_t npcId);                                          // 0x00C4
Bytes ShopGoods(const std::vector<Goods>& goods);                          // 0x00C6
Bytes ShopResult(uint16_t id, uint8_t result);                             // 0x00CA, 0x00CB, 0x012C, 0x0837
Bytes StockShopGoods(const std::vector<StockGoods>& goods);                // 0x09D5
Bytes StockPurchaseResults(uint8_t result, const std::vector<StockResult>& records);  // 0x09D7
Bytes CartCounts(int16_t count, int16_t maxCount, int32_t weight, int32_t maxWeight);  // 0x0121
Bytes NoFields(uint16_t id);                                               // 0x012B, 0x09B5
Bytes VendingOpen(int16_t slots);                                          // 0x012D
Bytes BuyingStoreOpen(uint8_t slots);                                      // 0x0810
Bytes BuyingStoreFailure(int16_t result, int32_t weight);                  // 0x0812
Bytes Word(uint16_t id, int16_t value);                                    // 0x081A, 0x09AF, 0x09B1
Bytes StoreSearchOpened(int16_t count, uint8_t kind);                      // 0x083A
Bytes CashPoints(uint16_t id, int32_t cash, int32_t free);                 // 0x0845, 0x08D3
Bytes CashShopGoods(int32_t cash, int32_t free, const std::vector<Goods>& goods);  // 0x0287
Bytes CashItemChanged(uint16_t itemId, uint32_t value);                    // 0x09C4
Bytes BargainSaleSearch(int16_t kind, uint16_t itemId, uint32_t value);    // 0x09AD

Bytes TradeAnswer(uint8_t result, uint32_t charId, int16_t level);         // 0x01F5
Bytes SellList(const std::vector<SellOffer>& offers);                      // 0x00C7
Bytes FilteredSellList(uint32_t filter);                                   // 0x07E3
Bytes VendorGoods(uint32_t owner, uint32_t shop, const std::vector<ShopItem>& items);  // 0x0800
Bytes MyVendingOpened(const std::vector<ShopItem>& items);                 // 0x0136
Bytes VendingPurchaseResult(int16_t index, int16_t count, uint8_t result); // 0x0135
Bytes VendingSold(int16_t index, int16_t count);                           // 0x0137
Bytes VendingSoldTo(int16_t index, int16_t count, uint32_t buyer, uint32_t time, uint32_t amount);  // 0x09E5
Bytes MyBuyingStoreOpened(uint32_t limit, const std::vector<WantedItem>& items);  // 0x0813
Bytes BuyingStoreWanted(uint32_t owner, uint32_t store, uint32_t limit, const std::vector<WantedItem>& items);  // 0x0818
Bytes BuyingStoreRefused(int16_t result, uint16_t itemId);                 // 0x0824
Bytes BuyingStoreBought(uint16_t itemId, int16_t count, uint32_t price);   // 0x081B
Bytes BuyingStoreBoughtFrom(uint16_t itemId, int16_t count, uint32_t price, uint32_t moneyLeft, uint32_t seller,
                            uint32_t time);                                // 0x09E6
Bytes SoldToBuyingStore(uint16_t index, int16_t count, uint32_t price);    // 0x081C

} // namespace packets
