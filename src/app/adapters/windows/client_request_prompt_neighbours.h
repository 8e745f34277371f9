#pragma once
// The request prompts in the client: their answers and their one request go
// to the running game mode, which also keeps the trade partner's name; the
// service type is the client's.
#include "windows/items/trade/request_prompt_neighbours.h"

class ClientRequestPromptNeighbours final : public IRequestPromptNeighbours {
public:
    void SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void SendPacket(const uint8_t* bytes, int length) override;
    void SetTradePartnerName(const std::string& name) override;
    int ServiceType() override;
    void SetNpcDeal() override;
};
