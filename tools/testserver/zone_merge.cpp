/*
 * Builds the two item merge packets from script words that start at `from`. A line is checked
 * completely before `out` is written, so a faulty one leaves the caller's bytes as they were.
 */
#include "testserver/zone_merge.h"

#include "packets/zone_list_packets.h"
#include "packets/zone_social_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {
// An offer the client's packet can carry (its length is 16 bits).
constexpr size_t kMostOffered = 1000;
} // namespace

std::optional<std::string> ReadMergeLine(const std::vector<std::string>& w, size_t from, packets::Bytes& out) {
    if (from >= w.size()) return std::nullopt;
    // Counts the words after the helper's name. The test above keeps `from` below the size,
    // without which this unsigned subtraction would wrap.
    const size_t args = w.size() - from - 1;
    if (w[from] == "merge-offer") {
        constexpr const char* kUsage = "expected: merge-offer <inventory index> ... (at most 1000)";
        if (args > kMostOffered) return kUsage;
        std::vector<int16_t> indices;
        for (size_t at = from + 1; at < w.size(); ++at) {
            const auto index = Number(w[at]);
            // Indices travel as signed 16-bit numbers, so 32767 is the highest accepted.
            if (!index || *index > 0x7fff) return kUsage;
            indices.push_back(int16_t(*index));
        }
        out = packets::MergeItemList(indices);
        return std::string();
    }
    if (w[from] == "merge-result") {
        // With other than three arguments the values stay empty and the check below refuses the
        // line.
        const auto index = args == 3 ? Number(w[from + 1]) : std::nullopt;
        const auto count = args == 3 ? Number(w[from + 2]) : std::nullopt;
        const auto result = args == 3 ? Number(w[from + 3]) : std::nullopt;
        if (!index || !count || !result || *index > 0xffff || *count > 0xffff || *result > 0xff)
            return "expected: merge-result <inventory index> <new count> <result 0|1|2>";
        out = packets::MergeResult(uint16_t(*index), uint16_t(*count), uint8_t(*result));
        return std::string();
    }
    return std::nullopt;
}

} // namespace testserver
