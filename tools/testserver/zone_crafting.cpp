/*
 * Turns the words of the craft, refine and repair lines into packets. ReadCraftingPacketLine picks
 * the branch by the first word, and the list lines share Numbers, which checks and converts their
 * arguments. `out` is written after a line has passed its checks, so a fault leaves it alone.
 */
#include "testserver/zone_crafting.h"

#include "packets/item_result_packets.h"
#include "packets/npc_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr size_t kMostEntries = 8;

// The numbers after the helper, each at most 0xffff; nothing when one is
// not a number or the count is not 1 to kMostEntries groups of `group`.
std::optional<std::vector<uint16_t>> Numbers(const std::vector<std::string>& w, size_t group) {
    // Needs at least the helper word in `w`, or the subtraction wraps; the caller turns an empty
    // line away first. For `refine-list 3 501 4 1201` the count is 4, which makes 2 groups of 2.
    const size_t count = w.size() - 1;
    if (count == 0 || count % group != 0 || count / group > kMostEntries) return std::nullopt;
    std::vector<uint16_t> out;
    for (size_t i = 1; i < w.size(); ++i) {
        const auto n = Number(w[i]);
        if (!n || *n > 0xffff) return std::nullopt;
        out.push_back(uint16_t(*n));
    }
    return out;
}

} // namespace

std::optional<std::string> ReadCraftingPacketLine(const std::vector<std::string>& w, std::vector<uint8_t>& out) {
    if (w.empty()) return std::nullopt;
    if (w[0] == "craft-list") {
        const auto ids = Numbers(w, 1);
        if (!ids) return "expected: craft-list <item id>... (1 to 8 ids)";
        out = packets::MakeTargetList(*ids);
        return std::string();
    }
    if (w[0] == "refine-list" || w[0] == "repair-list") {
        const auto pairs = Numbers(w, 2);
        if (!pairs) return "expected: " + w[0] + " <index> <item id> ... (1 to 8 pairs)";
        std::vector<packets::OfferedItem> items;
        // Numbers has made the count even, so i + 1 stays in range.
        for (size_t i = 0; i < pairs->size(); i += 2) items.push_back({(*pairs)[i], (*pairs)[i + 1]});
        out = packets::OfferedItemList(w[0] == "refine-list" ? 0x0221 : 0x01FC, items);
        return std::string();
    }
    if (w[0] == "refine-result") {
        // With any other word count the values stay empty, so the words are not indexed and the
        // check below refuses the line.
        const auto index = w.size() == 5 ? Number(w[1]) : std::nullopt, result = w.size() == 5 ? Number(w[2]) : std::nullopt;
        const auto level = w.size() == 5 && w[3] == "level" ? Number(w[4]) : std::nullopt;
        if (!index || *index > 0x7fff || !result || *result > 0x7fff || !level || *level > 0xff)
            return "expected: refine-result <index> <result> level <n> (an index and a result of 0..32767, a level of 0..255)";
        // The script line gives the index first, but RefineResult takes the result first.
        out = packets::RefineResult(int16_t(*result), int16_t(*index), int16_t(*level));
        return std::string();
    }
    return std::nullopt;
}

} // namespace testserver
