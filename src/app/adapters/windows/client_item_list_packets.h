#pragma once
// The list windows' restore in the client: a rebuilt list packet goes to
// the game mode's handler of its id, as if the server had sent it.
#include "windows/quest/item_process_list_wnds.h"

class ClientItemListPackets final : public IItemListPacketHandler {
public:
    void HandleListPacket(const uint8_t* packet, int length) override;
};
