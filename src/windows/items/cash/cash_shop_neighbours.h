#pragma once
// What the cash shop asks of the client beyond the shop windows' drag,
// boxes and chat lines: the connection for the three packets it sends, the
// settings value of the category it opens on, and the amount box with a
// first amount.
#include <cstdint>
#include <optional>

class ICashShopNeighbours {
public:
    virtual ~ICashShopNeighbours() = default;
    virtual void SendPacket(const uint8_t* bytes, int length) = 0;
    // The category chosen last ("CASH_CATEGORY"); none when never written.
    virtual std::optional<uint32_t> ReadCategory() = 0;
    virtual void WriteCategory(uint32_t category) = 0;
    // Shows the amount box (window 15) in that mode with `first` typed.
    virtual void AskAmount(int mode, int32_t first) = 0;
};
