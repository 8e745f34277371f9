/*
 * Follows the packets of both sides to keep the user's money right in deals with other players'
 * shops. Sent records the goods a vendor shows and credits sales to buying stores, Answer charges
 * a purchase against those records, and TakeSettled reports the credits. A goods list must pass
 * through Sent before Answer can price a purchase from its owner.
 */
#include "testserver/zone_player_shops.h"

#include <algorithm>
#include <limits>

#include "packets/character_packets_params.h"

namespace testserver {
namespace {

constexpr uint16_t kVendorGoods = 0x0800, kVendorPurchase = 0x0801, kSoldToStore = 0x081C;
constexpr int kMoneyParam = 20;
// 0x0800: u16 id, u16 length, u32 owner, u32 shop, then 22-byte records
// (u32 price, u16 count, u16 index, ...). 0x0801: u16 id, u16 length,
// u32 owner, u32 shop, then (u16 count, u16 index) records.
constexpr size_t kGoodsHeader = 12, kGoodsRecord = 22, kPurchaseHeader = 12, kPurchaseRecord = 4;

// Little-endian and without a bounds check, so callers test the packet's size first.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | uint32_t(U16(b, at + 2)) << 16; }
// The packet's own length field, kept within the bytes there are.
size_t ListEnd(const std::vector<uint8_t>& b) { return std::min<size_t>(U16(b, 2), b.size()); }

} // namespace

void ZonePlayerShopMoney::Sent(const std::vector<uint8_t>& p) {
    if (p.size() < 8) return;
    const uint16_t id = U16(p, 0);
    if (id == kVendorGoods && p.size() >= kGoodsHeader) {
        const uint32_t owner = U32(p, 4);
        // A new list replaces the owner's old one, so goods no longer shown cannot be bought;
        // other owners' offers stay.
        std::erase_if(m_offers, [owner](const auto& offer) { return offer.first.first == owner; });
        for (size_t at = kGoodsHeader; at + kGoodsRecord <= ListEnd(p); at += kGoodsRecord)
            m_offers[{owner, U16(p, at + 6)}] = {int32_t(U32(p, at)), int16_t(U16(p, at + 4))};
    } else if (id == kSoldToStore && p.size() >= 10) {
        // The count is signed, so 0xFFFF reads as -1 and earns nothing.
        const int64_t gained = int64_t(int16_t(U16(p, 4))) * U32(p, 6);
        if (gained <= 0) return;
        m_money = int32_t(std::min<int64_t>(int64_t(m_money) + gained, std::numeric_limits<int32_t>::max()));
        m_changed = true;
    }
}

std::vector<packets::Bytes> ZonePlayerShopMoney::Answer(const std::vector<uint8_t>& r) {
    if (r.size() < kPurchaseHeader || U16(r, 0) != kVendorPurchase) return {};
    const uint32_t owner = U32(r, 4);
    int64_t cost = 0;
    std::map<uint16_t, int32_t> asked;  // index: pieces
    // Records for the same index add up: two asking 3 each from a stock of 5 count as 6 and are
    // refused.
    for (size_t at = kPurchaseHeader; at + kPurchaseRecord <= ListEnd(r); at += kPurchaseRecord)
        asked[U16(r, at + 2)] += U16(r, at);
    if (asked.empty()) return {};
    for (const auto& [index, count] : asked) {
        const auto offer = m_offers.find({owner, index});
        if (offer == m_offers.end() || count > offer->second.count) return {};
        cost += int64_t(count) * offer->second.price;
    }
    // The last check comes before the first change, so a refused purchase leaves money and offers
    // as they were.
    if (cost > m_money) return {};
    m_money = int32_t(m_money - cost);
    for (const auto& [index, count] : asked) m_offers[{owner, index}].count -= count;
    return {packets::Param32Change(kMoneyParam, m_money)};
}

// Several sales between two calls give one packet with the final balance; a purchase leaves the
// flag alone, as Answer sends its own.
std::vector<packets::Bytes> ZonePlayerShopMoney::TakeSettled() {
    if (!m_changed) return {};
    m_changed = false;
    return {packets::Param32Change(kMoneyParam, m_money)};
}

} // namespace testserver
