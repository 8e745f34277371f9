// The zone script's shortcuts line: the slots it names go out in 0x02B9 at
// their places, every other slot empty; a bad line says what it expects.
#include <gtest/gtest.h>

#include "packets/character_packets_params.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"

namespace {

using packets::ShortcutSlot;
using testserver::ParseZoneScript;

constexpr const char* kUsage = "line 1: expected: shortcuts <slot 0-26> <kind 0|1> <id> <level> ... (each slot once)";

TEST(ZoneShortcuts, TheLineSendsItsSlotsInPlace) {
    std::vector<ShortcutSlot> spread(27);
    spread[0] = {1, 40, 1};
    spread[26] = {0, 7001, 0};
    spread[9] = {1, 30, 65535};
    const struct {
        std::string line;
        packets::Bytes packet;
    } cases[] = {
        {"at 0 shortcuts 0 1 40 1 1 0 7001 0\n", packets::ShortcutSlots({{1, 40, 1}, {0, 7001, 0}}, false)},
        {"at 0 shortcuts 26 0 7001 0 0 1 40 1 9 1 30 65535\n", packets::ShortcutSlots(spread, false)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->rules.timed.size(), 1u) << c.line;
        EXPECT_EQ(script->rules.timed[0].packet.bytes, c.packet) << c.line;
        EXPECT_EQ(c.packet.size(), 191u);
    }
}

TEST(ZoneShortcuts, ABadLineIsRefused) {
    for (const char* line : {
             "at 0 shortcuts\n",                       // no slot
             "at 0 shortcuts 0 1 40\n",                // a slot cut short
             "at 0 shortcuts 27 1 40 1\n",             // past the slots 0x02B9 carries
             "at 0 shortcuts 0 2 40 1\n",              // neither item nor skill
             "at 0 shortcuts 0 1 0 1\n",               // no id
             "at 0 shortcuts 0 0 7001 3\n",            // an item with a level
             "at 0 shortcuts 0 1 40 65536\n",          // a level past 16 bits
             "at 0 shortcuts 0 1 40 1 0 1 41 1\n",     // a slot twice
             "at 0 shortcuts x 1 40 1\n",              // not a number
         }) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(line, &error)) << line;
        EXPECT_EQ(error, kUsage) << line;
    }
}

} // namespace
