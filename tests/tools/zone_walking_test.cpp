// The zone server walking over the sample map's grid: the user's walk
// requests answered with routes the client's finder takes, and the local
// world's actors wandering on their schedule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "packets/move_packets.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "testserver/zone_grid.h"
#include "testserver/zone_moves.h"
#include "testserver/zone_wander.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The start and goal cells of the packed move field at `at`.
struct Move {
    int startX = 0, startY = 0, goalX = 0, goalY = 0;
};
Move Unpack(const Bytes& p, size_t at) {
    const uint8_t* m = p.data() + at;
    return {m[0] * 4 + (m[1] >> 6), ((m[1] << 4) & 0x3FF) + (m[2] >> 4), ((m[2] << 6) & 0x3FF) + (m[3] >> 2),
            ((m[3] << 8) & 0x3FF) + m[4]};
}
uint32_t U32(const Bytes& p, size_t at) {
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}

std::shared_ptr<testserver::ZoneGrid> SampleGrid() { return testserver::ZoneGrid::SampleMap("tarnwick01"); }

// Every step of the route lies on a walkable cell next to the one before,
// from the start to the goal.
void ExpectWalkableRoute(testserver::ZoneGrid& grid, const Move& move, uint32_t tick) {
    CPathInfo route;
    ASSERT_TRUE(grid.Route(move.startX, move.startY, move.goalX, move.goalY, tick, 150, route));
    ASSERT_GE(route.m_steps.size(), 2u);
    EXPECT_EQ(route.m_steps.front().x, move.startX);
    EXPECT_EQ(route.m_steps.front().y, move.startY);
    EXPECT_EQ(route.m_steps.back().x, move.goalX);
    EXPECT_EQ(route.m_steps.back().y, move.goalY);
    for (size_t i = 1; i < route.m_steps.size(); ++i) {
        const PATH_STEP& a = route.m_steps[i - 1];
        const PATH_STEP& b = route.m_steps[i];
        EXPECT_TRUE(grid.Walkable(b.x, b.y)) << b.x << "," << b.y;
        EXPECT_LE(std::abs(b.x - a.x), 1);
        EXPECT_LE(std::abs(b.y - a.y), 1);
    }
}

TEST(ZoneGrid, TheSampleMapReadsAndOtherNamesAndBadBytesDoNot) {
    const auto grid = SampleGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Width(), 24);
    EXPECT_EQ(grid->Height(), 16);
    // The ridge along column 16 is closed but for its gap (rows 6 to 8).
    EXPECT_FALSE(grid->Walkable(16, 2));
    EXPECT_TRUE(grid->Walkable(16, 7));
    EXPECT_FALSE(grid->Walkable(24, 3));
    EXPECT_FALSE(testserver::ZoneGrid::SampleMap("tarnwick09"));
    EXPECT_FALSE(testserver::ZoneGrid::Read({'L', 'M', 'A', 'T', 1, 2, 9, 0, 0, 0, 9, 0, 0, 0}));
    std::string error;
    EXPECT_FALSE(testserver::ParseZoneScript("grid nowhere\n", &error));
    EXPECT_EQ(error, "line 1: the sample world has no map nowhere");
}

// The user stands east of the ridge, at (18, 10).
class GridWalks : public ::testing::Test {
protected:
    GridWalks() { moves.grid = SampleGrid(); }
    Bytes Walk(int toX, int toY, uint32_t tick) {
        const auto answers = testserver::AnswerZoneMoves(moves, packets::WalkRequest(toX, toY), tick, x, y);
        return answers.empty() ? Bytes{} : answers.at(0);
    }
    testserver::ZoneMoves moves;
    int x = 18, y = 10;
};

TEST_F(GridWalks, AReachableCellIsWalkedToAlongWalkableCells) {
    // West through the ridge's gap, then back to a cell beside the start.
    const struct { int x, y; } goals[] = {{12, 7}, {17, 9}, {20, 13}};
    uint32_t tick = 100000;
    for (const auto& goal : goals) {
        const int fromX = x, fromY = y;
        const Bytes walk = Walk(goal.x, goal.y, tick);
        ASSERT_EQ(walk.size(), 12u) << goal.x << "," << goal.y;
        EXPECT_EQ(walk[0], 0x87);
        EXPECT_EQ(U32(walk, 2), tick);
        const Move move = Unpack(walk, 6);
        EXPECT_EQ(move.startX, fromX);
        EXPECT_EQ(move.startY, fromY);
        EXPECT_EQ(move.goalX, goal.x);
        EXPECT_EQ(move.goalY, goal.y);
        ExpectWalkableRoute(*moves.grid, move, tick);
        EXPECT_EQ(x, goal.x);
        EXPECT_EQ(y, goal.y);
        tick += 60000;  // each walk long ended before the next
    }
    EXPECT_EQ(moves.refusedWalks, 0);
}

