#pragma once
// The user's money at other players' shops. The script's own lines answer a
// visit and a deal (vendor-goods, buying-wants, buying-sold in zone_signs.h);
// this keeps the money they move, shared with the NPC shops and the trader:
// - the goods a vending shop shows (0x0800) are noted; a purchase from it
//   (0x0801) costs the pieces asked at the noted prices, and the user's new
//   money (0x00B1, type 20) follows; a purchase that names a piece the shop
//   never showed, or that the money does not cover, moves no money;
// - a sale to a buying store (0x081C sent) brings its count at its price,
//   and the new money follows (at most 2,147,483,647).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

class ZonePlayerShopMoney {
public:
    // `money` is the user's, shared with the shops and the trader (it
    // outlives this object).
    explicit ZonePlayerShopMoney(int32_t& money) : m_money(money) {}
    // Notes one packet the server sent.
    void Sent(const std::vector<uint8_t>& packet);
    // The money the client's request moves, as packets to send.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& request);
    // The money the packets sent since the last call moved, once.
    std::vector<packets::Bytes> TakeSettled();

private:
    struct Offer {
        int32_t price = 0;
        int32_t count = 0;
    };
    int32_t& m_money;
    std::map<std::pair<uint32_t, uint16_t>, Offer> m_offers;  // (owner, index)
    bool m_changed = false;
};

} // namespace testserver
