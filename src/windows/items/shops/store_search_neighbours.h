#pragma once
// What the store search window asks of the client beyond the shop windows'
// boxes: the connection for the four packets it builds itself.
#include <cstdint>

class IStoreSearchNeighbours {
public:
    virtual ~IStoreSearchNeighbours() = default;
    virtual void SendPacket(const uint8_t* bytes, int length) = 0;
};
