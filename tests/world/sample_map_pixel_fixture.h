#pragma once
// The sample map on a real OpenGL device: its ground textures as solid
// colours, its files as the world's resources, and a world over them with a
// camera's neighbours ready.
#include <memory>
#include <string>

#include "../render/gl_fixture.h"
#include "fake_view_neighbours.h"
#include "render/tex_mgr.h"
#include "sample-world/sample_map.h"
#include "sample_map_resources.h"
#include "world/ground/ground_mesh.h"
#include "world_fixture.h"

struct Rgb {
    int r, g, b;
};

constexpr Rgb kGrass{40, 160, 64};
constexpr Rgb kPath{200, 168, 112};
constexpr Rgb kCliff{120, 104, 96};
constexpr Rgb kWater{32, 64, 192};

inline TexBitmap Solid(const Rgb& c) {
    TexBitmap image;
    image.width = image.height = 8;
    image.pixels.assign(64, 0xFF000000 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
    return image;
}

class SampleMapPixelTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        m_effects = std::make_unique<EffectProbeScope>();
        g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
            const std::string n = name;
            if (n.find("grass") != std::string::npos) out = Solid(kGrass);
            else if (n.find("path") != std::string::npos) out = Solid(kPath);
            else if (n.find("cliff") != std::string::npos) out = Solid(kCliff);
            else if (n.find("water") != std::string::npos) out = Solid(kWater);
            else return false;
            return true;
        });
        AddSampleMapResources(m_worldNeighbours, m_light);
        m_owner.mapName = std::string(sampleworld::kSampleMapName) + ".rsw";
        m_world.m_owner = &m_owner;
    }
    void TearDown() override {
        m_world.Unload();
        m_effects.reset();
        GlDeviceTest::TearDown();
    }

    // The textures alone: white vertex colours and scene light.
    void ShowTexturesAlone()
    {
        for (C3dGroundSurface& s : m_world.m_ground->m_surfaces)
            for (C3dGroundVertex& v : s.v) v.color = 0xFFFFFFFF;
        for (float& c : g_weatherMgr.m_blendedColor) c = 1.0f;
    }

    FakeActorNeighbours m_actors;
    WorldPlayerFakes m_playerFakes;  // the user's character of a loaded world
    FakeWorldOwner m_owner;
    FakeWorldNeighbours m_worldNeighbours;
    CWeatherMgr m_light;
    CWorld m_world{m_worldNeighbours};
    FakeViewNeighbours m_viewNeighbours;
    std::unique_ptr<EffectProbeScope> m_effects;  // the effect manager, with probes
};
