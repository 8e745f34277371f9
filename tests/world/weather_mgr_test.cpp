// Weather and scene light: weather entries started on map entry by the
// start rule, the effect option, sky kinds, fireworks, stopping, forgetting
// a dropped effect, and the light's dimming, climb and blend.
#include <gtest/gtest.h>

#include "../actors/fake_actor_neighbours.h"
#include "../effects/prim_scene_fixture.h"
#include "actors/able_to_make_effect.h"
#include "actors/weather_effects.h"
#include "effects/classic/qvn_effect.h"
#include "world/weather_mgr.h"

namespace {

// The fixture is itself the weather's neighbour and hands out m_player, so a test can read from
// the player which effects a call launched.
class WeatherTest : public ::testing::Test, public IWeatherNeighbours {
protected:
    void SetUp() override
    {
        shell::Install<IWeatherNeighbours>(this);
        shell::Install<IWeatherEffects>(&m_effects);
        // The snow's flakes start above the ground under the player.
        shell::Install<IPrimScene>(&m_scene);
    }
    void TearDown() override
    {
        // The installed pointers lead into this fixture, so they are taken out in reverse order
        // before the members they point to are destroyed.
        shell::Install<IPrimScene>(nullptr);
        shell::Install<IWeatherEffects>(nullptr);
        shell::Install<IWeatherNeighbours>(nullptr);
    }
    CAbleToMakeEffect* GetPlayerActor() override { return &m_player; }

    // Launched effects of the player by id, in launch order.
    std::vector<int> Launched() const
    {
        std::vector<int> ids;
        for (CLaunchedEffect* effect : m_player.m_effects) ids.push_back(effect->GetType());
        return ids;
    }

