// The world: the load's failures and the state each leaves, the loading
// progress, the 200-unit split of near and far models, map effects and
// sounds, object steps and removal, lookups, teardown, and the sample map.
#include "world_fixture.h"
#include "world/ground/ground_mesh.h"

#include <cmath>
#include <cstring>

#include "actors/player.h"
#include "actors/world_sources.h"
#include "actors/able_to_make_effect.h"
#include "files/formats/rsw_res.h"
#include "render/overlays.h"
#include "actors/ground_item.h"
#include "actors/skills/skill.h"
#include "sample-world/sample_map.h"
#include "sample_map_resources.h"
#include "world/c3d_object.h"

namespace {

TEST_F(WorldTest, EachMissingPartStopsTheLoadWithItsMessage)
{
    // A false flag takes one part away. hasAttr tells whether the world had already taken over the
    // grid when the load stopped.
    struct Case {
        const char* what;
        bool world, attrName, attr, groundName, ground, groundLoaded;
        const char* message;
        bool hasAttr;
    };
    const Case cases[] = {
        {"world", false, true, true, true, true, true, "world\xbf\xa1 NULL", false},
        {"attr name", true, false, true, true, true, true, "attr \xc6\xc4\xc0\xcf\xc0\xcc rsw", false},
        {"attr file", true, true, false, true, true, true, "attr \xc6\xc4\xc0\xcf \xc0\xd0", false},
        {"gnd name", true, true, true, false, true, true, "gnd \xc6\xc4\xc0\xcf\xc0\xcc rsw", true},
        {"gnd file", true, true, true, true, false, true, "ground\xbf\xa1 NULL\xc0\xcc", true},
        {"old gnd", true, true, true, true, true, false, "\xb8\xca\xc0\xcc \xbf\xbe", true},
    };
    for (const Case& c : cases) {
        m_neighbours.resources.clear();
        m_neighbours.errors.clear();
        m_neighbours.lightDiffuse0 = -1;
        // A stopped load can leave the grid set, as the later rows expect, so each row starts
        // without it; a leftover could pass for a grid this load took.
        m_world.m_attr = nullptr;
        m_rsw.attrFile = c.attrName ? "field.gat" : "";
        m_rsw.groundFile = c.groundName ? "field.gnd" : "";
        // One model that could be loaded, so the empty list below shows that the load stopped
        // before the models.
        m_rsw.objects = {Model("rock.rsm", 0, 0)};
        AddFiles(c.world, c.attr, c.ground);
        // The bytes themselves read well, so the flag is cleared by hand to play a ground file
        // that is too old.
        if (!c.groundLoaded) dynamic_cast<CGndRes*>(m_neighbours.resources["field.gnd"].get())->m_isLoaded = false;

        m_world.Load();
        ASSERT_EQ(m_neighbours.errors.size(), 1u) << c.what;
        // rfind from position 0 matches a prefix only, so any text after the message is left open.
        EXPECT_EQ(m_neighbours.errors[0].rfind(c.message, 0), 0u) << c.what;
        EXPECT_EQ(m_world.m_attr != nullptr, c.hasAttr) << c.what;
        // The light is set once the world file is there, so it is 0.75 even where the load stops
        // later; the row without a world keeps the -1.
        EXPECT_FLOAT_EQ(m_neighbours.lightDiffuse0, c.world ? 0.75f : -1.0f) << c.what;
        EXPECT_EQ(m_world.m_player, nullptr) << c.what;
        EXPECT_TRUE(m_world.m_models.empty()) << c.what;
        EXPECT_TRUE(m_world.m_objects.empty()) << c.what;
        EXPECT_EQ(m_world.m_ground, nullptr) << c.what;  // every stop comes before the ground
    }
}

TEST_F(WorldTest, TheGroundIsBuiltWithItsWaterThenReleasedWithTheWorld)
{
    m_rsw.waterLevel = -2.5f;
    m_rsw.waterType = 4;
    m_rsw.waterAnimSpeed = 0;  // clamped: a frame lasts at least one tick
    m_rsw.wavePitch = 45.9f;   // truncated
    m_rsw.waveSpeed = 370.0f;  // kept modulo 360
    m_rsw.waveHeight = 0.5f;
    AddFiles();
    m_world.Load();
    ASSERT_TRUE(m_neighbours.errors.empty());
    ASSERT_NE(m_world.m_ground, nullptr);
    const C3dGround15& ground = *m_world.m_ground;
    EXPECT_EQ(ground.m_width, 1);
    EXPECT_EQ(ground.m_attr, m_world.m_attr);
    EXPECT_EQ(ground.m_scene, &m_neighbours.groundScene);
    // The load gives the ground file back by name, so the mesh has to keep what it needs itself.
    EXPECT_EQ(m_neighbours.released, std::vector<std::string>{"field.gnd"});
    EXPECT_EQ(ground.m_cellColors.size(), 4u);
    EXPECT_FLOAT_EQ(ground.m_waterLevel, -2.5f);
    EXPECT_EQ(ground.m_waterType, 4);
    EXPECT_EQ(ground.m_waterAnimSpeed, 1);
    EXPECT_EQ(ground.m_wavePitch, 45);
    EXPECT_EQ(ground.m_waveSpeed, 10);
    EXPECT_FLOAT_EQ(ground.m_waveHeight, 0.5f);

    m_world.Unload();
    EXPECT_EQ(m_world.m_ground, nullptr);

    // Wave figures past the integer range keep to its ends; NaN is 0.
    m_neighbours.resources.clear();
    m_rsw.wavePitch = 1e31f;
    m_rsw.waveSpeed = std::nanf("");
    AddFiles();
    m_world.Load();
    ASSERT_NE(m_world.m_ground, nullptr);
    // 1e31 does not fit an int32_t, and C++ leaves such a conversion, like that of NaN, undefined;
    // the value has to be limited before it is converted.
    EXPECT_EQ(m_world.m_ground->m_wavePitch, INT32_MAX);
    EXPECT_EQ(m_world.m_ground->m_waveSpeed, 0);
}

TEST_F(WorldTest, LoadsModelsEffectsAndThePlayer)
{
    m_rsw.groundLimits[0] = -120;
    maps::RswObject effect;
    effect.type = 4;
    effect.effect.kind = 47;
    effect.effect.position[1] = 3;
    maps::RswObject sound;
    sound.type = 3;
    sound.sound.waveFile = "wind.wav";
    maps::RswObject smoke = effect;  // the effect manager's
    smoke.effect.kind = 44;
    // The four records part ways: the rock goes to m_models, kind 47 becomes an effect source,
    // kind 44 goes to the effect manager and the sound gets a source. With the player added last,
    // m_objects holds three.
    m_rsw.objects = {Model("rock.rsm", 0, 0), effect, smoke, sound};
    AddFiles();

    std::vector<std::string> pending;
    SetPendingLog([&](const std::string& line) { pending.push_back(line); });
    m_world.Load();
    // The callback refers to the local vector, so it is taken out before that vector goes out of
    // scope.
    SetPendingLog(nullptr);
    EXPECT_TRUE(m_neighbours.errors.empty());
    EXPECT_EQ(m_owner.bounds[0], -120);
    EXPECT_EQ(static_cast<C3dAttr*>(m_neighbours.resources["field.gat"].get())->m_zoom, 5);
    EXPECT_FLOAT_EQ(g_sceneDiffuse[0], 0.75f);
    ASSERT_EQ(m_world.m_models.size(), 1u);
    EXPECT_EQ(m_world.m_models[0]->m_name, "stone");
    EXPECT_EQ(m_world.m_models[0]->m_model, m_neighbours.resources["rock.rsm"].get());
    ASSERT_EQ(m_world.m_objects.size(), 3u);
    auto* maker = dynamic_cast<CEffectMaker*>(m_world.m_objects.front());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->m_effectId, 47);
    EXPECT_FLOAT_EQ(maker->m_position[1], 3.0f);
    auto* noise = dynamic_cast<CSoundMaker*>(*std::next(m_world.m_objects.begin()));
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->m_fileName, "wind.wav");
    EXPECT_EQ(m_world.m_objects.back(), m_world.m_player);
    // The manager's id is spawned there without an owner; the map placed
    // no tool effect, so no effect-tool data is read for it.
    EXPECT_EQ(m_effects->log.spawnedIds, std::vector<int>{44});
    EXPECT_TRUE(m_effects->Manager().HasOwnerEffect(0, 44));
    EXPECT_EQ(m_effects->Manager().ToolData(), nullptr);

    // With sound off no sound source is made.
    m_world.Unload();
    EXPECT_TRUE(m_world.m_objects.empty());
    EXPECT_TRUE(m_world.m_models.empty());
    EXPECT_EQ(m_world.m_player, nullptr);
    EXPECT_EQ(m_neighbours.purges, 1);
    m_neighbours.soundOn = false;
    // Called by hand after Unload, so no player is made. Kind 47 alone adds to m_objects, since 44
    // goes to the manager and the sound is skipped.
    m_world.CreateMapEffects();
    EXPECT_EQ(m_world.m_objects.size(), 1u);
}

