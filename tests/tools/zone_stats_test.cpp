// The zone script's stats line: the statistics sent once the map is loaded
// and the raises the free points cover.
#include <gtest/gtest.h>

#include "packets/character_packets.h"
#include "packets/character_packets_params.h"
#include "testserver/zone_stats.h"

namespace {

using testserver::ZoneStats;

std::vector<uint8_t> Raise(int type) { return {0xBB, 0x00, uint8_t(type), uint8_t(type >> 8), 1}; }

TEST(ZoneStats, TheLineIsReadOnceAndItsFaultsAreNamed) {
    struct Case {
        std::vector<std::string> words;
        bool taken;
    } cases[] = {
        {{"stats", "5", "4", "6", "3", "7", "2", "points", "3"}, true},
        {{"stats", "5", "4", "6", "3", "7", "points", "3"}, false},        // five statistics
        {{"stats", "5", "4", "6", "3", "7", "0", "points", "3"}, false},   // a statistic of 0
        {{"stats", "5", "4", "6", "3", "7", "256", "points", "3"}, false}, // above a byte
        {{"stats", "5", "4", "6", "3", "7", "2", "point", "3"}, false},
        {{"stats", "5", "4", "6", "3", "7", "2", "points", "40000"}, false},
    };
    for (const Case& c : cases) {
        std::optional<ZoneStats> stats;
        EXPECT_EQ(testserver::ReadStatsLine(c.words, stats).empty(), c.taken) << c.words.size();
        EXPECT_EQ(stats.has_value(), c.taken);
    }
    std::optional<ZoneStats> twice;
    ASSERT_TRUE(testserver::ReadStatsLine(cases[0].words, twice).empty());
    EXPECT_FALSE(testserver::ReadStatsLine(cases[0].words, twice).empty());
}

TEST(ZoneStats, TheStreamCarriesValuesCostsAndPoints) {
    const ZoneStats stats{{5, 4, 6, 3, 11, 2}, 3};
    packets::AllStats expected;
    expected.statusPoints = 3;
    expected.stats = {5, 4, 6, 3, 11, 2};
    expected.costs = {2, 2, 2, 2, 3, 2};
    EXPECT_EQ(testserver::StatsStream(stats), packets::AllStatsPacket(expected));
}

TEST(ZoneStats, RaisesAreGrantedWhileThePointsCoverThem) {
    ZoneStats stats{{5, 4, 6, 3, 10, 2}, 3};
    // The first raise costs 2: granted, the new value, one point left, the cost again.
    EXPECT_EQ(testserver::AnswerStatRaise(stats, Raise(13)),
              (std::vector<packets::Bytes>{packets::StatRaiseResult(13, true, 6), packets::ParamChange(9, 1),
                                           packets::StatCost(32, 2)}));
    // One point does not cover the next: refused with the value kept.
    EXPECT_EQ(testserver::AnswerStatRaise(stats, Raise(14)),
              (std::vector<packets::Bytes>{packets::StatRaiseResult(14, false, 4)}));
    EXPECT_EQ(stats.values[1], 4);
    // A type outside the six is refused; other packets get nothing.
    EXPECT_EQ(testserver::AnswerStatRaise(stats, Raise(19)),
              (std::vector<packets::Bytes>{packets::StatRaiseResult(19, false, 0)}));
    EXPECT_TRUE(testserver::AnswerStatRaise(stats, {0xBB, 0x00, 13}).empty());  // cut short
    EXPECT_TRUE(testserver::AnswerStatRaise(stats, {0xBF, 0x00, 13, 0, 1}).empty());
    // Crossing ten raises the cost: 10 costs 2, 11 costs 3.
    ZoneStats rich{{10, 1, 1, 1, 1, 1}, 10};
    const auto answers = testserver::AnswerStatRaise(rich, Raise(13));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], packets::StatCost(32, 3));
    EXPECT_EQ(rich.points, 8);
}

} // namespace