TEST_F(GridWalks, ACellTheRouteCannotReachGetsNoWalk) {
    // The ridge, outside the grid, the user's own cell.
    const struct { int x, y; } goals[] = {{16, 2}, {30, 5}, {18, 10}};
    for (const auto& goal : goals) EXPECT_TRUE(Walk(goal.x, goal.y, 100000).empty()) << goal.x << "," << goal.y;
    EXPECT_EQ(moves.refusedWalks, 3);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 10);
}

TEST_F(GridWalks, ANewRequestStartsWhereTheWalkHasGot) {
    ASSERT_FALSE(Walk(12, 7, 100000).empty());
    // 400 ms in, at 150 ms a cell, the user is on the route's third or
    // fourth cell: the next walk starts from the cell stepped onto next.
    CPathInfo route;
    ASSERT_TRUE(moves.grid->Route(18, 10, 12, 7, 100000, 150, route));
    uint32_t arrival = 0;
    float nextX = 0, nextY = 0;
    ASSERT_GE(route.GetNextCell(100400, arrival, nextX, nextY), 0);
    // A refused request mid-walk changes nothing.
    EXPECT_TRUE(Walk(16, 2, 100400).empty());
    const Bytes walk = Walk(20, 13, 100400);
    ASSERT_FALSE(walk.empty());
    const Move move = Unpack(walk, 6);
    EXPECT_EQ(move.startX, int(nextX));
    EXPECT_EQ(move.startY, int(nextY));
    EXPECT_NE(move.startX, 12);
    ExpectWalkableRoute(*moves.grid, move, 100400);
}

TEST_F(GridWalks, TheScriptsExpectedCellStillComesFirst) {
    moves.expectsWalk = true, moves.walkX = 20, moves.walkY = 13;
    EXPECT_TRUE(Walk(12, 7, 100000).empty());
    EXPECT_EQ(moves.wrongWalks, 1);
    EXPECT_EQ(moves.refusedWalks, 0);
    EXPECT_FALSE(Walk(20, 13, 100000).empty());
}

std::string LocalWorldZone() {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto text = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!text) return {};
    return testserver::SectionText(*text, "zone").value_or("");
}

TEST(ZoneWander, LinesAndTheirFaults) {
    const std::string head = "grid tarnwick01\nappear stand 7 1002 20 12 speed 200\n";
    std::string error;
    const auto script = testserver::ParseZoneScript(head + "wander 7 every 900 within 2 seed 5\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->wanderers.size(), 1u);
    const testserver::ZoneWanderer& w = script->wanderers[0];
    EXPECT_EQ(w.homeX, 20);
    EXPECT_EQ(w.homeY, 12);
    EXPECT_EQ(w.msPerCell, 200);
    EXPECT_EQ(w.everyMs, 900u);
    EXPECT_EQ(w.radius, 2);
    EXPECT_EQ(w.seed, 5u);

    const struct { std::string text, error; } faults[] = {
        {"appear stand 7 1002 20 12\nwander 7 every 900 within 2\n", "line 2: a grid line must come before wander"},
        {head + "wander 8 every 900 within 2\n", "line 3: no appear line before this one names actor 8"},
        {head + "wander 7 every 50 within 2\n", "line 3: every takes 100 to 3600000 ms"},
        {head + "wander 7 every 900 within 13\n", "line 3: within takes 1 to 12 cells"},
        {head + "wander 7 every 900 within 0\n", "line 3: within takes 1 to 12 cells"},
        {head + "wander 7 each 900 within 2\n", "line 3: expected: wander <actor id> every <ms> within <cells> [seed <n>]"},
        {head + "wander 7 every 900 within 2 sead 4\n",
         "line 3: expected: wander <actor id> every <ms> within <cells> [seed <n>]"},
        {head + "wander 7 every 900 within 2\nwander 7 every 500 within 1\n", "line 4: actor 7 wanders already"},
    };
    for (const auto& f : faults) {
        EXPECT_FALSE(testserver::ParseZoneScript(f.text, &error)) << f.text;
        EXPECT_EQ(error, f.error);
    }
}

// The local world's own zone script: its monster wanders.
class LocalWorldWander : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = testserver::ParseZoneScript(LocalWorldZone(), &error);
        ASSERT_TRUE(parsed) << error;
        script = *parsed;
        ASSERT_TRUE(script.moves.grid);
        // The monster's walks (Corwen Ashby wanders by the mill as well).
        std::erase_if(script.wanderers, [](const testserver::ZoneWanderer& w) { return w.actorId != 110001; });
        ASSERT_EQ(script.wanderers.size(), 1u);
    }
    testserver::ZoneScript script;
};

