// The zone script's inventory line: the two lists it sends, and the faults
// that keep a script from starting.
#include <gtest/gtest.h>

#include "packets/item_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace {

// Gives the reader's own answer, which is empty for an accepted line, or a fixed text when the
// line does not split or is no rule, so one comparison with "" covers every outcome.
std::string Read(const std::string& line, testserver::ScriptRules& rules) {
    const auto words = testserver::Words(line);
    if (!words) return "no words";
    return testserver::ReadRuleLine(*words, rules).value_or("not a rule");
}

TEST(ZoneItems, TheInventoryLineSendsTheNormalAndTheEquipmentLists) {
    testserver::ScriptRules rules;
    ASSERT_EQ(Read("at 0 inventory item 7001 0 5 worn 7101 5 0x2 item 7401 6 1 gear 7201 4 256 look 7", rules), "");
    packets::WireItem tart, card, sword, cap;
    // Indices start at 2 and follow the order of the line across both lists, so the normal list
    // holds 2 and 4 and the equipment list 3 and 5.
    tart.index = 2, tart.id = 7001, tart.count = 5;
    sword.index = 3, sword.id = 7101, sword.type = 5, sword.location = sword.wornAt = 2;
    card.index = 4, card.id = 7401, card.type = 6, card.count = 1;
    // A gear entry fills only the location (256 is 0x100), while a worn one sets wornAt too.
    cap.index = 5, cap.id = 7201, cap.type = 4, cap.location = 0x100, cap.look = 7;  // in the bag
    packets::Bytes expected = packets::ItemList(0x0991, packets::ItemFormat::F24, {tart, card});
    const packets::Bytes worn = packets::ItemList(0x0992, packets::ItemFormat::E31, {sword, cap});
    // Both lists go out as one timed packet, the normal one first.
    expected.insert(expected.end(), worn.begin(), worn.end());
    ASSERT_EQ(rules.timed.size(), 1u);
    EXPECT_EQ(testserver::PacketBytes(rules.timed[0].packet), expected);
}

TEST(ZoneItems, FaultsNameTheLine) {
    // Of the large values, 70000 does not fit 16 bits, 300 not 8 bits, and 40000 not a signed
    // 16-bit number.
    const char* bad[] = {
        "at 0 inventory",
        "at 0 inventory item 7001 0",
        "at 0 inventory thing 7001 0 5",
        "at 0 inventory item 0 0 5",
        "at 0 inventory item 70000 0 5",
        "at 0 inventory item 7001 300 5",
        "at 0 inventory item 7001 0 0",
        "at 0 inventory item 7001 0 40000",
        "at 0 inventory worn 7101 5 0",
        "at 0 inventory gear 7201 4 0",
        "at 0 inventory worn 7201 4 256 look",
        "at 0 inventory worn 7201 4 256 look 70000",
    };
    for (const char* line : bad) {
        // Fresh rules for each line, so the check for an empty list concerns this line alone.
        testserver::ScriptRules rules;
        EXPECT_NE(Read(line, rules), "") << line;
        EXPECT_TRUE(rules.timed.empty()) << line;
    }
}

} // namespace
