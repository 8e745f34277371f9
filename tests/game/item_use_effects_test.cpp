// What using an item shows on its user (main effects, extra effects and
// sounds of the item table, the running copy replaced), and the repeating
// sound sources of the map and of actors.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game/item_use_effects.h"
#include "game_services_fixture.h"

using namespace gametest;

namespace {

constexpr int32_t kOwn = 2000001, kMiller = 110021;

class ItemUseEffectTest : public GameServicesTest {
protected:
    // The world may already have a player, so one is created only when it is missing. After
    // AddActor the fixture keeps miller as a plain pointer and never deletes it.
    ItemUseEffectTest() {
        g_session.m_aid = kOwn;
        if (!mode->World()->m_player) mode->World()->CreatePlayer();
        miller = new CAbleToMakeEffect;
        miller->m_id = kMiller;
        miller->m_position[0] = 30;
        miller->m_position[2] = -40;
        mode->World()->AddActor(miller);
    }
    CAbleToMakeEffect& Player() const { return *mode->World()->m_player; }
    // The ids of the effects an actor carries, in launch order.
    static std::vector<int> Effects(const CAbleToMakeEffect& actor) {
        std::vector<int> ids;
        for (const CLaunchedEffect* effect : actor.m_effects) ids.push_back(effect->GetType());
        return ids;
    }
    FakeMoveServices sounds;
    CAbleToMakeEffect* miller = nullptr;
};

TEST_F(ItemUseEffectTest, TheItemTableChoosesEffectsAndSounds) {
    struct Case {
        const char* what;
        int itemId;
        int32_t user;
        std::vector<int> effects;  // on the user, in launch order
        std::vector<std::string> sounds;
    };
    // An extra effect is launched before the main one, so 684 gives 261 and then 220. In the
    // counted run the effect id rises with the item id: 12028 gives 576, and five items later
    // 12033 gives 581.
    const Case cases[] = {
        {"tonic", 501, kOwn, {204}, {}},
        {"extra effect first", 684, kOwn, {261, 220}, {}},
        {"extra effects alone", 12218, kOwn, {375, 440}, {}},
        {"sound alone", 522, kOwn, {}, {"_heal_effect.wav"}},
        {"effect and sound", 12119, kOwn, {51}, {"evil_cloud_hermit_attack.wav"}},
        {"first of a counted run", 12028, kOwn, {576}, {}},
        {"last of a counted run", 12033, kOwn, {581}, {}},
        {"another actor", 502, kMiller, {205}, {}},
        {"an item of no effect", 500, kOwn, {}, {}},
        {"an actor out of sight", 501, 110999, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the actor out of sight the player is watched instead, which shows that an unknown id
        // does not fall back to the user.
        CAbleToMakeEffect& user = c.user == kMiller ? *miller : Player();
        // Effects stay on the actors from case to case, so only those past this count are
        // compared. This needs a different effect id in each case for the same actor, since a
        // repeated one would replace its running copy and shift the list.
        const size_t before = user.m_effects.size();
        sounds.waves.clear();
        sounds.waveOffsets.clear();
        mode->PlayItemUseEffect(c.itemId, c.user);
        const std::vector<int> all = Effects(user);
        EXPECT_EQ(std::vector<int>(all.begin() + std::ptrdiff_t(before), all.end()), c.effects);
        EXPECT_EQ(sounds.waves, c.sounds);
        // The two items with sounds are used by the player, who is also the listener, so the
        // offset is zero. The loop checks nothing when no sound was played.
        for (const auto& offset : sounds.waveOffsets) EXPECT_EQ(offset, (std::array<float, 3>{0, 0, 0}));
    }
}

TEST_F(ItemUseEffectTest, UsingAnItemAgainReplacesItsRunningEffect) {
    const auto tonics = [&] {
        const std::vector<int> ids = Effects(Player());
        return std::count(ids.begin(), ids.end(), 204);
    };
    mode->PlayItemUseEffect(501, kOwn);
    ASSERT_EQ(tonics(), 1);
    CLaunchedEffect* first = Player().FindEffect(204);
    mode->PlayItemUseEffect(501, kOwn);
    EXPECT_EQ(tonics(), 1);
    // The count alone would also hold if the second use did nothing; a different object shows that
    // the effect was launched anew.
    EXPECT_NE(Player().FindEffect(204), first);
}

TEST_F(ItemUseEffectTest, TheSealedLetterSpeaksByJob) {
    client.texts = {{1795, "opened"}, {1796, "opened, later"}};
    struct Case {
        int job;
        int32_t user;
        std::vector<std::string> lines;
    };
    // The jobs test both edges of a range: 4054 to 4112 get text 1796, while 4053 and 4113 just
    // outside it get 1795. Another actor's use prints nothing, even with a job inside the range.
    const Case cases[] = {{4053, kOwn, {"opened"}}, {4054, kOwn, {"opened, later"}}, {4112, kOwn, {"opened, later"}},
                          {4113, kOwn, {"opened"}}, {4060, kMiller, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        chat.ui.clear();
        g_session.m_job = c.job;
        mode->PlayItemUseEffect(12563, c.user);
        std::vector<std::string> lines;
        for (const ChatUi& ui : chat.ui) {
            EXPECT_EQ(ui.message, 1);
            EXPECT_EQ(ui.colour, 0xFFFF00u);
            EXPECT_EQ(ui.displayType, 7);
            lines.push_back(ui.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
    // The job lives in the global session and would carry over into later tests.
    g_session.m_job = 0;
}

TEST_F(ItemUseEffectTest, SoundSourcesKeepTheirRhythmWhileTheirActorIsAway) {
    Player().m_position[0] = 10;
    Player().m_position[2] = 5;
    // Actor id 0 ties the sound to no actor, so the bell keeps playing whether or not the miller
    // is there.
    mode->AddSoundSource("bell.wav", 0, 1000);
    mode->AddSoundSource("creak.wav", kMiller, 1500);
    struct Step {
        uint32_t advanceMs;
        bool millerInSight;
        std::vector<std::string> played;
    };
    // The steps add up to 999, 1000, 1500, 2000, 3000, 4000 and 4500 ms. The bell is due at each
    // full 1000 and the creak at 1500, 3000 and 4500. At 3000 the miller is away, so the creak is
    // skipped but its next turn still counts from there.
    const Step steps[] = {
        {999, true, {}},
        {1, true, {"bell.wav"}},
        {500, true, {"creak.wav"}},
        {500, false, {"bell.wav"}},
        {1000, false, {"bell.wav"}},  // the creak's turn passes silently
        {1000, true, {"bell.wav"}},
        {500, true, {"creak.wav"}},   // on its rhythm: 1500 after the silent turn
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(clock.NowMs());
        if (!step.millerInSight && mode->World()->GetGameActorById(kMiller)) {
            mode->World()->RemoveActor(kMiller);
            // The world has let go of the actor, so the old pointer must not be used again.
            miller = nullptr;
        }
        if (step.millerInSight && !mode->World()->GetGameActorById(kMiller)) {
            // A new actor with the same id is enough for the source to play again, because it
            // finds its actor by id. The position is repeated for the offset check at the end.
            miller = new CAbleToMakeEffect;
            miller->m_id = kMiller;
            miller->m_position[0] = 30;
            miller->m_position[2] = -40;
            mode->World()->AddActor(miller);
        }
        sounds.waves.clear();
        sounds.waveOffsets.clear();
        clock.Advance(step.advanceMs);
        mode->ProcessSoundSources();
        EXPECT_EQ(sounds.waves, step.played);
    }
    // The actor's sound comes from where it stands, seen from the player.
    ASSERT_EQ(sounds.waveOffsets.size(), 1u);
    // The offset is the player's position minus the actor's: 10 - 30 = -20 and 5 - (-40) = 45.
    // Only the last step's creak is recorded, as each step clears the lists.
    EXPECT_EQ(sounds.waveOffsets[0], (std::array<float, 3>{-20, 0, 45}));
    // The creak's source survived the time its actor was away; it goes only when removed by name.
    EXPECT_EQ(mode->m_soundSources.size(), 2u);
    mode->RemoveSoundSource("creak.wav");
    ASSERT_EQ(mode->m_soundSources.size(), 1u);
    EXPECT_EQ(mode->m_soundSources[0].name, "bell.wav");
}

} // namespace
