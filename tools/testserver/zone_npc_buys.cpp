/*
 * Lets the user sell held items to scripted NPCs in two steps. A sell request picks the NPC,
 * remembers it in m_open and is answered with the held items that NPC takes; the sell list that
 * follows is settled against it by Sell. Without an open NPC a sell list gets no answer. Items and
 * money are changed in place through references, so whoever shares them sees the sale.
 */
#include "testserver/zone_npc_buys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "packets/shop_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kSellRequest = 0x00C5, kSellList = 0x00C9,
                   kSellResult = 0x00CB;
constexpr int kMoneyParam = 20;
constexpr uint8_t kSellChoice = 1, kSold = 0, kRefused = 1;

uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | uint32_t(U16(b, at + 2)) << 16; }
uint16_t Id(const std::vector<uint8_t>& b) { return b.size() < 2 ? 0 : U16(b, 0); }

} // namespace

std::string ReadBuysLine(const std::vector<std::string>& w, std::vector<ZoneNpcBuyer>& out) {
    constexpr const char* kUsage = "expected: buys <npc id> <item id> <price> [<item id> <price>]...";
    // The word "buys", the NPC and at least one pair make an even count of four or more.
    if (w.size() < 4 || w.size() % 2 != 0) return kUsage;
    const auto npc = Number(w[1]);
    if (!npc) return kUsage;
    if (std::any_of(out.begin(), out.end(), [&](const ZoneNpcBuyer& b) { return b.npcId == *npc; }))
        return "npc " + w[1] + " buys already";
    ZoneNpcBuyer buyer;
    buyer.npcId = *npc;
    for (size_t at = 2; at + 1 < w.size(); at += 2) {
        const auto item = Number(w[at]), price = Number(w[at + 1]);
        if (!item || *item == 0 || *item > 0xFFFF || !price || *price > 0x7FFFFFFF) return kUsage;
        buyer.wanted.push_back({uint16_t(*item), int32_t(*price)});
    }
    out.push_back(std::move(buyer));
    return {};
}

std::vector<packets::Bytes> ZoneNpcBuying::Answer(const std::vector<uint8_t>& packet) {
    const uint16_t id = Id(packet);
    // Seven bytes hold the packet id, the NPC's id at 2 and the choice at 6.
    if (id == kSellRequest && packet.size() >= 7) {
        const uint32_t npc = U32(packet, 2);
        const auto buyer =
            std::find_if(m_buyers.begin(), m_buyers.end(), [&](const ZoneNpcBuyer& b) { return b.npcId == npc; });
        if (buyer == m_buyers.end()) return {};
        if (packet[6] != kSellChoice) {
            m_open = nullptr;
            return {};
        }
        // Points into m_buyers, which is not altered after construction, so the pointer holds
        // until the sell list comes.
        m_open = &*buyer;
        std::vector<packets::SellOffer> offers;
        for (const ZoneHeldItem& held : m_held.Items())
            for (const ZoneNpcBuyer::Wanted& wanted : buyer->wanted)
                if (held.count > 0 && held.itemId == wanted.itemId)
                    offers.push_back({int16_t(held.index), wanted.price, wanted.price});
        return {packets::SellList(offers)};
    }
    if (id == kSellList && m_open) return Sell(packet);
    return {};
}

std::vector<packets::Bytes> ZoneNpcBuying::Sell(const std::vector<uint8_t>& packet) {
    const ZoneNpcBuyer& buyer = *m_open;
    // Closed before the checks, so one request allows one sell list, whether that is sold or
    // refused.
    m_open = nullptr;
    // Reads no further than the packet's stated length or its real size, whichever is less; a
    // packet under four bytes gives 0 and ends up refused as empty.
    const size_t end = packet.size() >= 4 ? std::min<size_t>(U16(packet, 2), packet.size()) : 0;
    struct Sale {
        ZoneHeldItem* held;
        int32_t count;
        int64_t price;
    };
    std::vector<Sale> sales;
    for (size_t at = 4; at + 4 <= end; at += 4) {
        const int16_t index = int16_t(U16(packet, at));
        const int32_t count = U16(packet, at + 2);
        ZoneHeldItem* held = m_held.At(index);
        const auto wanted = !held ? buyer.wanted.end()
                                                 : std::find_if(buyer.wanted.begin(), buyer.wanted.end(),
                                                                [&](const auto& w) { return w.itemId == held->itemId; });
        // With 5 pieces held, an index listed twice for 3 pieces passes first (0 + 3) and fails
        // the second time (3 + 3 = 6), which refuses the whole list.
        int32_t listed = 0;  // the same index named twice counts once more
        for (const Sale& sale : sales) listed += sale.held == held ? sale.count : 0;
        if (wanted == buyer.wanted.end() || count < 1 || int64_t(listed) + count > held->count)
            return {packets::ShopResult(kSellResult, kRefused)};
        sales.push_back({held, count, wanted->price});
    }
    if (sales.empty()) return {packets::ShopResult(kSellResult, kRefused)};
    std::vector<packets::Bytes> out;
    int64_t money = m_money;
    // Nothing has been changed up to here; the full list has passed its checks, so a refusal
    // cannot leave a half-done sale.
    for (const Sale& sale : sales) {
        sale.held->count -= sale.count;
        money += sale.price * sale.count;
        out.push_back(packets::ItemsRemoved(uint16_t(sale.held->index), int16_t(sale.count)));
    }
    // Summed in 64 bits and capped: 2147483000 plus a sale worth 1000 becomes 2147483647 rather
    // than overflowing.
    m_money = int32_t(std::min<int64_t>(money, std::numeric_limits<int32_t>::max()));
    out.push_back(packets::Param32Change(kMoneyParam, m_money));
    out.push_back(packets::ShopResult(kSellResult, kSold));
    return out;
}

} // namespace testserver
