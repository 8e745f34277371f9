// Writes the shop packets with the project's own encoders as seeds of the
// packet pump's fuzzer: every list with a few records and once more one
// byte short of its last record, counts and prices at their extremes, and
// the results and notices with codes beyond the known ones.
//   fuzz_make_shop_seeds PUMP-FOLDER
#include <climits>
#include <cstdint>
#include <vector>

#include "packets/shop_packets.h"
#include "pump_seed_files.h"

namespace {

using namespace packets;

// The list as it stands, one byte short, and with none.
Bytes ThreeWays(const Bytes& whole, const Bytes& empty) { return Join({whole, OneByteShort(whole), empty}); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::vector<Goods> goods = {{100, 90, 0, 7001}, {INT_MIN, INT_MAX, 255, 65535}};
    const std::vector<StockGoods> stock = {{7001, 0, 40, 3, 25}, {7101, 5, 0xFFFFFFFFu, INT_MIN, 65535}};
    const std::vector<StockResult> bought(6, {7001, -1, INT_MAX});
    const std::vector<SellOffer> offers = {{2, 12, 10}, {-1, INT_MIN, INT_MAX}, {0, 0, 0}};
    const std::vector<ShopItem> items = {{120, 4, 2, 0, 7001}, {INT_MIN, -32768, -1, 255, 65535, 0, 255, 255},
                                         {1, 32767, 0, 5, 7101}};
    const std::vector<WantedItem> wanted = {{30, 10, 0, 7001}, {0xFFFFFFFFu, -32768, 255, 0}};
    std::vector<Bytes> streams;
    streams.push_back(ThreeWays(ShopGoods(goods), ShopGoods({})));
    streams.push_back(ThreeWays(StockShopGoods(stock), StockShopGoods({})));
    streams.push_back(ThreeWays(StockPurchaseResults(0, bought), StockPurchaseResults(255, {})));
    streams.push_back(ThreeWays(CashShopGoods(INT_MAX, INT_MIN, goods), CashShopGoods(0, 0, {})));
    streams.push_back(ThreeWays(SellList(offers), SellList({})));
    streams.push_back(ThreeWays(VendorGoods(2000005, 0xFFFFFFFFu, items), VendorGoods(0, 0, {})));
    // A vending shop of thirteen rows, and one with none, visited in turn.
    std::vector<ShopItem> thirteen;
    for (int16_t i = 0; i < 13; ++i) thirteen.push_back({28 * (i + 1), int16_t(5 + i), i, 3, uint16_t(7011 + i)});
    streams.push_back(Join({VendorGoods(2000020, 9001, thirteen), VendorGoods(2000020, 9002, {})}));
    streams.push_back(ThreeWays(MyVendingOpened(items), MyVendingOpened({})));
    streams.push_back(ThreeWays(MyBuyingStoreOpened(0xFFFFFFFFu, wanted), MyBuyingStoreOpened(0, {})));
    streams.push_back(ThreeWays(BuyingStoreWanted(1, 2, 3, wanted), BuyingStoreWanted(0, 0, 0, {})));
    // Sales after the lists they lower, the last one emptying them.
    streams.push_back(Join({MyVendingOpened(items), VendingSold(2, 4), VendingSoldTo(-1, -32768, 1, 0, 0xFFFFFFFFu),
                            VendingSold(0, 32767), MyBuyingStoreOpened(100, wanted), BuyingStoreBought(7001, 10, 30),
                            BuyingStoreBoughtFrom(0, -1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu)}));
    streams.push_back(Join({SoldToBuyingStore(2, 32767, 0xFFFFFFFFu), SoldToBuyingStore(65535, -32768, 0xFFFFFFFFu),
                            FilteredSellList(1), FilteredSellList(2), FilteredSellList(0xFFFFFFFFu)}));
    streams.push_back(Join({ShopChoice(0xFFFFFFFFu), ShopResult(0x00CA, 9), ShopResult(0x00CA, 255),
                            ShopResult(0x00CB, 1), ShopResult(0x00CB, 255), ShopResult(0x012C, 7),
                            ShopResult(0x0837, 255), NoFields(0x012B), CartCounts(-1, -32768, INT_MIN, INT_MAX),
                            VendingOpen(-32768), VendingOpen(32767), BuyingStoreOpen(255),
                            BuyingStoreFailure(2, INT_MIN), BuyingStoreFailure(2, INT_MAX), BuyingStoreFailure(1, 0),
                            Word(0x081A, -1), StoreSearchOpened(-1, 255), BuyingStoreRefused(6, 65535)}));
    streams.push_back(Join({CashPoints(0x0845, INT_MIN, INT_MAX), CashPoints(0x0845, 1, 2), CashPoints(0x08D3, 3, 4),
                            CashItemChanged(65535, 0xFFFFFFFFu), NoFields(0x09B5), BargainSaleSearch(1, 7001, 5),
                            Word(0x09AF, -1), Word(0x09B1, 32767), NoFields(0x09B5)}));
    streams.push_back(Join({TradeAnswer(3, 0xFFFFFFFFu, -1), TradeAnswer(5, 0, 0), TradeAnswer(255, 1, 1),
                            VendingPurchaseResult(2, 1, 4), VendingPurchaseResult(-1, -1, 8),
                            VendingPurchaseResult(0, 0, 255)}));
    WritePumpSeeds(argv[1], "shop", streams);
    return 0;
}
