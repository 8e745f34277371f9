// Writes the zone server's list packets with the project's own encoders as
// seeds of the packet pump's fuzzer: one of each, counts of 2^31-1 and -1
// beside their few entries, names filling their fields, a quest record with
// more entries than a quest keeps, cash categories past the ten lists, and
// packets one byte short of their length.
//   fuzz_make_zone_list_seeds PUMP-FOLDER
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "packets/zone_list_packets.h"
#include "pump_seed_files.h"

namespace {

// A variable packet cut by one byte, its length word saying so.
packets::Bytes OneShort(packets::Bytes packet) {
    packet.pop_back();
    packet[2] = uint8_t(packet.size() & 0xFF);
    packet[3] = uint8_t(packet.size() >> 8);
    return packet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::string full24(24, 'N');
    const std::vector<MailListEntry> mails{{1, std::string(40, 'T'), 0, full24, 7}, {2, "", 1, "", 0}};
    const std::vector<AuctionEntry> auctions{{3, full24, 7001}};
    const std::vector<ItemLogLine> logs{{1, 7001, 2, 1, full24, full24}, {1, 7101, 2, 3, "", "\xFF"}};
    const std::vector<StoreFound> shops{{1, 2, std::string(80, 'S'), 7001, 4, 0xFFFFFFFF, -1, 255}};
    const std::vector<std::pair<uint16_t, uint32_t>> cash{{7001, 5}, {0xFFFF, 0xFFFFFFFF}};
    std::vector<QuestListEntry> five;
    for (uint32_t i = 0; i < 5; ++i) five.push_back({i, 0xFFFF, 0, full24});
    const std::vector<QuestListRecord> quests{{9001, 1, 0, five}, {9002, 0, -1, {}}, {9003, 1, INT32_MAX, {}}};
    MercenaryRecord mercenary;
    mercenary.id = -1;
    mercenary.name = std::string(30, 'M');
    mercenary.words = {INT32_MAX, -1, 0, INT32_MIN, 1};
    const std::vector<Bytes> streams = {
        Join({SkillEntry(0x010E, 1, 10, 5, 1, 1), SkillEntry(0x0239, 8001, -1, -1, -1, 255),
              SkillEntry(0x029E, 8201, 32767, 0, 0, 0), SkillRestored(1), SkillRestored(0xFFFF)}),
        Join({MailList(2, mails), MailList(INT32_MAX, mails), MailList(-1, mails), MailList(3, {}),
              OneShort(MailList(2, mails))}),
        Join({AuctionPage(1, 1, auctions), AuctionPage(1, INT32_MAX, auctions), AuctionPage(-1, -1, auctions),
              AuctionPage(0, 5, {}), OneShort(AuctionPage(1, 1, auctions))}),
        Join({ItemLogPage(0, 2, logs), ItemLogPage(0, SHRT_MAX, logs), ItemLogPage(0, -1, logs),
              OneShort(ItemLogPage(0, 2, logs)), ItemLogPage(1, 1, logs), ItemLogPage(2, 0, {}),
              ItemLogPage(-1, 0, {})}),
        Join({StoreSearchResult(1, 1, 0, shops), StoreSearchResult(0, 0, 255, shops),
              OneShort(StoreSearchResult(1, 0, 0, shops))}),
        Join({CashItemList(2, 3, cash), CashItemList(2, 8, cash), CashItemList(2, 10, cash), CashItemList(2, -1, cash),
              CashItemList(SHRT_MAX, 0, cash), CashItemList(-1, 1, cash), OneShort(CashItemList(2, 2, cash))}),
        Join({MercenaryInfo(mercenary), QuestList(INT32_MAX, quests), OneShort(QuestList(3, quests))}),
        Join({NavigateTo(1, 111, 0, std::string(16, 'q'), -1, -1, -1), NavigateTo(255, 255, 255, "", 0, 0, 0),
              MergeItemList({}), MergeItemList({1, -1, 32767}), OneShort(MergeItemList({1, 2}))}),
        // A long offer: a thousand indexes, every one the same, then the
        // next offer while its window is open.
        Join({MergeItemList(std::vector<int16_t>(1000, 2)), MergeItemList({2, 3})}),
    };
    WritePumpSeeds(pump, "zone_list", streams);
    return 0;
}
