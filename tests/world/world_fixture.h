/*
 * Lets tests load and run a real CWorld without game files. A test fills m_rsw, AddFiles turns it
 * into bytes, parses them with the real readers and stores the results by name, and m_world.Load
 * then asks the fakes for the map's name and its resources. FakeWorldOwner answers what the world
 * asks of its game mode, while FakeWorldNeighbours serves the resources and records messages,
 * progress and releases for the test to compare. m_rsw has to be set before AddFiles, since later
 * changes do not reach the stored world file.
 */
#pragma once
// A world over writer-made map files: the game mode that owns it, and the
// resources, messages and loading screen it reaches, all recorded.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../actors/fake_actor_neighbours.h"
#include "../actors/world_player_fakes.h"  // the user's character of a loaded world
#include "actors/world_object_kinds.h"
#include "../effects/effect_probe.h"
#include "effects/world_effects.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsm_res.h"
#include "files/formats/rsw_res.h"
#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "models/rsm_writer.h"
#include "world/weather_ground_scene.h"
#include "world/weather_mgr.h"
#include "world/world.h"
#include "world/world_neighbours.h"

class FakeWorldOwner final : public IWorldOwner {
public:
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        // The pointer leads into mapName and holds until that string changes; messages other than
        // this one get 0.
        return message == kMsgCurrentWorldFile ? reinterpret_cast<intptr_t>(mapName.c_str()) : 0;
    }
    void SetMapBounds(const int32_t values[4]) override { std::copy(values, values + 4, bounds); }
    // Cells of 10 units, cell (0, 0) centred on the origin.
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override
    {
        x = float(cellX) * 10.0f;
        z = float(cellY) * 10.0f;
    }
    void GetEntryCell(int32_t& cellX, int32_t& cellY) override
    {
        cellX = entryCell[0];
        cellY = entryCell[1];
    }

    std::string mapName = "field.rsw";
    int32_t bounds[4] = {};
    // A test moves it to shift the point from which models count as near: cell (10, 0) lies at x =
    // 100.
    int32_t entryCell[2] = {0, 0};
};

class FakeWorldNeighbours final : public IWorldNeighbours {
public:
    // May be asked from the model-loading thread: `resources` is not
    // changed while a world loads, and `onGetRes` guards what it records.
    CRes* GetRes(const std::string& name) override
    {
        if (onGetRes) onGetRes(name);
        // An unknown name gives null, which is how a test plays a missing file. The map keeps
        // ownership, so clearing or replacing an entry destroys a resource that a loaded world may
        // still point to.
        auto found = resources.find(name);
        return found == resources.end() ? nullptr : found->second.get();
    }
    void PurgeUnused() override { ++purges; }
    void ErrorMsgBox(const std::string& text) override { errors.push_back(text); }
    void SetDirectionalLight(const C3dVector&, const float diffuse[3], const float[3]) override
    {
        // Just the first component is kept; the initial -1 tells a light that was not set from one
        // set to 0.
        lightDiffuse0 = diffuse[0];
    }
    void ShowLoadingProgress(int percent) override { progress.push_back(percent); }
    bool IsSoundOn() override { return soundOn; }
    int32_t GetAccountId() override { return accountId; }
    // The release is noted and no more: the resource stays in the map, so a test can load the same
    // name again.
    void ReleaseRes(const std::string& name) override { released.push_back(name); }
    IGroundScene& GroundScene() override { return groundScene; }
    IWorldObjectKinds& ObjectKinds() override { return objectKinds; }
    IWorldEffects& Effects() override { return effects; }
    ActorWorldObjectKinds objectKinds;
    EffectMgrWorldEffects effects;

    std::map<std::string, std::unique_ptr<CRes>> resources;
    std::function<void(const std::string&)> onGetRes;  // may be empty
    std::vector<std::string> errors;
    std::vector<int> progress;
    float lightDiffuse0 = -1;
    int purges = 0;
    bool soundOn = true;
    int32_t accountId = 2000001;
    std::vector<std::string> released;
    bool userBlind = false;
    // Declared after userBlind, which its initialiser uses. It works on the global g_weatherMgr,
    // not on the fixture's m_light.
    CWeatherGroundScene groundScene{g_weatherMgr, userBlind};
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_effects = std::make_unique<EffectProbeScope>();
        m_world.m_owner = &m_owner;
        m_rsw.groundFile = "field.gnd";
        m_rsw.attrFile = "field.gat";
        m_rsw.diffuse[0] = 0.75f;
    }
    // The effect probes go while m_world and the fakes still exist; left to the destructors, they
    // would go after them.
    void TearDown() override { m_effects.reset(); }
    std::unique_ptr<EffectProbeScope> m_effects;  // the effect manager, with probes

    static maps::RswObject Model(const std::string& file, float x, float z, const std::string& name = "stone")
    {
        maps::RswObject object;
        object.type = 1;
        object.model.modelFile = file;
        object.model.name = name;
        object.model.position[0] = x;
        object.model.position[2] = z;
        return object;
    }

    // Reads the world, grid, ground and the model "rock.rsm" (one node)
    // from writer bytes; each `with` flag leaves its file out.
    void AddFiles(bool withWorld = true, bool withAttr = true, bool withGround = true)
    {
        if (withWorld) {
            auto world = std::make_unique<C3dWorldRes>(m_light);
            const std::vector<uint8_t> bytes = maps::WriteRsw(m_rsw);
            // A failed ASSERT leaves AddFiles, not the test that called it.
            ASSERT_TRUE(world->ReadFrom(bytes.data(), bytes.size()));
            m_neighbours.resources["field.rsw"] = std::move(world);
        }
        if (withAttr) {
            maps::GatData grid;
            grid.width = grid.height = 2;
            grid.cells.resize(4);
            auto attr = std::make_unique<C3dAttr>();
            const std::vector<uint8_t> bytes = maps::WriteGat(grid);
            ASSERT_TRUE(attr->ReadFrom(bytes.data(), bytes.size()));
            // A value that loading has to overwrite; a test checks that it becomes 5.
            attr->m_zoom = 99;
            m_neighbours.resources["field.gat"] = std::move(attr);
        }
        if (withGround) {
            maps::GndData data;
            data.minor = 7;
            data.width = data.height = 1;
            data.cells.resize(1);
            auto ground = std::make_unique<CGndRes>();
            ASSERT_TRUE(ground->ReadFrom(maps::WriteGnd(data)));
            m_neighbours.resources["field.gnd"] = std::move(ground);
        }
        // The model has no flag, so a call that gets this far adds it.
        models::RsmModel model;
        model.textures.clear();
        model.mainNode = "body";
        model.nodes.resize(1);
        model.nodes[0].name = "body";
        auto rock = std::make_unique<C3dModelRes>();
        const std::vector<uint8_t> bytes = models::WriteRsm(model);
        ASSERT_TRUE(rock->ReadFrom(bytes.data(), bytes.size()));
        ASSERT_FALSE(rock->Nodes().empty());
        m_neighbours.resources["rock.rsm"] = std::move(rock);
    }

    FakeActorNeighbours m_actors;
    WorldPlayerFakes m_playerFakes;  // the user's character of a loaded world
    FakeWorldOwner m_owner;
    FakeWorldNeighbours m_neighbours;
    CWeatherMgr m_light;
    maps::RswData m_rsw;
    // Comes last, so that it is built after the fakes it refers to and destroyed before them.
    CWorld m_world{m_neighbours};
};
