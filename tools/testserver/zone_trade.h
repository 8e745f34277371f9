#pragma once
// The zone script's trader: another player who asks the user to trade.
//   trader <id> "<name>" level <n> offers <item> <count> money <n>
// The actor of an earlier appear line. Once the client's map is loaded and
// the user stands within a few cells of him, he asks once (0x01F4 with his
// name, the appear line's character id and the level). He then follows the
// client's trade requests with his side:
//   0x00E6 accept (3)     0x00E7 accepted, then his item and his money (0x080F)
//   0x00E8 an add         0x00EA: taken (0) when the user holds the pieces or
//                         the money, else refused (2, no line)
//   0x00EB lock           0x00EC the user's side, then his (0 and 1)
//   0x00ED cancel         0x00EE the trade cancelled, then the user's money
//                         (0x00B1 type 20: the client took the money offered)
//   0x00EF commit         after the user's lock, with the user's side still
//                         held: 0x00F0 (0), each item the user gave leaving
//                         the bag (0x00AF), his item gained (0x0990) and the
//                         money after the deal (0x00B1 type 20); otherwise
//                         0x00F0 (1) and the money
// A refusal (0x00E6 with another answer) ends it; the requests count only
// while a trade with him is open. The user's items and money are those the
// shops share (zone_held_items.h).
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_held_items.h"
#include "testserver/zone_wander.h"
#include "testserver/zone_warp.h"

namespace testserver {

struct ZoneTrader {
    uint32_t id = 0, charId = 0;
    std::string name;
    uint16_t level = 0, item = 0;
    int32_t count = 0, money = 0;
    int x = 0, y = 0;  // the appear line's cell
    std::string map;   // and map (zone_warp.h)
};

// Takes one trader line (its words, "trader" first) of an actor of an
// earlier appear line; the fault, or an empty text when the line was taken.
std::string ReadTraderLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                           std::vector<ZoneTrader>& out);

class ZoneTrading {
public:
    // `money` and `held` are the user's money and items, shared with the
    // shops (both outlive this object).
    ZoneTrading(const std::vector<ZoneTrader>& traders, int32_t& money, ZoneBag& held)
        : m_traders(traders), m_money(money), m_held(held) {}
    // The requests of the traders on the user's map within a few cells of
    // the user on (x, y) that have not asked yet; a wanderer stands where
    // its walk took it.
    std::vector<packets::Bytes> Due(int x, int y, const ZoneMaps& maps,
                                    const std::vector<ZoneWandering::Place>& places);
    // The answers to one client packet.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet);
    // The trade requests sent.
    size_t Requests() const { return m_askedIds.size(); }

private:
    struct Offered {
        int16_t index = 0;
        int32_t count = 0;
    };
    packets::Bytes Add(const std::vector<uint8_t>& packet);
    std::vector<packets::Bytes> Commit();
    void Close();

    std::vector<ZoneTrader> m_traders;
    int32_t& m_money;
    ZoneBag& m_held;
    std::vector<uint32_t> m_askedIds;
    const ZoneTrader* m_asking = nullptr;  // the last request, until answered
    const ZoneTrader* m_open = nullptr;    // the trader of an open trade
    // The user's side of the open trade.
    std::vector<Offered> m_offered;
    int64_t m_offeredMoney = 0;
    bool m_locked = false;
};

} // namespace testserver
