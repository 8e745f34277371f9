// The local world's tonic: the zone script's item-use report at 50 s
// reaches the game mode, and the tonic's glow (effect 204) starts on the
// user's character.
#include <algorithm>

#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"
#include "testserver/script_rules.h"

using namespace gametest;

namespace {

constexpr int32_t kRowan = 2000001;
constexpr int kTonic = 501, kTonicGlow = 204;

class LocalWorldItemUseTest : public GameServicesTest {
protected:
    FakeMoveServices sounds;
};

TEST_F(LocalWorldItemUseTest, RowanDrinksATonicAtFiftySeconds) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    g_session.m_aid = kRowan;
    if (!mode->World()->m_player) mode->World()->CreatePlayer();

    const auto atFifty = std::find_if(script->rules.timed.begin(), script->rules.timed.end(), [](const auto& line) {
        const std::vector<uint8_t>& p = line.packet.bytes;
        return !line.repeats && p.size() >= 6 && p[0] == 0xC8 && p[1] == 0x01;
    });
    ASSERT_NE(atFifty, script->rules.timed.end());
    EXPECT_EQ(atFifty->ms, 50000u);
    const std::vector<uint8_t>& packet = atFifty->packet.bytes;
    EXPECT_EQ(packet[4] | packet[5] << 8, kTonic);

    Deliver(packet);
    mode->PumpPackets();
    EXPECT_TRUE(mode->World()->m_player->HasEffect(kTonicGlow));
}

} // namespace
