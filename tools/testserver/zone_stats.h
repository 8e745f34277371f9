#pragma once
// The zone script's stats line: the user's six basic statistics and free
// status points, and the raises the server grants.
//   stats <str> <agi> <vit> <int> <dex> <luk> points <n>
// Once the client's map is loaded, the server sends them all (0x00BD) with
// the cost of raising each: (value - 1) / 10 + 2 points. A raise request
// (0x00BB) that the free points cover raises the statistic by one and
// answers 0x00BC with the new value, the points left (0x00B0 type 9) and
// the new cost (0x00BE); one they do not cover answers 0x00BC failed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

struct ZoneStats {
    std::array<uint8_t, 6> values{};
    int16_t points = 0;
};

// Takes the stats line (its words, "stats" first); the fault, or an empty
// text when the line was taken.
std::string ReadStatsLine(const std::vector<std::string>& words, std::optional<ZoneStats>& out);
// The cost of raising a statistic of that value.
uint8_t StatRaiseCost(uint8_t value);
// 0x00BD with the statistics, their costs and the free points.
packets::Bytes StatsStream(const ZoneStats& stats);
// The answers to a raise request 0x00BB; nothing for any other packet.
std::vector<packets::Bytes> AnswerStatRaise(ZoneStats& stats, const std::vector<uint8_t>& request);

} // namespace testserver