TEST_F(WorldTest, ProgressOncePerDistinctPercentage)
{
    for (int count : {3, 150}) {
        m_rsw.objects.assign(size_t(count), Model("missing.rsm", 0, 0));
        AddFiles();
        m_neighbours.progress.clear();
        m_world.Load();
        // The percentage is the model's number * 100 / count, cut to a whole number: models 1, 2
        // and 3 of 3 give 33, 66 and 100.
        if (count == 3) EXPECT_EQ(m_neighbours.progress, (std::vector<int>{33, 66, 100}));
        if (count == 150) {
            // With 150 models the first gives 100 / 150 = 0, while the third and fourth both give
            // 2 and report once. That leaves the values 0 to 100, 101 in all.
            ASSERT_EQ(m_neighbours.progress.size(), 101u);  // 0 for the first model
            EXPECT_EQ(m_neighbours.progress.front(), 0);
            EXPECT_EQ(m_neighbours.progress.back(), 100);
        }
        // Progress counts the models tried, not those loaded, so it reached 100 although none
        // could be placed.
        EXPECT_TRUE(m_world.m_models.empty());  // the model file is missing
        // Unloading comes before the next AddFiles, which replaces resources the loaded world
        // points to.
        m_world.Unload();
    }
    m_rsw.objects.clear();
    AddFiles();
    m_neighbours.progress.clear();
    m_world.Load();
    EXPECT_TRUE(m_neighbours.progress.empty());
    EXPECT_NE(m_world.m_player, nullptr);
}

