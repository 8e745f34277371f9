#pragma once
// The mode messages that become requests of player-run markets, the cash
// and point shops, mail and auctions. Made over the packet handlers'
// context for each message, with the time the last player shop was viewed
// (the game mode keeps it).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/packet_context.h"

namespace game {

class Request;

class MarketRequests {
public:
    MarketRequests(PacketContext& context, uint32_t& lastShopViewTime)
        : m_context(context), m_lastShopViewTime(lastShopViewTime) {}

    // The message's request; false for any other id.
    bool OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3);

private:
    void OpenPlayerShop(bool buyingStore, const std::string& title, bool open, uint32_t moneyLimit);
    void ViewPlayerShop(int msg, int32_t owner);
    void BuyFromPointShop();
    void SendMail(const std::string& receiver, const std::string& title, const std::string& body);
    void SendMarketList(Request& request);
    void Send(std::vector<uint8_t> packet) { SendRequest(m_context.mode, std::move(packet)); }

    PacketContext& m_context;
    uint32_t& m_lastShopViewTime;
};

} // namespace game
