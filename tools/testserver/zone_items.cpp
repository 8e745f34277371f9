/*
 * Turns the words of an inventory line into two packets laid end to end, the normal items and then
 * the equipment. One pass over the words checks each group and sorts it into one of two lists,
 * while a single counter numbers both. The output is written only after the whole line has passed,
 * so a fault leaves it untouched.
 */
#include "testserver/zone_items.h"

#include <optional>

#include "packets/item_packets.h"
#include "testserver/script_words.h"

namespace testserver {

std::string ReadInventoryLine(const std::vector<std::string>& w, size_t from, std::vector<uint8_t>& bytes) {
    constexpr const char* kUsage =
        "expected: inventory [item <id> <type> <count>]... [worn|gear <id> <type> <mask> [look <n>]]...";
    std::vector<packets::WireItem> normal, worn;
    int16_t index = 2;
    size_t at = from + 1;
    if (at >= w.size()) return kUsage;
    while (at < w.size()) {
        const bool isItem = w[at] == "item", isWorn = w[at] == "worn", isGear = w[at] == "gear";
        // Each number is read only if the one before it was, so a missing or bad word leaves the
        // value empty. Testing the value first therefore makes it valid to read the id and type
        // below.
        const std::optional<uint32_t> id = at + 3 < w.size() ? Number(w[at + 1]) : std::nullopt;
        const std::optional<uint32_t> type = id ? Number(w[at + 2]) : std::nullopt;
        const std::optional<uint32_t> value = type ? Number(w[at + 3]) : std::nullopt;
        if ((!isItem && !isWorn && !isGear) || !value || *id == 0 || *id > 0xffff || *type > 0xff) return kUsage;
        // Stops before the signed 16-bit counter could overflow.
        if (index == 0x7fff) return "inventory: too many items";
        packets::WireItem item;
        // Indices follow script order across both lists: item, worn, item get 2, 3 and 4.
        item.index = index++;
        item.id = uint16_t(*id);
        item.type = uint8_t(*type);
        if (isItem) {
            if (*value == 0 || *value > 0x7fff) return "inventory: a count is 1 to 32767";
            item.count = int16_t(*value);
            normal.push_back(item);
        } else {
            if (*value == 0) return "inventory: a worn item needs its location mask";
            item.location = *value;
            item.wornAt = isWorn ? *value : 0;  // gear waits in the bag
        }
        at += 4;
        // Equipment may name the look it gives its wearer.
        if (!isItem && at < w.size() && w[at] == "look") {
            const std::optional<uint32_t> look = at + 1 < w.size() ? Number(w[at + 1]) : std::nullopt;
            if (!look || *look > 0xffff) return "inventory: a look is 0 to 65535";
            item.look = uint16_t(*look);
            at += 2;
        }
        // Equipment is stored only now because the list takes a copy, which would miss a look read
        // later.
        if (!isItem) worn.push_back(item);
    }
    // ZoneBag::Observe expects this order, with the equipment list starting where the first list
    // ends.
    bytes = packets::ItemList(0x0991, packets::ItemFormat::F24, normal);
    const packets::Bytes equipment = packets::ItemList(0x0992, packets::ItemFormat::E31, worn);
    bytes.insert(bytes.end(), equipment.begin(), equipment.end());
    return {};
}

} // namespace testserver
