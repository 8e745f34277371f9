// The zone script's actor-effect line: the packet it sends, its place in an
// npc block, and the faults of a bad line.
#include <gtest/gtest.h>

#include "packets/actor_effect_packets.h"
#include "testserver/char_script.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

} // namespace

// A line that parses is judged by the bytes it would send: the script's first timed entry must
// hold what the packet builder makes from the same two numbers. The third case shows that a line
// inside an npc block lands in the same list.
TEST(ZoneActorEffect, AnActorEffectLineSendsItsNotice) {
    const struct {
        std::string script;
        Bytes packet;
    } cases[] = {
        {"every 30000 actor-effect 110002 204\n", packets::ActorEffect(110002, 204)},
        {"at 0 actor-effect 7 2147483647\n", packets::ActorEffect(7, 2147483647)},
        {"npc 5\nevery 24000 actor-effect 5 1021\nend\n", packets::ActorEffect(5, 1021)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.script, &error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->rules.timed.at(0).packet.bytes, c.packet) << c.script;
    }
    const struct {
        std::string script, error;
    } bad[] = {
        {"at 0 actor-effect 5\n", "line 1: expected: actor-effect <actor id> <effect id>"},
        {"at 0 actor-effect 5 -1\n", "line 1: expected: actor-effect <actor id> <effect id>"},
        {"at 0 actor-effect 5 2147483648\n", "line 1: expected: actor-effect <actor id> <effect id>"},
        {"npc 5\nevery 1000 actor-effect 6 204\nend\n", "line 2: actor 6 in the block of npc 5"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}
