#pragma once
// The request prompts' game side when a test only opens them and presses
// their buttons: answers, packets and the partner's name go nowhere.
#include <cstdint>
#include <string>

#include "windows/items/trade/request_prompt_neighbours.h"

namespace windows_test {

struct NoPromptNeighbours final : IRequestPromptNeighbours {
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    void SendPacket(const uint8_t*, int) override {}
    void SetTradePartnerName(const std::string&) override {}
    int ServiceType() override { return 0; }
    void SetNpcDeal() override {}
};

} // namespace windows_test
