// Writes the trade, chat-room member, storage, bank, mail and auction
// packets with the project's own encoders as seeds of the packet pump's
// fuzzer: names filling their fields, negative and huge counts and money,
// results past their tables, and packets one byte short of their length.
//   fuzz_make_trade_seeds PUMP-FOLDER
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "packets/item_list_packets.h"
#include "packets/mail_packets.h"
#include "packets/trade_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    constexpr int32_t kMaxMoney = std::numeric_limits<int32_t>::max();
    // A partner's add one byte short: the next packet's first byte completes it.
    Bytes shortAdd = PartnerAdded({.itemId = 4001, .count = 3});
    shortAdd.pop_back();
    Bytes shortMail = NewMail(9, std::string(40, 'T'), std::string(24, 'S'));
    shortMail.pop_back();
    // Full storage and cart lists: 100 and 600 entries, the last with a
    // count past a stack and a kind past the storage's categories.
    const auto list = [](uint16_t id, ItemFormat format, int entries) {
        std::vector<WireItem> items;
        for (int i = 0; i < entries; ++i) {
            WireItem item;
            item.index = int16_t(i + 1);
            item.id = uint16_t(7001 + i % 40);
            item.type = uint8_t(i % 22);
            item.count = i + 1 == entries ? int16_t(-1) : int16_t(1 + i % 300);
            items.push_back(item);
        }
        return ItemList(id, format, items);
    };
    const std::vector<Bytes> streams = {
        Join({TradeRequest(std::string(24, 'N')), TradeRequestFrom("", 0xFFFFFFFF, 0xFFFF), TradeByte(0x00E7, 3),
              TradeByte(0x00E7, 255), TradeAddAnswer(0, 0), TradeAddAnswer(0xFFFF, 0), TradeAddAnswer(2, 9),
              PartnerAdded({.itemId = 0, .count = kMaxMoney}), PartnerAdded({.itemId = 0, .count = -1}),
              PartnerAdded({.itemId = 0xFFFF, .type = 255, .count = -1, .refine = 255, .slots = {0xFFFF, 0, 0, 1}}),
              shortAdd, TradeByte(0x00EC, 0), TradeByte(0x00EC, 9), TradeByte(0x00F0, 0), TradeByte(0x00F0, 1),
              PacketWriter(0x00EE).Finish(), PacketWriter(0x00F1).Finish()}),
        // Eleven items fill more than the partner's ten slots.
        Join({PartnerAdded({.itemId = 1, .count = 1}), PartnerAdded({.itemId = 2, .count = 1}),
              PartnerAdded({.itemId = 3, .count = 1}), PartnerAdded({.itemId = 4, .count = 1}),
              PartnerAdded({.itemId = 5, .count = 1}), PartnerAdded({.itemId = 6, .count = 1}),
              PartnerAdded({.itemId = 7, .count = 1}), PartnerAdded({.itemId = 8, .count = 1}),
              PartnerAdded({.itemId = 9, .count = 1}), PartnerAdded({.itemId = 10, .count = 1}),
              PartnerAdded({.itemId = 11, .count = 1})}),
        Join({ChatRoomJoined(0xFFFF, std::string(24, 'J')), ChatRoomLeft(0, "", 0), ChatRoomLeft(3, "%s%n", 1),
              ChatRoomLeft(2, std::string(24, 'L'), 255)}),
        Join({StorageCount(-1, -1), StorageKind(1, 0), StorageKind(3, 0), StorageKind(-1, 7), StorageClosed(2),
              StorageClosed(-1), PacketWriter(0x00F8).Finish(), BankBalance(std::numeric_limits<int64_t>::min(), 0),
              BankBalance(-1, 1), BankResult(0x09A8, 0, std::numeric_limits<int64_t>::max(), 0xFFFFFFFF),
              BankResult(0x09AA, 0, -1, 0x80000000u), BankResult(0x09A8, -1, 0, 0), BankResult(0x09AA, 3, 0, 0)}),
        Join({TradeByte(0x0245, 0), TradeByte(0x0245, 2), TradeByte(0x0245, 7), TradeByte(0x0249, 1),
              TradeByte(0x0249, 0), NewMail(-1, std::string(40, 'T'), std::string(24, 'S')), NewMail(0, "", ""),
              shortMail, TradeDword(0x0260, 0), TradeDword(0x0260, -1), MailReturned(5, 0), MailReturned(5, -1),
              TradeByte(0x0250, 6), TradeByte(0x0250, 255), AuctionSale(-1), AuctionSale(0), TradeDword(0x025F, 0),
              TradeDword(0x025F, 1)}),
        Join({list(0x01F0, ItemFormat::N18, 100), StorageCount(100, 600)}),
        Join({list(0x01F0, ItemFormat::N18, 600), StorageCount(600, 600)}),
        Join({list(0x0123, ItemFormat::N10, 100), PacketWriter(0x0121).U16(100).U16(100).U32(8000).U32(80000).Finish()}),
        Join({list(0x0123, ItemFormat::N10, 600)}),
    };
    WritePumpSeeds(pump, "trade", streams);
    return 0;
}
