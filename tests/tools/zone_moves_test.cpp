// The zone server's walking lines: what a script reads, the packets that
// follow the map-loaded notice, and the walk requests answered or dropped.
#include <gtest/gtest.h>

#include "packets/move_packets.h"
#include "testserver/char_script.h"
#include "testserver/zone_moves.h"

namespace {

// Reduces each packet to its first byte, the low byte of its little-endian id, so that a whole
// answer can be compared as a short list. An empty packet makes at() throw and fails the test.
std::vector<uint8_t> Ids(const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> ids;
    for (const auto& p : packets) ids.push_back(p.at(0));
    return ids;
}

// One script sets every walking field, then each faulty line is parsed as a script of its own.
TEST(ZoneMoves, ScriptLinesAndTheirFaults) {
    std::string error;
    const auto script = testserver::ParseZoneScript(
        "cell 72 837 6\nactor 110001 1002 74 837\nactor-walk 74 833\nactor-attack\nwalk-to 75 837\n", &error);
    ASSERT_TRUE(script) << error;
    const testserver::ZoneMoves& m = script->moves;
    EXPECT_TRUE(m.hasActor && m.actorWalks && m.actorAttacks && m.expectsWalk);
    EXPECT_EQ(m.actorId, 110001u);
    EXPECT_EQ(m.actorWalkY, 833);
    EXPECT_EQ(m.walkX, 75);
    // In turn: an actor without its y, a cell coordinate of 1024, a goal with one coordinate, and
    // a word after a line that takes none.
    for (const char* bad : {"actor 1 2 3\n", "actor-walk 1024 0\n", "walk-to 5\n", "actor-attack now\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
}

TEST(ZoneMoves, TheActorAppearsWalksAndAttacksAfterTheMapLoads) {
    testserver::ZoneMoves m;
    m.hasActor = m.actorWalks = m.actorAttacks = true;
    m.actorId = 900, m.actorJob = 1002, m.actorX = 74, m.actorY = 837, m.actorWalkX = 74, m.actorWalkY = 833;
    int x = 72, y = 837;
    // A 19-byte entry request, id 0x0958, with account 7 in the four bytes after the id. It gets
    // no answer here, but the account is kept in m, so it has to come before the map-loaded notice
    // for the attack to have its target.
    const std::vector<uint8_t> entry = {0x58, 0x09, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(testserver::AnswerZoneMoves(m, entry, 5, x, y).empty());
    EXPECT_EQ(m.accountId, 7u);
    const auto answers = testserver::AnswerZoneMoves(m, {0x7D, 0x00}, 5, x, y);
    EXPECT_EQ(Ids(answers), (std::vector<uint8_t>{0x78, 0x86, 0x8A}));
    EXPECT_EQ(answers.at(0).size(), 55u);
    // The move runs from the actor's cell to its walk goal, and its last value is the 5 passed to
    // AnswerZoneMoves as the time.
    EXPECT_EQ(answers.at(1), packets::ActorMove(900, {74, 837, 74, 833, 8, 8, 5}));
    EXPECT_EQ(answers.at(2).at(6), 7);  // the user is the target
}

// With after-user-walk, the map load brings only the actor's appearance. A refused walk does not
// set it off; the first answered one does, and a second answered walk does not start it again.
TEST(ZoneMoves, AnActorThatWaitsForTheUserSetsOffWithTheFirstAnsweredWalk) {
    std::string error;
    const auto script = testserver::ParseZoneScript(
        "actor 900 1002 20 12\nactor-walk 20 8 after-user-walk\nwalk-to 17 12\n", &error);
    ASSERT_TRUE(script) << error;
    // A copy, because AnswerZoneMoves changes the moves it is given, and what it keeps carries
    // over from one call to the next.
    testserver::ZoneMoves m = script->moves;
    EXPECT_FALSE(testserver::ParseZoneScript("actor-walk 20 8 later\n", &error));
    int x = 18, y = 10;
    EXPECT_EQ(Ids(testserver::AnswerZoneMoves(m, {0x7D, 0x00}, 5, x, y)), (std::vector<uint8_t>{0x78}));
    // The script expects 17,12, so 16,12 gets no packet.
    EXPECT_TRUE(testserver::AnswerZoneMoves(m, packets::WalkRequest(16, 12), 7, x, y).empty());  // refused
    const auto answers = testserver::AnswerZoneMoves(m, packets::WalkRequest(17, 12), 9, x, y);
    EXPECT_EQ(Ids(answers), (std::vector<uint8_t>{0x87, 0x86}));
    // The actor's move carries 9, the time of the walk that released it, not the 5 of the map load
    // or the 7 of the refused request.
    EXPECT_EQ(answers.at(1), packets::ActorMove(900, {20, 12, 20, 8, 8, 8, 9}));
    EXPECT_EQ(Ids(testserver::AnswerZoneMoves(m, packets::WalkRequest(17, 12), 11, x, y)),
              (std::vector<uint8_t>{0x87}));
}

// x and y are the user's cell, read and updated by the call. A request for another cell is only
// counted in wrongWalks.
TEST(ZoneMoves, AWalkRequestToTheExpectedCellIsAnsweredFromTheUsersCell) {
    testserver::ZoneMoves m;
    m.expectsWalk = true, m.walkX = 75, m.walkY = 837;
    int x = 72, y = 837;
    EXPECT_TRUE(testserver::AnswerZoneMoves(m, packets::WalkRequest(76, 837), 9, x, y).empty());
    EXPECT_EQ(m.wrongWalks, 1);
    const auto answers = testserver::AnswerZoneMoves(m, packets::WalkRequest(75, 837), 9, x, y);
    ASSERT_EQ(answers.size(), 1u);
    // The walk still starts at 72,837, which shows that the refused request left the user's cell
    // alone.
    EXPECT_EQ(answers[0], packets::PlayerMove({72, 837, 75, 837, 8, 8, 9}));
    EXPECT_EQ(x, 75);
}

} // namespace

namespace {

// The actor turns by the cell the user is heading for, not the one the user leaves. The script has
// no walk-to line, and each of these walks is answered.
TEST(ZoneMoves, AFacingActorTurnsTowardEachGoalOfTheUser) {
    std::string error;
    const auto script = testserver::ParseZoneScript("appear stand 110021 1490 20 20 dir 4\nface-user 110021\n", &error);
    ASSERT_TRUE(script) << error;
    testserver::ZoneMoves m = script->moves;
    ASSERT_EQ(m.facers.size(), 1u);
    // The facer takes its cell from the appear line with the same id; face-user itself gives none.
    EXPECT_EQ(m.facers[0].x, 20);
    // Directions count anticlockwise from north (+y); the actor's own cell
    // faces south.
    const struct Case {
        // Goals around the actor at 20,20. For example 15,25 is 5 west and 5 north, direction 1,
        // while 24,21 is 4 east and only 1 north and counts as plain east, 6.
        int x, y, dir;
    } cases[] = {{20, 25, 0}, {15, 25, 1}, {15, 20, 2}, {15, 15, 3}, {20, 15, 4},
                 {25, 15, 5}, {25, 20, 6}, {25, 25, 7}, {20, 20, 4}, {24, 21, 6}};
    int x = 18, y = 18;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const auto answers = testserver::AnswerZoneMoves(m, packets::WalkRequest(c.x, c.y), 9, x, y);
        // The user's own move comes first, the actor's turn second.
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[1], packets::ActorTurn(110021, 0, c.dir));
    }
    // In turn: an id no appear line introduced, no id, and a word too many.
    for (const char* bad : {"face-user 110021\n", "appear stand 7 1490 1 1\nface-user\n", "appear stand 7 1490 1 1\nface-user 7 8\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
}

} // namespace
