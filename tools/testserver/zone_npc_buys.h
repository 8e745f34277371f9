#pragma once
// The zone script's NPCs that buy from the user:
//   buys <npc id> <item id> <price> [<item id> <price>]...
// Asked to sell (0x00C5 naming the NPC, type 1), the NPC lists the user's
// items it takes (0x00C7: inventory index, price, price). A sell list
// (0x00C9) is answered with each sold item leaving the inventory (0x00AF),
// the user's new money (0x00B1, type 20) and the result 0 (0x00CB); a list
// naming an item not held, not taken or more pieces than held is refused
// whole (0x00CB with 1). The user's items and money are shared with the
// shops and the trader (zone_held_items.h).
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_held_items.h"

namespace testserver {

struct ZoneNpcBuyer {
    struct Wanted {
        uint16_t itemId = 0;
        int32_t price = 0;
    };
    uint32_t npcId = 0;
    std::vector<Wanted> wanted;
};

// Takes one buys line (its words, "buys" first); the fault, or an empty
// text when the line was taken.
std::string ReadBuysLine(const std::vector<std::string>& words, std::vector<ZoneNpcBuyer>& out);

class ZoneNpcBuying {
public:
    // `held` and `money` are the user's items and money, shared with the
    // shops and the trader (both outlive this object).
    ZoneNpcBuying(std::vector<ZoneNpcBuyer> buyers, ZoneBag& held, int32_t& money)
        : m_buyers(std::move(buyers)), m_held(held), m_money(money) {}
    // The answers to one client packet.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet);
    int32_t Money() const { return m_money; }

private:
    std::vector<packets::Bytes> Sell(const std::vector<uint8_t>& packet);

    std::vector<ZoneNpcBuyer> m_buyers;
    ZoneBag& m_held;
    int32_t& m_money;
    const ZoneNpcBuyer* m_open = nullptr;  // the NPC asked last to buy
};

} // namespace testserver
