// Entering a map: the requests sent, leaving it, and the tables a map's name
// decides.
#include "game_fakes.h"

#include "game/map_tables.h"

using namespace gametest;

namespace {

// Slides over the raw byte stream without knowing packet boundaries: a match skips `length` bytes,
// anything else moves on by one. `length` must not be 0, or a match would never advance.
int CountPackets(const std::vector<uint8_t>& bytes, uint16_t id, size_t length) {
    int count = 0;
    // Writing the bound as `i + 1 < size` keeps the two-byte read inside the buffer and ends at
    // once on an empty one, where `size - 1` would wrap around.
    for (size_t i = 0; i + 1 < bytes.size();) {
        const uint16_t at = uint16_t(bytes[i] | bytes[i + 1] << 8);
        if (at == id) ++count;
        i += at == id ? length : 1;
    }
    return count;
}

} // namespace

// Calls OnInit directly because Enter() discards the sent bytes and the recorded steps, which are
// what is checked here.
TEST_F(GameModeTest, EnteringLoadsTheMapThenTellsTheServerOnce) {
    mode->OnInit("tarnwick_fld01.rsw");
    const std::vector<uint8_t> sent = Sent();
    EXPECT_EQ(CountPackets(sent, 0x007D, 2), 1);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "load"), steps.end());
    // The message answers with the address of the mode's own buffer, so pointers are compared here
    // and the text separately below.
    EXPECT_EQ(mode->SendMsg(CGameMode::kMsgWorldName),
              reinterpret_cast<intptr_t>(mode->m_worldName));
    EXPECT_STREQ(mode->m_worldName, "tarnwick_fld01.rsw");
    // The overview picture by its name in the data's code page (CP949).
    EXPECT_EQ(mode->m_minimapName, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\tarnwick_fld01.bmp");
    EXPECT_NE(mode->m_mousePointer, nullptr);
}

// The fixture fills the table with ones, so the first entry finds it filled and sends no request.
TEST_F(GameModeTest, TheSlotTableIsAskedForOnlyWhenEmpty) {
    mode->OnInit("tarnwick_fld01.rsw");
    EXPECT_EQ(CountPackets(Sent(), 0x08C9, 2), 0);
    mode->OnExit();

    std::fill(std::begin(g_session.m_slotTable), std::end(g_session.m_slotTable), 0);
    mode->OnInit("tarnwick_fld01.rsw");
    // Sent() returns only bytes since its previous call, so the first entry's traffic is not
    // counted again.
    EXPECT_EQ(CountPackets(Sent(), 0x08C9, 2), 1);
}

TEST_F(GameModeTest, WhisperBlocksAreSentAgainInListOrder) {
    g_session.m_ignoredWhisperNames = {"Orla", "Benn"};
    mode->OnInit("tarnwick_fld01.rsw");
    const std::vector<uint8_t> sent = Sent();
    g_session.m_ignoredWhisperNames.clear();
    std::vector<uint8_t> first{0xCF, 0x00, 'O', 'r', 'l', 'a'};
    // Two id bytes, a 24-byte name field and one last byte make 27; resize pads the name with
    // zeros and leaves that last byte 0.
    first.resize(27);
    const auto at = std::search(sent.begin(), sent.end(), first.begin(), first.end());
    ASSERT_NE(at, sent.end());
    // The next packet starts at 27 and its name two bytes later, at 29. The string stops at the
    // first zero of the padding.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&*(at + 29))), "Benn");
}

// Nothing was entered, so there is no loader to join, yet the unload must still happen.
TEST_F(GameModeTest, LeavingWithoutAWorldStillUnloadsTheMapResources) {
    client.serviceType = 15;
    mode->OnExit();
    EXPECT_EQ(client.unloads, 1);
    EXPECT_EQ(client.installPathWrites, 1);
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "finish loading"), steps.end());
}

TEST_F(GameModeTest, LeavingAMapJoinsTheLoaderAndDropsWorldAndCamera) {
    Enter();
    mode->OnExit();
    // Enter() cleared the steps, so this exact list holds only what leaving did, in order.
    EXPECT_EQ(steps, (Steps{"finish loading", "pick tree"}));
    EXPECT_EQ(mode->World(), nullptr);
    EXPECT_EQ(mode->View(), nullptr);
    EXPECT_EQ(client.unloads, 1);
    EXPECT_EQ(client.installPathWrites, 0);  // only service type 15 keeps its path
}

TEST_F(GameModeTest, MapEffectsFollowTheWeatherOption) {
    Enter("xmas.rsw");
    EXPECT_EQ(client.snow, 1);
    mode->OnExit();
    client.weatherOn = false;
    // Cleared before both entries made with the weather off. pelk.rsw does have a sky kind, so the
    // empty list below comes from the option, not from the map.
    client.skies.clear();
    Enter("xmas.rsw");
    EXPECT_EQ(client.snow, 0);  // a running snow still ends
    mode->OnExit();
    Enter("pelk.rsw");
    EXPECT_TRUE(client.skies.empty());
}

TEST(GameMapTables, InstanceForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"0071@tower.rsw", "1@tower.rsw"},
        {"1@tower.rsw", "1@tower.rsw"},   // "@" at 1 keeps its form
        {"abc@x.rsw", "abc@x.rsw"},       // "@" at 3 as well
        {"tarnwick_fld01.rsw", "tarnwick_fld01."},  // cut to 15 characters
        {"air_evt.rsw", "air_evt.rsw"},
    };
    for (auto [name, form] : cases) EXPECT_EQ(game::ToInstanceMapName(name), form) << name;
}

// Names match case-sensitively, so "PELK.rsw" gets 0 like an unlisted map. The listed colours all
// have 0xff as their top byte, so 0 cannot be mistaken for one.
TEST(GameMapTables, BackgroundColours) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"pelk.rsw", 0xff99ccff},     {"que_qnel04.rsw", 0xff99ccff}, {"air_evt.rsw", 0xff99ccff},
        {"sky1.rsw", 0xff6699cc},     {"sorvi_boss.rsw", 0xffe0d5c2}, {"kau_fild02.rsw", 0xff13003b},
        {"vimo02.rsw", 0xff061523},   {"0015@tower.rsw", 0xff330033}, {"0011@mist.rsw", 0xff290086},
        {"tarnwick_fld01.rsw", 0},    {"PELK.rsw", 0},
    };
    for (auto [name, colour] : cases) EXPECT_EQ(game::MapBackgroundColour(name), colour) << name;
}

// A map without a sky gives an empty list, while one without a tower kind gives -1.
TEST(GameMapTables, SkyAndTowerKinds) {
    EXPECT_EQ(game::MapSkyKinds("ond_fild07.rsw"), std::vector<int>{0});
    EXPECT_EQ(game::MapSkyKinds("pelk.rsw"), std::vector<int>{1});
    EXPECT_EQ(game::MapSkyKinds("lorvas.rsw"), std::vector<int>{2});
    EXPECT_EQ(game::MapSkyKinds("airplane_01.rsw"), std::vector<int>{4});
    EXPECT_EQ(game::MapSkyKinds("vimo.rsw"), std::vector<int>{9});
    EXPECT_TRUE(game::MapSkyKinds("tarnwick_fld01.rsw").empty());
    EXPECT_EQ(game::MapTowerKind("0016@tower.rsw"), 7);
    EXPECT_EQ(game::MapTowerKind("0015@tower.rsw"), 8);
    EXPECT_EQ(game::MapTowerKind("0011@mist.rsw"), 9);
    EXPECT_EQ(game::MapTowerKind("tarnwick_fld01.rsw"), -1);
}
