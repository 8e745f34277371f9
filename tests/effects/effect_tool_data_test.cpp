// The map's effect-tool data: the key a world file name gives, when the
// map's file runs (in its own state, once) and its readers are called, and
// what the five setters do to the tool effects, hostile values included.
// The files are written by the table writer into a temporary data folder.
#include <gtest/gtest.h>

#include <cmath>

#include "data/data_test_env.h"
#include "data/lua/lua_bridge.h"
#include "effect_probe.h"
#include "effects/classes/emitter_effect.h"
#include "effects/classes/evils_paw_effect.h"
#include "effects/classes/magic_floor_effect.h"
#include "effects/effect_tool_data.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"
#include "sample-world/sample_map.h"
#include "sample-world/sample_tool_floors.h"
#include "table_writer.h"

namespace {

using datatest::BoxRecorder;
using datatest::ScopedNeighbour;
using datatest::TempWorkDir;

class EffectToolDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildTrigTables();
        qv::SeedRand(3);
    }
    CEffectMgr& M() { return EffectProbeScope::Manager(); }
    template <class T>
    T* Place(int id)
    {
        return dynamic_cast<T*>(M().SpawnEffect(0, id, 0, 0, 0, 0));
    }
    void WriteMapData(const std::string& key, const std::string& lua)
    {
        dir.Write("data/LuaFiles514/Lua Files/EffectTool/" + key + ".lua", lua);
    }
    int Global(const char* name) { return M().ToolData()->State().GetGlobalNumber(name); }

    TempWorkDir dir;
    BoxRecorder shown;
    EffectProbeScope probes{false};
    EffectMgrParams params;
    ScopedNeighbour<IEffectParams> installed{params};
};

