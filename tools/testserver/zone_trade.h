#pragma once
// The zone script's trader: another player who asks the user to trade.
//   trader <id> "<name>" level <n> offers <item> <count> money <n>
// The actor of an earlier appear line. Once the client's map is loaded and
// the user stands within a few cells of him, he asks once (0x01F4 with his
// name, the appear line's character id and the level). He then answers the
// client's trade requests with his side:
//   0x00E6 accept (3)     0x00E7 accepted, then his item and his money (0x080F)
//   0x00E8 an add         0x00EA the add taken
//   0x00EB lock           0x00EC the user's side, then his (0 and 1)
//   0x00ED cancel         0x00EE the trade cancelled
//   0x00EF commit         0x00F0 the trade done
// A refusal (0x00E6 with another answer) ends it; the requests count only
// while a trade with him is open.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_appear.h"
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
    explicit ZoneTrading(const std::vector<ZoneTrader>& traders) : m_traders(traders) {}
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
    std::vector<ZoneTrader> m_traders;
    std::vector<uint32_t> m_askedIds;
    const ZoneTrader* m_asking = nullptr;  // the last request, until answered
    const ZoneTrader* m_open = nullptr;    // the trader of an open trade
};

} // namespace testserver