TEST_F(LocalWorldWander, WalksComeOnScheduleToWalkableCellsNearHome) {
    const testserver::ZoneWanderer line = script.wanderers[0];
    testserver::ZoneGrid& grid = *script.moves.grid;
    testserver::ZoneWandering wandering(script.wanderers);
    EXPECT_TRUE(wandering.Due(500000, grid).empty());  // the map is not loaded yet

    const uint32_t loaded = 100000;
    wandering.Start(loaded);
    EXPECT_TRUE(wandering.Due(loaded + line.everyMs - 1, grid).empty());
    int x = line.homeX, y = line.homeY;
    uint32_t tick = loaded + line.everyMs;
    std::set<std::pair<int, int>> goals;
    for (int walk = 0; walk < 60; ++walk) {
        const auto walks = wandering.Due(tick, grid);
        ASSERT_EQ(walks.size(), 1u) << "walk " << walk;
        const Bytes& p = walks[0];
        ASSERT_EQ(p.size(), 16u);
        EXPECT_EQ(p[0], 0x86);
        EXPECT_EQ(U32(p, 2), line.actorId);
        EXPECT_EQ(U32(p, 12), tick);
        const Move move = Unpack(p, 6);
        // Each walk starts where the last one ended.
        EXPECT_EQ(move.startX, x);
        EXPECT_EQ(move.startY, y);
        EXPECT_LE(std::abs(move.goalX - line.homeX), line.radius);
        EXPECT_LE(std::abs(move.goalY - line.homeY), line.radius);
        ExpectWalkableRoute(grid, move, tick);
        goals.insert({move.goalX, move.goalY});
        x = move.goalX, y = move.goalY;
        // The next walk waits for the arrival and one more interval.
        CPathInfo route;
        ASSERT_TRUE(grid.Route(move.startX, move.startY, move.goalX, move.goalY, tick, line.msPerCell, route));
        const uint32_t next = route.GetEndTime() + line.everyMs;
        EXPECT_TRUE(wandering.Due(next - 1, grid).empty());
        tick = next;
    }
    EXPECT_GT(goals.size(), 5u);  // it goes about, not to and fro
    ASSERT_EQ(wandering.Places().size(), 1u);
    EXPECT_EQ(wandering.Places()[0].x, x);
}

TEST_F(LocalWorldWander, TheSameSeedWalksTheSameWay) {
    auto walks = [&](uint32_t seed) {
        std::vector<testserver::ZoneWanderer> lines = script.wanderers;
        lines[0].seed = seed;
        testserver::ZoneWandering wandering(lines);
        wandering.Start(0);
        std::vector<Bytes> sent;
        // A late server sends one walk per wanderer, not the ones it missed.
        for (uint32_t tick = 0; tick < 200000; tick += 5000) {
            const auto due = wandering.Due(tick, *script.moves.grid);
            EXPECT_LE(due.size(), 1u);
            sent.insert(sent.end(), due.begin(), due.end());
        }
        return sent;
    };
    const auto first = walks(11);
    EXPECT_GE(first.size(), 30u);
    EXPECT_EQ(first, walks(11));
    EXPECT_NE(first, walks(12));
}

