#pragma once
// What the quest windows ask of the game they run in: the packet that
// switches a quest between in progress and on hold (or its display mark)
// goes to the zone server. The client installs one at start.
#include <cstdint>

struct QUESTWNDINFO;

class IQuestWndNeighbours {
public:
    virtual ~IQuestWndNeighbours() = default;
    virtual void SendPacket(const uint8_t* packet, int length) = 0;
};

namespace quest_wnd {

constexpr uint16_t kStateRequestId = 0x02B6;
constexpr int kStateRequestLength = 7;

// The 7 bytes of the switch request: id, quest id, the new state.
void BuildStateRequest(uint32_t questId, uint8_t state, uint8_t (&packet)[kStateRequestLength]);
// Sends the request through the installed neighbours.
void SendStateRequest(uint32_t questId, uint8_t state);
// The layout record handed over with message 34, reset to its defaults when
// it does not suit the screen; null for none.
QUESTWNDINFO* TakeLayout(intptr_t record);

} // namespace quest_wnd
