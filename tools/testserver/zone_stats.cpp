/*
 * Reads the starting statistics, sends them as one packet and grants raises. AnswerStatRaise
 * changes the ZoneStats it is given, so a StatsStream built later from the same object shows the
 * raised values.
 */
#include "testserver/zone_stats.h"

#include "packets/character_packets_params.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr uint16_t kRaiseRequest = 0x00BB;
constexpr int kFirstStat = 13, kFirstCost = 32, kStatusPoints = 9;
constexpr uint32_t kMostStat = 255;

} // namespace

std::string ReadStatsLine(const std::vector<std::string>& w, std::optional<ZoneStats>& out) {
    constexpr const char* kUsage = "expected: stats <str> <agi> <vit> <int> <dex> <luk> points <n>";
    if (w.size() != 9 || w[7] != "points") return kUsage;
    ZoneStats stats;
    // Words 1 to 6 are the statistics, word 7 is `points` and word 8 its number.
    for (size_t i = 0; i < stats.values.size(); ++i) {
        const auto value = Number(w[1 + i]);
        if (!value || *value == 0 || *value > kMostStat) return kUsage;
        stats.values[i] = uint8_t(*value);
    }
    const auto points = Number(w[8]);
    if (!points || *points > 0x7fff) return kUsage;
    stats.points = int16_t(*points);
    // A second line is refused only after it has proved well formed, and the first one stays in
    // force.
    if (out) return "stats: one line only";
    out = stats;
    return {};
}

// The division drops the remainder, so the cost climbs every ten values: 1 to 10 cost 2, 11 costs
// 3 and 99 costs 98 / 10 + 2 = 11.
uint8_t StatRaiseCost(uint8_t value) { return uint8_t((value - 1) / 10 + 2); }

packets::Bytes StatsStream(const ZoneStats& stats) {
    packets::AllStats all;
    all.statusPoints = stats.points;
    for (size_t i = 0; i < stats.values.size(); ++i) {
        all.stats[i] = stats.values[i];
        all.costs[i] = StatRaiseCost(stats.values[i]);
    }
    return packets::AllStatsPacket(all);
}

std::vector<packets::Bytes> AnswerStatRaise(ZoneStats& stats, const std::vector<uint8_t>& request) {
    if (request.size() < 5 || (request[0] | request[1] << 8) != kRaiseRequest) return {};
    const int type = request[2] | request[3] << 8;
    // Types 13 to 18 become indexes 0 to 5; other types get a failed answer.
    const int index = type - kFirstStat;
    if (index < 0 || index >= int(stats.values.size())) return {packets::StatRaiseResult(type, false, 0)};
    uint8_t& value = stats.values[size_t(index)];
    const uint8_t cost = StatRaiseCost(value);
    if (stats.points < cost || value >= kMostStat) return {packets::StatRaiseResult(type, false, value)};
    stats.points = int16_t(stats.points - cost);
    ++value;
    // The cost sent is that of the next raise. Raising 10 spends 2 points and reports 3 for the
    // new value 11.
    return {packets::StatRaiseResult(type, true, value), packets::ParamChange(kStatusPoints, stats.points),
            packets::StatCost(kFirstCost + index, StatRaiseCost(value))};
}

} // namespace testserver
