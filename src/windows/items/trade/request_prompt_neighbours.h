#pragma once
// What the request prompts need of the game mode: their answers as mode
// messages (the friend answer carries three values), the equip prompt's own
// request packet, the trade partner's name a restored trade prompt puts
// back, the service type that shapes the trade prompt's number line, and
// the NPC deal a restored shop choice box opens again.
// The client installs one at start.
#include <cstdint>
#include <string>

class IRequestPromptNeighbours {
public:
    virtual ~IRequestPromptNeighbours() = default;
    // A mode message with its first three values to the current mode.
    virtual void SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) = 0;
    // A request to the zone server, its 16-bit id first.
    virtual void SendPacket(const uint8_t* bytes, int length) = 0;
    virtual void SetTradePartnerName(const std::string& name) = 0;
    virtual int ServiceType() = 0;
    // The game mode is in a deal with an NPC, as when the NPC asks buy or sell.
    virtual void SetNpcDeal() = 0;
};