TEST_F(WorldTest, FarModelsArriveFromTheThreadAndArePlacedInTheNextTick)
{
    m_owner.entryCell[0] = 10;  // (100, 0)
    // Measured from x = 100, the model at 350 is 250 away and the one at 302 is 202, so both are
    // far. 299 is 199 away and -100 exactly 200, so both are near: the limit itself still counts
    // as near.
    m_rsw.objects = {Model("rock.rsm", 350, 0, "far"), Model("rock.rsm", 299, 0, "near"),
                     Model("rock.rsm", 302, 0, "nearer far"), Model("rock.rsm", -100, 0, "edge"),
                     Model("missing.rsm", 100, 0)};
    AddFiles();
    m_world.Load();
    std::vector<std::string> names;
    for (const auto& model : m_world.m_models) names.push_back(model->m_name);
    EXPECT_EQ(names, (std::vector<std::string>{"near", "edge"}));
    EXPECT_EQ(m_world.m_placedModelCount, 2);
    // Without the join the thread might still be loading when the count is read.
    m_world.m_modelThread.join();
    // Both far models are loaded but not yet placed; the next tick moves them into m_models and
    // brings this count back to 0.
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 2);
    m_world.ProcessObjects();
    names.clear();
    for (const auto& model : m_world.m_models) names.push_back(model->m_name);
    // The model 202 units away comes before the one at 250, although the map lists it later.
    EXPECT_EQ(names, (std::vector<std::string>{"near", "edge", "nearer far", "far"}));
    EXPECT_EQ(m_world.m_placedModelCount, 4);
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 0);
    m_world.Unload();
    EXPECT_TRUE(m_world.m_lazyModels.empty());
}

TEST_F(WorldTest, RecordTextsStayInsideTheirFields)
{
    const std::string longName(60, 'n');
    m_rsw.objects = {Model("rock.rsm", 0, 0, longName)};
    AddFiles();
    m_world.Load();
    ASSERT_EQ(m_world.m_models.size(), 1u);
    // The field holds 40 bytes, so the 60 letters are cut. A character other than 'n' would mean
    // that the text ran on into another field.
    EXPECT_LE(m_world.m_models[0]->m_name.size(), 40u);
    EXPECT_EQ(m_world.m_models[0]->m_name.find_first_not_of('n'), std::string::npos);

    // A field filled to its end without a terminating zero.
    C3dWorldModel record;
    std::memset(record.m_name, 'x', sizeof record.m_name);
    std::memset(record.m_modelFile, 'y', sizeof record.m_modelFile);
    // With no zero to find, RecordText has to stop at the field's size, 40 or 80 bytes; for "hub"
    // it stops at the zero, well before the end.
    EXPECT_EQ(RecordText(record.m_name), std::string(40, 'x'));
    EXPECT_EQ(RecordText(record.m_modelFile), std::string(80, 'y'));
    std::strcpy(record.m_nodeName, "hub");
    EXPECT_EQ(RecordText(record.m_nodeName), "hub");
}

// An actor that ends after a number of steps.
class ShortLivedActor final : public CAbleToMakeEffect {
public:
    explicit ShortLivedActor(int steps, uint32_t id) : m_steps(steps) { m_id = id; }
    // Counts down before it compares: 1 step ends at the first call, while 3 steps answer true
    // twice and end at the third.
    bool OnProcess() override { return --m_steps > 0; }

private:
    int m_steps;
};

