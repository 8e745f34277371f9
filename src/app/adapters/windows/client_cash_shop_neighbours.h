#pragma once
// The cash shop in the client: its packets go out through the game mode's
// connection, the category it opens on lives in the settings file beside
// the program's other values, and the amount box is the window manager's.
#include "windows/items/cash/cash_shop_neighbours.h"

class ClientCashShopNeighbours final : public ICashShopNeighbours {
public:
    void SendPacket(const uint8_t* bytes, int length) override;
    std::optional<uint32_t> ReadCategory() override;
    void WriteCategory(uint32_t category) override;
    void AskAmount(int mode, int32_t first) override;
};