TEST(EffectToolNames, KeysOfWorldFileNames)
{
    struct Row {
        const char* world;
        std::optional<std::string> key;
    };
    const Row rows[] = {
        {"tarnwick01.rsw", "tarnwick01"},
        {"1@x.rsw", "1@x"},             // '@' too early to cut before
        {"abcd123@tower.rsw", "abc3@tower"},  // "d12", four to two before the @, go
        {"plain", "plain"},
        // Hostile or unusable names read nothing.
        {"../x", std::nullopt},
        {"a\\b.rsw", std::nullopt},
        {"ab", std::nullopt},
        {"sp ace.rsw", std::nullopt},
        {"x/../../etc.rsw", std::nullopt},
        {".rsw", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(EffectToolMapKey(row.world), row.key) << row.world;
    EXPECT_EQ(EffectToolMapKey(std::string(300, 'a')), std::nullopt);
    EXPECT_EQ(EffectToolName("1@x", "effect_version"), "_1x_effect_version");
    EXPECT_EQ(EffectToolName("tarnwick01", "emitterInfo"), "_tarnwick01_emitterInfo");
}

TEST_F(EffectToolDataTest, TheSecondFormatTunesEmittersFloorsAndSigns)
{
    auto* smoke = Place<CEmitterEffect>(974);
    auto* second = Place<CEmitterEffect>(974);
    auto* floor = Place<CMagicFloorEffect>(1025);
    auto* sign = Place<CEvilsPawEffect>(1039);
    ASSERT_TRUE(smoke && second && floor && sign);
    tables::EffectToolScript script;
    script.key = "tarnwick01";
    script.emitters = {{{0, 6, 300, 10, 20, 30}}, {{1, 6, -5, 0, 0, 0}}, {{1, 10}, "effect\\spark.bmp"},
                       {{9, 6, 1, 1, 1, 1}}};
    script.floors = {{{0, 42, 10}}, {{0, 18, 2.7}}, {{0, 19, 128}}, {{0, 17, 45}}, {{0, 0}}};
    script.signs = {{{0, 8, 70}}, {{0, 44, 0, -80, 0}}, {{0, 0}}};
    WriteMapData("tarnwick01", tables::WriteEffectToolScript(script));

    M().LoadEffectToolData("tarnwick01.rsw");
    EXPECT_EQ(std::tuple(smoke->m_particleRed, smoke->m_particleGreen, smoke->m_particleAlpha),
              std::tuple(255, 10, 30));  // above 255 held there
    EXPECT_EQ(second->m_particleRed, -5);  // a negative one kept
    EXPECT_EQ(second->m_textureName, "effect\\spark.bmp");
    EXPECT_EQ(floor->m_toolPhaseStep, 2.0f);
    EXPECT_EQ(floor->m_layerParticles[0]->m_scale, 10.0f);  // parameter 0 applied them
    EXPECT_EQ(floor->m_layerParticles[0]->m_alpha, 128);
    EXPECT_EQ(floor->m_layerParticles[3]->m_angle, 45.0f);
    EXPECT_EQ(sign->m_particles[0]->m_scale, 70.0f);
    EXPECT_EQ(sign->m_offset.y, -80.0f);
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(EffectToolDataTest, TheFirstFormatWithOrWithoutItsVersion)
{
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        auto* smoke = Place<CEmitterEffect>(974);
        auto* floor = Place<CMagicFloorEffect>(1025);
        auto* picture = M().SpawnEffect(0, 1056, 0, 0, 0, 0);
        ASSERT_TRUE(smoke && floor && picture);
        tables::EffectToolScript script;
        script.key = "mill" + std::to_string(version);
        script.version = version;
        script.emitters = {{{0, 7, 5, 9}}};
        script.otherEffects = {{{1025, 0, 42, 9}}, {{1056, 0, 42, 9}}};
        WriteMapData(script.key, tables::WriteEffectToolScript(script));
        M().LoadEffectToolData(script.key + ".rsw");
        EXPECT_EQ(std::tuple(smoke->m_emitRateMin, smoke->m_emitRateMax), std::tuple(5.0f, 9.0f));
        EXPECT_EQ(floor->m_toolSize, 9.0f);
        EXPECT_EQ(picture->m_toolSize, 0.0f);  // 1056 is no tool effect: nothing reaches it
        M().ClearEffects();
    }
}

TEST_F(EffectToolDataTest, WhenTheFileRunsAndTheReadersAreCalled)
{
    tables::EffectToolScript script;
    script.key = "pond";
    const std::string counted = tables::WriteEffectToolScript(script) +
                                "Runs = (Runs or 0) + 1\n"
                                "local read = ReadMagicFloorInfoz\n"
                                "function ReadMagicFloorInfoz(n) Reads = (Reads or 0) + 1 read(n) end\n";
    WriteMapData("pond", counted);

    // No placed emitter, floor or sign: no load, though the file is there.
    M().SpawnEffect(0, 1024, 0, 0, 0, 0);
    M().LoadEffectToolData("pond.rsw");
    EXPECT_EQ(M().ToolData(), nullptr);

    // Entered twice: one run, the readers both times.
    Place<CMagicFloorEffect>(1025);
    M().LoadEffectToolData("pond.rsw");
    M().ClearEffects();
    Place<CMagicFloorEffect>(1025);
    M().LoadEffectToolData("pond.rsw");
    ASSERT_NE(M().ToolData(), nullptr);
    EXPECT_EQ(Global("Runs"), 1);
    EXPECT_EQ(Global("Reads"), 2);

    // The animated emitter is a tool effect too: a map with only one loads.
    M().ClearEffects();
    Place<CEmitterEffect>(1073);
    M().LoadEffectToolData("pond.rsw");
    EXPECT_EQ(Global("Reads"), 3);

    // No file for the map: nothing happens, nothing is shown.
    M().LoadEffectToolData("nowhere.rsw");
    EXPECT_TRUE(shown.boxes.empty());
}

// The sample world's data for its map: the floor and the mill's smoke as
// the world places them, tuned.
TEST_F(EffectToolDataTest, TheSampleMapsDataTunesItsFloorAndSmoke)
{
    auto* smoke = Place<CEmitterEffect>(974);
    auto* floor = Place<CMagicFloorEffect>(1025);
    Place<CEffect>(1024);
    ASSERT_TRUE(smoke && floor);
    WriteMapData(sampleworld::kSampleMapName, sampleworld::SampleEffectToolScript());
    M().LoadEffectToolData(std::string(sampleworld::kSampleMapName) + ".rsw");
    for (const CParticle* layer : floor->m_layerParticles)
        EXPECT_EQ(std::tuple(layer->m_scale, layer->m_alpha, layer->m_destBlend),
                  std::tuple(sampleworld::kTunedFloorSize, sampleworld::kTunedFloorAlpha, 7));
    EXPECT_EQ(std::tuple(smoke->m_particleRed, smoke->m_particleAlpha, smoke->m_particleCount), std::tuple(150, 90, 24));
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(EffectToolDataTest, HostileNamesOpenNoFile)
{
    Place<CMagicFloorEffect>(1025);
    WriteMapData("ab", "Opened = 1\n");
    for (const std::string& name : {std::string("../x"), std::string("a\\b"), std::string("ab"),
                                    std::string(300, 'a'), std::string("a b.rsw")}) {
        M().LoadEffectToolData(name);
        ASSERT_NE(M().ToolData(), nullptr);
        EXPECT_FALSE(M().ToolData()->State().IsOpen()) << name;  // refused before the state is made
    }
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(EffectToolDataTest, AFailingReaderIsLoggedAndTheOthersRun)
{
    auto* floor = Place<CMagicFloorEffect>(1025);
    auto* sign = Place<CEvilsPawEffect>(1039);
    ASSERT_TRUE(floor && sign);
    tables::EffectToolScript script;
    script.key = "square";
    script.signs = {{{0, 11, 2}}};
    WriteMapData("square", tables::WriteEffectToolScript(script) +
                               "ReadEmitterInfoz = nil\n"  // missing
                               "function ReadMagicFloorInfoz(n)\n"
                               "  SetMagicFloorInfo(0, 42, 0/0)\n"      // not a finite number: ignored
                               "  SetMagicFloorInfo(0, 42, 1/0)\n"
                               "  SetMagicFloorInfo(1e30, 42, 5)\n"     // no such index
                               "  SetMagicFloorInfo(-1, 42, 5)\n"
                               "  SetMagicFloorInfo(0, 99, 5)\n"        // no such parameter
                               "  SetOtherEffectInfo(70000, 0, 42, 5)\n"
                               "  SetMagicFloorInfo(0, 19, 33)\n"
                               "  SetMagicFloorInfo(0, 42, 'big')\n"    // a wrongly typed value stops the reader
                               "  SetMagicFloorInfo(0, 20, 4)\n"
                               "end\n");
    M().LoadEffectToolData("square.rsw");
    EXPECT_EQ(floor->m_toolSize, 0.0f);
    EXPECT_EQ(floor->m_toolAlpha, 33);
    EXPECT_EQ(floor->m_toolInt, 0);
    EXPECT_EQ(sign->m_frameDelay, 2);  // the reader after the failing ones ran
    EXPECT_TRUE(shown.boxes.empty());
}

}  // namespace
