/*
 * Plays the other side of a player trade from script lines: ReadTraderLine ties a trader to his
 * appear line, Due sends his request once the user comes near, and Answer drives the rest from the
 * client's packets. The state goes from m_asking (request sent) to m_open (accepted), and adds,
 * lock, cancel and commit count only while m_open is set. Add puts the user's side on the table
 * without touching the bag or the money; Commit alone moves them. A cancel and both outcomes of a
 * commit end in Close, which empties the table.
 */
#include "testserver/zone_trade.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "packets/trade_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr int kNear = 4;  // cells each way
constexpr uint8_t kAccept = 3;
constexpr uint8_t kAddTaken = 0, kAddRefused = 2;  // 2: refused without a chat line
constexpr uint8_t kTradeDone = 0, kTradeFailed = 1;
constexpr uint16_t kItemGained = 0x0990;
constexpr int kMoneyParam = 20;
constexpr size_t kMostOffered = 10;  // the trade window's rows

// The id is little-endian; a packet too short to hold one gives 0, which Answer ignores.
uint16_t Id(const std::vector<uint8_t>& packet) { return packet.size() < 2 ? 0 : uint16_t(packet[0] | packet[1] << 8); }

} // namespace

std::string ReadTraderLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                           std::vector<ZoneTrader>& out) {
    constexpr const char* kUsage = "expected: trader <id> \"<name>\" level <n> offers <item> <count> money <n>";
    if (w.size() != 10 || w[3] != "level" || w[5] != "offers" || w[8] != "money") return kUsage;
    const auto id = Number(w[1]), level = Number(w[4]), item = Number(w[6]), count = Number(w[7]),
               money = Number(w[9]);
    // These limits keep the later casts lossless: level and item fit 16 bits, money fits int32_t,
    // and a count of at most 30000 still fits the uint16_t of the item gained packet.
    if (!id || w[2].empty() || w[2].size() > 23 || !level || *level > 0xFFFF || !item || *item == 0 ||
        *item > 0xFFFF || !count || *count == 0 || *count > 30000 || !money || *money > 0x7FFFFFFF)
        return kUsage;
    const auto appear =
        std::find_if(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *id; });
    if (appear == appears.end()) return "no appear line before this one names actor " + w[1];
    // Due remembers by actor id who has asked, so of two lines for the same actor only one could
    // ever ask.
    if (std::any_of(out.begin(), out.end(), [&](const ZoneTrader& t) { return t.id == *id; }))
        return "actor " + w[1] + " trades already";
    out.push_back({*id, appear->args.charId, w[2], uint16_t(*level), uint16_t(*item), int32_t(*count),
                   int32_t(*money), appear->args.x, appear->args.y, appear->map});
    return {};
}

std::vector<packets::Bytes> ZoneTrading::Due(int x, int y, const ZoneMaps& maps,
                                             const std::vector<ZoneWandering::Place>& places) {
    std::vector<packets::Bytes> out;
    for (const ZoneTrader& trader : m_traders) {
        if (!OnCurrentMap(maps, trader.map) || std::count(m_askedIds.begin(), m_askedIds.end(), trader.id)) continue;
        int tx = trader.x, ty = trader.y;
        for (const ZoneWandering::Place& place : places)
            if (place.actorId == trader.id) tx = place.x, ty = place.y;
        // The reach is a square, not a circle: with the user on (100, 100), a trader on (104, 96)
        // asks and one on (105, 100) does not.
        if (std::abs(tx - x) > kNear || std::abs(ty - y) > kNear) continue;
        m_askedIds.push_back(trader.id);
        // The pointer leads into m_traders, which must not grow or shrink after construction while
        // m_asking or m_open is in use.
        m_asking = &trader;
        out.push_back(packets::TradeRequestFrom(trader.name, trader.charId, trader.level));
    }
    return out;
}

