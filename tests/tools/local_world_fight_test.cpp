// The local world's Mossback Toad on its zone server (127.0.0.1): Ember Dart
// is cast and lands, attacks kill the toad, it dies and drops two Meadow
// Tonics, Rowan levels up, picks them up and drinks one (F2), and spends
// the points the level-up gave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "zone_client_fixture.h"

namespace {

using namespace zoneclient;

constexpr uint32_t kRowan = 2000001, kRowansCharacter = 160001, kToad = 110001;

std::string LocalWorldSection(const std::string& name) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto text = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    std::string error;
    const auto section = text ? testserver::SectionText(*text, name, &error) : std::nullopt;
    EXPECT_TRUE(section) << error;
    return section.value_or("");
}

testserver::ZoneScript LocalWorldZone() {
    std::string error;
    const auto script = testserver::ParseZoneScript(LocalWorldSection("zone"), &error);
    EXPECT_TRUE(script) << error;
    return script.value_or(testserver::ZoneScript{});
}

// The characters of the local world's list, as its zone server knows them.
std::vector<testserver::CharRecord> LocalWorldCharacters() {
    std::string error;
    const auto script = testserver::ParseCharScript(LocalWorldSection("char"), &error);
    EXPECT_TRUE(script) << error;
    return script ? testserver::CharServer(*script).Characters() : std::vector<testserver::CharRecord>{};
}

class LocalWorldFight : public ZoneClientTest {
protected:
    LocalWorldFight() : ZoneClientTest(LocalWorldZone()) { zone.KnowCharacters(LocalWorldCharacters()); }
    // The packets up to `expected`.
    std::vector<Bytes> UntilPacket(const Bytes& expected) {
        return Until([&](const Bytes& p) { return p == expected; });
    }
};

TEST_F(LocalWorldFight, ADartAndAFewAttacksKillTheToadAndLevelRowanUp) {
    ASSERT_TRUE(Enter(kRowan, kRowansCharacter));
    Send({0x7D, 0x00});
    ASSERT_FALSE(UntilId(0x02B9).empty());  // the entry's numbers, items, skills and shortcuts are out

    // F1: Ember Dart at the toad is cast, then lands: its bolt and its hit.
    Send({0xA1, 0x08, 1, 0, 40, 0, uint8_t(kToad), uint8_t(kToad >> 8), uint8_t(kToad >> 16), 0});
    const Bytes cast = UntilId(0x013E);
    ASSERT_FALSE(cast.empty());
    EXPECT_EQ(U32(cast, 2), kRowan);
    EXPECT_EQ(U32(cast, 6), kToad);
    const uint32_t castAt = platform::NowMs();
    const Bytes bolt = UntilId(0x011A);
    ASSERT_FALSE(bolt.empty());
    EXPECT_GE(platform::NowMs() - castAt, testserver::ZoneFighting::kCastMs - 50);
    const Bytes hit = UntilId(0x01DE);
    ASSERT_FALSE(hit.empty());
    EXPECT_EQ(U16(hit, 2), 40);
    int32_t hp = int32_t(U32(UntilId(0x0977), 6));
    EXPECT_EQ(hp, 60 - int32_t(U32(hit, 24)));

    // Attacks until it falls: a few of them.
    int attacks = 0;
    for (; hp > 0 && attacks < 12; ++attacks) {
        Send(Attack(kToad));
        const Bytes gauge = UntilId(0x0977);
        ASSERT_FALSE(gauge.empty());
        hp = int32_t(U32(gauge, 6));
    }
    EXPECT_EQ(hp, 0);
    EXPECT_LE(attacks, 8);
    const Bytes died = UntilId(0x0080);
    EXPECT_EQ(died, (Bytes{0x80, 0x00, uint8_t(kToad), uint8_t(kToad >> 8), uint8_t(kToad >> 16), 0, 1}));
    const Bytes drop = UntilId(0x009E);
    ASSERT_EQ(drop.size(), 17u);
    EXPECT_EQ(U16(drop, 6), 501);
    EXPECT_EQ(U16(drop, 15), 2);
    // The experience, and level 8 with its points.
    for (const Bytes& expected :
         {packets::ParamLine(1, 60), packets::ParamLine(2, 120), packets::ParamLine(11, 8), packets::ParamLine(22, 1400),
          packets::ParamLine(9, 7), packets::ParamLine(12, 2)})
        EXPECT_EQ(UntilPacket(expected).back(), expected);

    // The drop picked up: off the ground, into the bag after the worn gear.
    Send(Le32(0x0878, U32(drop, 2)));
    EXPECT_EQ(UntilId(0x00A1), Le32(0x00A1, U32(drop, 2)));
    packets::GainedItem tonics;
    tonics.index = 7, tonics.itemId = 501, tonics.count = 2;
    EXPECT_EQ(UntilId(0x0990), packets::ItemGained(0x0990, tonics));

    // F2 drinks one: the raise (45, or what the maximum of 120 leaves) and
    // the use by Rowan, one tonic left.
    Send({0x39, 0x04, 7, 0, uint8_t(kRowan), uint8_t(kRowan >> 8), uint8_t(kRowan >> 16), 0});
    const Bytes raise = UntilId(0x013D);
    ASSERT_EQ(raise.size(), 6u);
    EXPECT_EQ(U16(raise, 2), 5);
    EXPECT_TRUE(U16(raise, 4) == 45 || zone.UserHp() == 120) << U16(raise, 4) << " to " << zone.UserHp();
    EXPECT_EQ(UntilId(0x01C8), packets::ActorItemUse(7, 501, kRowan, 1, 1));

    // The tart the toad leaves every 40 s is picked up the same way.
    Send(Le32(0x0878, 130001));
    EXPECT_EQ(UntilId(0x00A1), Le32(0x00A1, 130001));
    packets::GainedItem tart;
    tart.index = 2, tart.itemId = 7001, tart.count = 1;
    EXPECT_EQ(UntilId(0x0990), packets::ItemGained(0x0990, tart));

    // The points of the level-up are spent: seven status points take more
    // than three raises, and two skill points two raises of Ember Dart.
    for (int raise = 0; raise < 3; ++raise) {
        Send({0xBB, 0x00, 13, 0x00, 1});
        const Bytes result = UntilId(0x00BC);
        ASSERT_EQ(result.size(), 6u);
        EXPECT_EQ(result[4], 1) << raise;
    }
    for (int level : {2, 3}) {
        Send({0x12, 0x01, 40, 0x00});
        const Bytes raised = UntilId(0x07E1);
        ASSERT_GE(raised.size(), 10u);
        EXPECT_EQ(U16(raised, 8), level);
    }
}

} // namespace