    FakeActorNeighbours m_neighbours;
    FakePrimScene m_scene;
    ActorWeatherEffects m_effects;
    CAbleToMakeEffect m_player;
    CWeatherMgr m_weather;
};

TEST_F(WeatherTest, MapEntriesStartByTheStartRule)
{
    m_weather.AddWeatherEntry("harbour.rsw", "snow");
    m_weather.AddWeatherEntry("harbour.rsw", "sakura");
    m_weather.AddWeatherEntry("harbour.rsw", "rain");
    m_weather.AddWeatherEntry("meadow.rsw", "sakura");
    // The name lacks its last letter and so must not match harbour.rsw: nothing from this entry
    // may show up in the lists below.
    m_weather.AddWeatherEntry("harbour.rs", "pokjuk");

    m_neighbours.effectOption = false;
    m_weather.OnMapEnter("harbour.rsw");
    EXPECT_TRUE(Launched().empty());

    m_neighbours.effectOption = true;
    m_weather.OnMapEnter("harbour.rsw");  // the endless snow keeps the blossoms out
    EXPECT_EQ(Launched(), std::vector<int>{162});
    EXPECT_EQ(m_weather.m_effectOwner, &m_player);
    ASSERT_NE(m_weather.m_weatherEffect, nullptr);
    EXPECT_EQ(static_cast<CQvnEffect*>(m_weather.m_weatherEffect)->m_lifetime, CQvnEffect::kEndless);

    // Forgetting clears the weather's own pointer but leaves effect 162 on the player, which is
    // why the next list holds both ids.
    m_weather.ForgetEffect();
    m_weather.OnMapEnter("meadow.rsw");
    EXPECT_EQ(Launched(), (std::vector<int>{162, 163}));
}

TEST_F(WeatherTest, StartEveryFrameLaunchesOnceAndStopLetsANewOneStart)
{
    for (int frame = 0; frame < 5; ++frame) {
        m_weather.StartSnow();
        m_neighbours.StepWorld();
        m_weather.Update();
    }
    EXPECT_EQ(Launched().size(), 1u);
    auto* first = static_cast<CQvnEffect*>(m_weather.m_weatherEffect);

    m_weather.StopSnow();
    // Stopping does not remove the snow at once; it cuts the lifetime so that exactly kFadeFrames
    // frames are left. A second snow may start meanwhile, so two effects overlap.
    EXPECT_EQ(first->m_lifetime - first->m_frame, CWeatherMgr::kFadeFrames);
    m_weather.StartSnow();
    EXPECT_EQ(Launched().size(), 2u);
    EXPECT_NE(m_weather.m_weatherEffect, first);

    // The faded-out effect ends and leaves the player.
    for (int frame = 0; frame < CWeatherMgr::kFadeFrames; ++frame) m_neighbours.StepWorld();
    EXPECT_FALSE(m_player.HasEffectObject(first));
    EXPECT_EQ(Launched().size(), 1u);
}

TEST_F(WeatherTest, ADroppedEffectIsForgottenOnUpdate)
{
    m_weather.StartSakura();
    // The player drops the effect without going through the weather, which notices in Update and
    // clears its pointer; after that a new start launches again.
    m_player.SendMsg(nullptr, 109, CWeatherMgr::kSakuraEffect);
    m_weather.Update();
    EXPECT_EQ(m_weather.m_weatherEffect, nullptr);
    m_weather.StartSakura();
    EXPECT_NE(m_weather.m_weatherEffect, nullptr);
}

TEST_F(WeatherTest, SkyKindsAndFireworks)
{
    const std::pair<int, int> kinds[] = {{0, 229}, {1, 230}, {2, 233}, {3, 515}, {4, 516},
                                         {5, 592}, {7, 697}, {8, 698}, {9, 945}, {10, 1045}};
    for (auto [kind, id] : kinds) {
        m_weather.ForgetEffect();
        m_weather.StartSky(uint8_t(kind));
        ASSERT_NE(m_weather.m_weatherEffect, nullptr) << kind;
        EXPECT_EQ(m_weather.m_weatherEffect->GetType(), id);
    }
    const size_t before = Launched().size();
    // 6 is the gap in the table above, 11 lies past its last kind and 255 is the largest uint8_t.
    // None of them launches anything, but the owner, set to null first, must be filled in all the
    // same.
    for (int kind : {6, 11, 255}) {
        m_weather.ForgetEffect();
        m_weather.m_effectOwner = nullptr;
        m_weather.StartSky(uint8_t(kind));
        EXPECT_EQ(m_weather.m_weatherEffect, nullptr);
        EXPECT_EQ(m_weather.m_effectOwner, &m_player);
    }
    EXPECT_EQ(Launched().size(), before);

    const size_t skies = Launched().size();
    m_weather.StartFireworks();
    std::vector<int> launched = Launched();
    // Cutting off the skies launched earlier leaves the fireworks alone: one effect 301 first and
    // 160 times 297, 161 in all. The weather holds none of them.
    launched.erase(launched.begin(), launched.begin() + long(skies));
    ASSERT_EQ(launched.size(), 161u);
    EXPECT_EQ(launched.front(), 301);
    EXPECT_EQ(std::count(launched.begin(), launched.end(), 297), 160);
    EXPECT_EQ(m_weather.m_weatherEffect, nullptr);
}

TEST_F(WeatherTest, LightDimsClimbsAndBlends)
{
    const float ambient[3] = {0.5f, 0.0f, 1.0f};
    const float diffuse[3] = {0.503f, 0.6f, 0.2f};
    m_weather.SetWorldLight(ambient, diffuse);
    m_weather.SetDimmed();
    m_weather.Update();
    // One dimmed Update takes 0.005 off red and green: 0.503 becomes 0.498 and 0.6 becomes 0.595.
    // The second Update leaves red at 0.498.
    EXPECT_NEAR(m_weather.m_lightColor[0], 0.498f, 1e-5);
    EXPECT_NEAR(m_weather.m_lightColor[1], 0.595f, 1e-5);
    EXPECT_FLOAT_EQ(m_weather.m_lightColor[2], 0.2f);  // blue is left alone
    m_weather.Update();
    EXPECT_NEAR(m_weather.m_lightColor[0], 0.498f, 1e-5);
    // The blend is 1 - (1 - ambient) * (1 - light). Red gives 1 - 0.5 * 0.502 = 0.749; for blue
    // the ambient 1.0 makes the product zero, so the result is 1 whatever the light.
    EXPECT_NEAR(m_weather.m_blendedColor[0], 1 - 0.5f * (1 - 0.498f), 1e-5);
    EXPECT_NEAR(m_weather.m_blendedColor[2], 1.0f, 1e-6);

    m_weather.ClearDimmed();
    for (int i = 0; i < 100; ++i) m_weather.Update();
    // The climb may pass the world's 0.503, but by less than 0.005; the lower bound leaves room
    // for float rounding.
    EXPECT_GE(m_weather.m_lightColor[0], 0.503f - 1e-4);
    EXPECT_LT(m_weather.m_lightColor[0], 0.503f + 0.005f);
    EXPECT_NEAR(m_weather.m_lightColor[1], 0.6f, 0.006f);

    float dir[3];
    m_weather.GetLightDir(dir);
    EXPECT_NEAR(dir[0], 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(dir[1], -1000.0f);
}

}  // namespace
