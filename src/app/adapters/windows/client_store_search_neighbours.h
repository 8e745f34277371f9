#pragma once
// The store search in the client: its packets go out through the game
// mode's connection.
#include "windows/items/shops/store_search_neighbours.h"

class ClientStoreSearchNeighbours final : public IStoreSearchNeighbours {
public:
    void SendPacket(const uint8_t* bytes, int length) override;
};
