#pragma once
// The zone server's packets of trades between players, chat-room members,
// the storage's count and kind, the bank account, and the mail and auction
// results.
#include <array>
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// A result or side in one byte: 0x00E7 request answer, 0x00EC lock, 0x00F0
// trade end, 0x0245 attachment, 0x0249 mail sent, 0x0250 auction.
Bytes TradeByte(uint16_t id, uint8_t value);
Bytes StorageClosed(int16_t result);                                                       // 0x09BF
Bytes AuctionSale(int16_t result);                                                         // 0x025D
// A 32-bit kind: 0x0260 mail window, 0x025F auction window.
Bytes TradeDword(uint16_t id, int32_t value);
Bytes ChatRoomJoined(uint16_t count, const std::string& name);                            // 0x00DC
Bytes ChatRoomLeft(uint16_t count, const std::string& name, uint8_t kind);                // 0x00DD
Bytes TradeRequest(const std::string& name);                                               // 0x00E5
Bytes TradeRequestFrom(const std::string& name, uint32_t charId, uint16_t level);          // 0x01F4
Bytes TradeAddAnswer(uint16_t index, uint8_t result);                                      // 0x00EA
// 0x080F: an item the partner put into the trade (item id 0: money).
struct PartnerOffer {
    uint16_t itemId = 0;
    uint8_t type = 0;
    int32_t count = 0;
    uint8_t identified = 1, damaged = 0, refine = 0;
    std::array<uint16_t, 4> slots{};
};
Bytes PartnerAdded(const PartnerOffer& offer);
Bytes StorageCount(int16_t count, int16_t maximum);                                        // 0x00F2
Bytes StorageKind(int16_t kind, int16_t value);                                            // 0x09BB
Bytes BankBalance(int64_t balance, int16_t result);                                        // 0x09A6
// 0x09A8 deposit or 0x09AA withdrawal result.
Bytes BankResult(uint16_t id, int16_t result, int64_t balance, uint32_t moneyCarried);
Bytes MailReturned(int32_t mailId, int16_t result);                                        // 0x0274

}  // namespace packets
