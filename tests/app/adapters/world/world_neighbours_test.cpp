// The world's neighbours in the client: the sample map loaded through the
// resource manager (its ground file let go once the ground is built), the
// load's error box in the desktop's text, the ground's scene following the
// weather colours and the models' blind mark, the models' guard clipping
// from the display setting, and the map's "etcinfo.txt" weather started on
// the loaded map's player as the game mode will start it.
#include <gtest/gtest.h>

#include <string>

#include "actors/fake_actor_neighbours.h"
#include "actors/world_player_fakes.h"  // the user's character of a loaded world
#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "actors/weather_effects.h"
#include "../../../effects/effect_probe.h"
#include "effects/classic/qvn_effect.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "world/world_neighbours.h"
#include "platform/core/fs.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "sample-world/sample_map.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/adapters/world/client_world_neighbours.h"
#include "app/clientinfo/client_info.h"
#include "shell/registry_settings.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"

namespace {
// The world's owner as the game mode is to it: message 9 answers the map's
// world-file name; cells are centred on the origin, 5 units wide.
class MapNameOwner final : public IWorldOwner {
public:
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        return message == kMsgCurrentWorldFile ? reinterpret_cast<intptr_t>(m_currentWorldFile.c_str()) : 0;
    }
    void SetMapBounds(const int32_t[4]) override {}
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override {
        x = (float(cellX) + 0.5f) * 5.0f;
        z = (float(cellY) + 0.5f) * 5.0f;
    }
    void GetEntryCell(int32_t& cellX, int32_t& cellY) override { cellX = cellY = 0; }

    std::string m_currentWorldFile;
};
} // namespace

namespace {

class ClientWorldNeighboursTest : public ::testing::Test, public IWeatherNeighbours {
protected:
    void SetUp() override
    {
        std::string pattern = "/tmp/qv-client-world-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(platform::CreateDirectories(m_dir + "/data"));
        GetFileMgr().SetBaseFolder(m_dir);
        platform::SetProcessBackend(&m_backend);
        ASSERT_TRUE(ClientResourceTypesRegistered());
        m_effects = std::make_unique<EffectProbeScope>();
        shell::Install<IWeatherNeighbours>(this);
        shell::Install<IWeatherEffects>(&m_weatherEffects);
        m_owner.m_currentWorldFile = std::string(sampleworld::kSampleMapName) + ".rsw";
        m_world.m_owner = &m_owner;
    }
    void TearDown() override
    {
        m_world.Unload();
        g_weatherMgr.ForgetEffect();
        g_weatherMgr.ClearWeatherList();
        shell::Install<IWeatherNeighbours>(nullptr);
        shell::Install<IWeatherEffects>(nullptr);
        m_effects.reset();
        GetResMgr()->ReleaseAll();
        platform::SetProcessBackend(nullptr);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
        platform::RemoveTree(m_dir);
        g_isVoodoo = 0;
        g_modelGuardClip = false;
        g_modelBlindMark = false;
    }
    CAbleToMakeEffect* GetPlayerActor() override { return m_world.m_player; }

    void Write(const std::string& relative, const void* bytes, size_t size)
    {
        ASSERT_TRUE(platform::WriteFile(m_dir + "/" + relative, bytes, size));
    }
    // The sample map's world, ground and attribute grid in the data folder.
    void WriteSampleMap()
    {
        for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles()) {
            const std::string name = file.archiveName.substr(file.archiveName.find('\\') + 1);
            Write("data/" + name, file.bytes.data(), file.bytes.size());
        }
    }
    size_t Cached(const char* ext) const { return GetResMgr()->GetCachedCount(GetResMgr()->GetTypeIndex(ext)); }

    std::string m_dir;
    platform::NullBackend m_backend;
    FakeActorNeighbours m_actors;
    ActorWeatherEffects m_weatherEffects;
    std::unique_ptr<EffectProbeScope> m_effects;  // the effect manager, with probes
    WorldPlayerFakes m_playerFakes;  // the user's character of a loaded world
    MapNameOwner m_owner;
    ClientWorldNeighbours m_neighbours;
    CWorld m_world{m_neighbours};
};

TEST_F(ClientWorldNeighboursTest, TheSampleMapLoadsThroughTheResourceManager)
{
    WriteSampleMap();
    g_isVoodoo = 1;
    m_world.Load();
    EXPECT_TRUE(m_backend.messageBoxes.empty());
    ASSERT_NE(m_world.m_ground, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    EXPECT_NE(m_world.m_attr, nullptr);
    EXPECT_EQ(Cached("gnd"), 0u);  // let go once the ground is built
    EXPECT_EQ(Cached("gat"), 1u);
    EXPECT_TRUE(g_modelGuardClip);

    // The ground reads the weather's colours and the models' blind mark.
    const IGroundScene& scene = *m_world.m_ground->m_scene;
    EXPECT_EQ(scene.BlendedColor(), g_weatherMgr.m_blendedColor);
    EXPECT_EQ(scene.AmbientColor(), g_weatherMgr.m_ambientColor);
    EXPECT_FALSE(scene.IsUserBlind());
    g_modelBlindMark = true;
    EXPECT_TRUE(scene.IsUserBlind());
}

TEST_F(ClientWorldNeighboursTest, AMissingWorldFileShowsItsMessageInTheDesktopsText)
{
    m_world.Load();
    ASSERT_EQ(m_backend.messageBoxes.size(), 1u);
    EXPECT_EQ(m_backend.messageBoxes[0].text, "world에 NULL값이 들어왔습니다");
    EXPECT_EQ(m_world.m_ground, nullptr);
}

// The game mode enters a loaded map by forgetting the last
// weather effect and starting the map's entries.
TEST_F(ClientWorldNeighboursTest, TheSampleMapStartsItsEtcinfoWeather)
{
    WriteSampleMap();
    const std::string table = "weather#Tarnwick01.rsw#Snow#\nweather#harbour.rsw#sakura#\n";
    Write("data/etcinfo.txt", table.data(), table.size());
    ReadEtcInfo();
    m_world.Load();
    ASSERT_NE(m_world.m_player, nullptr);

    g_weatherMgr.ForgetEffect();
    g_weatherMgr.OnMapEnter(m_owner.m_currentWorldFile);
    ASSERT_NE(g_weatherMgr.m_weatherEffect, nullptr);
    EXPECT_EQ(g_weatherMgr.m_weatherEffect->GetType(), CWeatherMgr::kSnowEffect);
    EXPECT_EQ(g_weatherMgr.m_effectOwner, m_world.m_player);
    EXPECT_EQ(m_actors.world.size(), 2u);  // the user's cursor effect and the snow
}

} // namespace