// A held wanderer (one the user fights) walks no more, wherever its last
// walk took it; released, it goes about on its schedule again.
TEST_F(LocalWorldWander, AHeldWandererStandsUntilReleased) {
    testserver::ZoneGrid& grid = *script.moves.grid;
    testserver::ZoneWandering wandering(script.wanderers);
    wandering.Start(0);
    uint32_t tick = 0;
    for (; tick < 60000 && wandering.Due(tick, grid).empty(); tick += 100) {}
    ASSERT_LT(tick, 60000u) << "no first walk";
    const auto before = wandering.Places();
    wandering.Hold(script.wanderers[0].actorId);
    wandering.Hold(4242);  // no such wanderer: nothing changes
    for (tick += 100; tick < 120000; tick += 100) ASSERT_TRUE(wandering.Due(tick, grid).empty()) << tick;
    ASSERT_EQ(wandering.Places().size(), 1u);
    EXPECT_EQ(wandering.Places()[0].x, before[0].x);
    EXPECT_EQ(wandering.Places()[0].y, before[0].y);

    wandering.ReleaseAll();
    size_t walks = 0;
    for (uint32_t later = tick; later < tick + 60000; later += 100) walks += wandering.Due(later, grid).size();
    EXPECT_GE(walks, 3u);
}

} // namespace

// --- the timed attack on the user ---
namespace {

TEST(ZoneAttack, TheActorStrikesTheUserEachPeriodFromTheLoadedMapOn) {
    testserver::ZoneMoves moves;
    EXPECT_EQ(*testserver::ReadZoneMoveLine({"actor-attack", "110001", "every", "6000"}, moves), "");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"actor-attack", "110001", "every"}, {"actor-attack", "0", "every", "6000"},
          {"actor-attack", "110001", "every", "20"}, {"actor-attack", "110001", "each", "6000"}}) {
        testserver::ZoneMoves other;
        EXPECT_NE(*testserver::ReadZoneMoveLine(bad, other), "") << bad.size();
    }
    EXPECT_FALSE(testserver::DueZoneAttack(moves, 50000));  // not before the map is loaded
    int x = 0, y = 0;
    testserver::AnswerZoneMoves(moves, {0x58, 0x09, 0x41, 0x42, 0x0f, 0x00}, 1000, x, y);  // the entry: account id
    testserver::AnswerZoneMoves(moves, {0x7d, 0x00}, 1000, x, y);
    EXPECT_FALSE(testserver::DueZoneAttack(moves, 6999));
    const auto hit = testserver::DueZoneAttack(moves, 7000);
    ASSERT_TRUE(hit);
    ASSERT_GE(hit->size(), 10u);
    EXPECT_EQ((*hit)[0] | (*hit)[1] << 8, 0x008A);
    EXPECT_EQ(U32(*hit, 2), 110001u);
    EXPECT_EQ(U32(*hit, 6), 0x000f4241u);
    EXPECT_FALSE(testserver::DueZoneAttack(moves, 12999));
    EXPECT_TRUE(testserver::DueZoneAttack(moves, 13000));
}

TEST(ZoneAttack, ATimedAttackCarriesTheDamageItNames) {
    auto firstHit = [](const std::vector<std::string>& line) {
        testserver::ZoneMoves moves;
        EXPECT_EQ(*testserver::ReadZoneMoveLine(line, moves), "");
        int x = 0, y = 0;
        testserver::AnswerZoneMoves(moves, {0x58, 0x09, 0x41, 0x42, 0x0f, 0x00}, 0, x, y);
        testserver::AnswerZoneMoves(moves, {0x7d, 0x00}, 0, x, y);
        return testserver::DueZoneAttack(moves, 4000).value_or(std::vector<uint8_t>{});
    };
    constexpr size_t kDamageAt = 22;  // after the ids, the tick and both motions
    const std::vector<uint8_t> bite = firstHit({"actor-attack", "110001", "every", "4000", "damage", "4"});
    ASSERT_GE(bite.size(), kDamageAt + 2);
    EXPECT_EQ(bite[kDamageAt] | bite[kDamageAt + 1] << 8, 4);
    const std::vector<uint8_t> plain = firstHit({"actor-attack", "110001", "every", "4000"});
    ASSERT_GE(plain.size(), kDamageAt + 2);
    EXPECT_EQ(plain[kDamageAt] | plain[kDamageAt + 1] << 8, 7);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"actor-attack", "110001", "every", "4000", "damage"},
          {"actor-attack", "110001", "every", "4000", "damage", "40000"},
          {"actor-attack", "110001", "every", "4000", "harm", "4"}}) {
        testserver::ZoneMoves other;
        EXPECT_NE(*testserver::ReadZoneMoveLine(bad, other), "") << bad.back();
    }
}

} // namespace