TEST_F(WorldTest, AnEndedActorLeavesBothListsInOneTick)
{
    m_world.CreatePlayer();
    m_world.AddActor(new ShortLivedActor(1, 7));
    m_world.AddActor(new ShortLivedActor(3, 8));
    EXPECT_NE(m_world.GetGameActorById(7), nullptr);
    m_world.ProcessObjects();
    EXPECT_EQ(m_world.GetGameActorById(7), nullptr);
    EXPECT_EQ(m_world.m_actors.size(), 1u);
    // The player and actor 8 are left; actor 8 has used one of its three steps.
    EXPECT_EQ(m_world.m_objects.size(), 2u);

    // The player answers to the account id but is not among the actors, so the look-up through the
    // actors alone finds nothing.
    EXPECT_EQ(m_world.GetActorOrPlayerById(m_neighbours.accountId), m_world.m_player);
    EXPECT_EQ(m_world.GetGameActorById(m_neighbours.accountId), nullptr);
    EXPECT_FALSE(m_world.RemoveActor(99));
    EXPECT_EQ(m_world.m_objects.size(), 2u);
    EXPECT_TRUE(m_world.RemoveActor(8));
    EXPECT_EQ(m_world.m_objects.size(), 1u);
    m_effects->Manager().SpawnEffect(0, 44, 0, 0, 0, 0);
    m_world.ClearObjects();
    EXPECT_EQ(m_world.m_player, nullptr);
    EXPECT_EQ(m_effects->log.deleted, 1);  // the effects go with the objects
}

TEST_F(WorldTest, ANewWorldShowsNoBattlegroundScores)
{
    // The fixture's m_world was built before this line, so the scores are changed here to show
    // that a second world's constructor resets them.
    g_battleScoreA = 3;
    g_battleScoreB = 4;
    CWorld world(m_neighbours);
    EXPECT_EQ(g_battleScoreA, -1);
    EXPECT_EQ(g_battleScoreB, -1);
}

// --- Ground items and ground skill units ---
TEST_F(WorldTest, ItemsAndSkillUnitsStayUntilRemovedById)
{
    auto item = [](uint32_t id) {
        auto* object = new CItem;
        object->m_id = id;
        return object;
    };
    auto skill = [](uint32_t id) {
        auto* object = new CSkill;
        object->m_id = id;
        return object;
    };
    m_world.AddItem(item(31));
    m_world.AddItem(item(32));
    m_world.AddSkill(skill(31));  // ids of items and skill units are apart
    // Three ticks show that neither kind ends by itself.
    for (int tick = 0; tick < 3; ++tick) m_world.ProcessObjects();
    EXPECT_EQ(m_world.m_objects.size(), 3u);
    ASSERT_NE(m_world.GetItemById(32), nullptr);
    EXPECT_EQ(m_world.GetItemById(32)->m_id, 32u);
    ASSERT_NE(m_world.GetSkillById(31), nullptr);
    EXPECT_EQ(m_world.GetSkillById(32), nullptr);
    EXPECT_EQ(m_world.GetGameActorById(31), nullptr);

    EXPECT_FALSE(m_world.RemoveItem(99));
    // Here 32 is the id of an item and not of a skill unit, so nothing is removed.
    EXPECT_FALSE(m_world.RemoveSkill(32));
    EXPECT_TRUE(m_world.RemoveItem(31));
    EXPECT_EQ(m_world.GetItemById(31), nullptr);
    EXPECT_TRUE(m_world.RemoveSkill(31));
    EXPECT_EQ(m_world.m_objects.size(), 1u);
    EXPECT_EQ(m_world.m_items.size(), 1u);
    EXPECT_TRUE(m_world.m_skills.empty());

    m_world.ClearObjects();
    EXPECT_TRUE(m_world.m_items.empty());
    EXPECT_EQ(m_world.GetItemById(32), nullptr);
}
// --- end of ground items and ground skill units ---

TEST_F(WorldTest, TheSampleMapLoadsAndTicks)
{
    AddSampleMapResources(m_neighbours, m_light);
    // The load looks for its file under the name the owner gives, so this has to match the name of
    // the sample map's resources.
    m_owner.mapName = std::string(sampleworld::kSampleMapName) + ".rsw";
    m_world.Load();
    EXPECT_TRUE(m_neighbours.errors.empty());
    ASSERT_NE(m_world.m_player, nullptr);
    // Its two sounds (the frogs, the mill wheel), its classic effect sources
    // (the pond's waterfall and its cloud field) and the player; its
    // lantern's smoke is the effect manager's.
    EXPECT_EQ(m_world.m_objects.size(), 5u);
    EXPECT_TRUE(m_effects->Manager().HasOwnerEffect(0, 44));
    for (int tick = 0; tick < 10; ++tick) m_world.ProcessObjects();
    // Still five after ten ticks: no source has ended, and none has left an extra object in the
    // list.
    EXPECT_EQ(m_world.m_objects.size(), 5u);
    m_world.Unload();
}

}  // namespace
