#include "testserver/zone_trade.h"

#include <algorithm>
#include <cstdlib>

#include "packets/trade_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr int kNear = 4;  // cells each way
constexpr uint8_t kAccept = 3;

uint16_t Id(const std::vector<uint8_t>& packet) { return packet.size() < 2 ? 0 : uint16_t(packet[0] | packet[1] << 8); }

} // namespace

std::string ReadTraderLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                           std::vector<ZoneTrader>& out) {
    constexpr const char* kUsage = "expected: trader <id> \"<name>\" level <n> offers <item> <count> money <n>";
    if (w.size() != 10 || w[3] != "level" || w[5] != "offers" || w[8] != "money") return kUsage;
    const auto id = Number(w[1]), level = Number(w[4]), item = Number(w[6]), count = Number(w[7]),
               money = Number(w[9]);
    if (!id || w[2].empty() || w[2].size() > 23 || !level || *level > 0xFFFF || !item || *item == 0 ||
        *item > 0xFFFF || !count || *count == 0 || *count > 30000 || !money || *money > 0x7FFFFFFF)
        return kUsage;
    const auto appear =
        std::find_if(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *id; });
    if (appear == appears.end()) return "no appear line before this one names actor " + w[1];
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
        if (std::abs(tx - x) > kNear || std::abs(ty - y) > kNear) continue;
        m_askedIds.push_back(trader.id);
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
        m_asking = nullptr;
        if (packet[2] != kAccept) return {};
        m_open = trader;
        return {TradeByte(0x00E7, kAccept), PartnerAdded({.itemId = trader->item, .count = trader->count}),
                PartnerAdded({.itemId = 0, .count = trader->money})};
    }
    if (!m_open) return {};
    switch (id) {
    case 0x00E8:
        if (packet.size() < 8) return {};
        return {TradeAddAnswer(uint16_t(packet[2] | packet[3] << 8), 0)};
    case 0x00EB: return {TradeByte(0x00EC, 0), TradeByte(0x00EC, 1)};
    case 0x00ED: m_open = nullptr; return {PacketWriter(0x00EE).Finish()};
    case 0x00EF: m_open = nullptr; return {TradeByte(0x00F0, 0)};
    default: return {};
    }
}

} // namespace testserver
