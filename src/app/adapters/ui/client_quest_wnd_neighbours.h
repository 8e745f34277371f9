#pragma once
// The quest windows' requests handed to the zone connection.
#include "windows/quest/quest_wnd_neighbours.h"

class ClientQuestWndNeighbours final : public IQuestWndNeighbours {
public:
    void SendPacket(const uint8_t* packet, int length) override;
};