std::vector<packets::Bytes> ZoneTrading::Answer(const std::vector<uint8_t>& packet) {
    using namespace packets;
    const uint16_t id = Id(packet);
    if (id == 0x00E6 && m_asking && packet.size() >= 3) {
        const ZoneTrader* trader = m_asking;
        // Cleared before the answer is looked at, so a request is answered once and a refusal
        // leaves nothing pending.
        m_asking = nullptr;
        if (packet[2] != kAccept) return {};
        // Drops what an earlier open trade left on the table. It has to come before m_open is set,
        // since Close resets that too.
        Close();
        m_open = trader;
        // The trader's money travels as an add with item id 0, much as index 0 means money in Add.
        return {TradeByte(0x00E7, kAccept), PartnerAdded({.itemId = trader->item, .count = trader->count}),
                PartnerAdded({.itemId = 0, .count = trader->money})};
    }
    if (!m_open) return {};
    switch (id) {
    case 0x00E8:
        // Two bytes each for id and index and four for the count; Add reads up to byte 7 without a
        // check of its own.
        if (packet.size() < 8) return {};
        return {Add(packet)};
    case 0x00EB:
        m_locked = true;
        return {TradeByte(0x00EC, 0), TradeByte(0x00EC, 1)};
    case 0x00ED:
        // The client took the money offered from what it shows; it comes back.
        Close();
        return {PacketWriter(0x00EE).Finish(), Param32Change(kMoneyParam, m_money)};
    case 0x00EF: return Commit();
    default: return {};
    }
}

// An add is taken while the user's side is open and the user holds what it
// names beyond what is on the table already.
packets::Bytes ZoneTrading::Add(const std::vector<uint8_t>& packet) {
    const int16_t index = int16_t(packet[2] | packet[3] << 8);
    // Read as unsigned into 64 bits, so a count with the top bit set stays a large positive number
    // and fails the checks below instead of turning negative, and the sums cannot overflow.
    const int64_t count = int64_t(uint32_t(packet[4] | packet[5] << 8 | packet[6] << 16 | uint32_t(packet[7]) << 24));
    const auto refused = packets::TradeAddAnswer(uint16_t(index), kAddRefused);
    if (m_locked || count <= 0) return refused;
    if (index == 0) {
        // Adds pile up, so the sum is checked: with 1000 held, an add of 600 is taken and a
        // further 500 is refused.
        if (m_offeredMoney + count > m_money) return refused;
        m_offeredMoney += count;
        return packets::TradeAddAnswer(0, kAddTaken);
    }
    const ZoneHeldItem* held = m_held.At(index);
    auto offered = std::find_if(m_offered.begin(), m_offered.end(), [&](const Offered& o) { return o.index == index; });
    const int64_t already = offered == m_offered.end() ? 0 : offered->count;
    if (!held || already + count > held->count) return refused;
    // More of an item already on the table raises its row, so the row limit stops only a new
    // index.
    if (offered != m_offered.end()) offered->count += int32_t(count);
    else if (m_offered.size() < kMostOffered) m_offered.push_back({index, int32_t(count)});
    else return refused;
    return packets::TradeAddAnswer(uint16_t(index), kAddTaken);
}

// Both sides locked and the user's side still held: the user's items and
// money go to the trader and his come to the user. The client learns it from the bag's and the money's
// own packets after the trade's end.
std::vector<packets::Bytes> ZoneTrading::Commit() {
    using namespace packets;
    // What was offered must still be held: a shop may have taken some of it
    // since.
    bool backed = m_offeredMoney <= m_money;
    // One missing or short item fails the whole deal. Nothing has left the bag at this point, so a
    // failure has nothing to undo.
    for (const Offered& given : m_offered) {
        const ZoneHeldItem* held = m_held.At(given.index);
        backed = backed && held && held->count >= given.count;
    }
    if (!m_locked || !backed) {
        Close();
        return {TradeByte(0x00F0, kTradeFailed), Param32Change(kMoneyParam, m_money)};
    }
    const ZoneTrader& trader = *m_open;
    std::vector<Bytes> out{TradeByte(0x00F0, kTradeDone)};
    for (const Offered& given : m_offered) {
        if (ZoneHeldItem* held = m_held.At(given.index)) held->count -= given.count;
        out.push_back(ItemsRemoved(uint16_t(given.index), int16_t(given.count)));
    }
    GainedItem gained;
    gained.itemId = trader.item;
    gained.count = uint16_t(trader.count);
    gained.index = m_held.Add(trader.item, trader.count);
    out.push_back(ItemGained(kItemGained, gained));
    // Summed in 64 bits and then clamped: 2000000000 held plus 2000000000 from the trader ends at
    // 2147483647 instead of overflowing.
    const int64_t money = int64_t(m_money) - m_offeredMoney + trader.money;
    m_money = int32_t(std::clamp<int64_t>(money, 0, std::numeric_limits<int32_t>::max()));
    out.push_back(Param32Change(kMoneyParam, m_money));
    Close();
    return out;
}

// Forgets the table and the lock, without which the next trade would refuse each add. m_askedIds
// stays, so a trader does not ask again after his trade ends.
void ZoneTrading::Close() {
    m_open = nullptr;
    m_offered.clear();
    m_offeredMoney = 0;
    m_locked = false;
}

} // namespace testserver
