// Loading a map from arbitrary world-file bytes, with a sound grid, ground
// and model at the names the seeds use: whatever the bytes, the load either
// stops with one message and no player, or ends with a player, every
// placed model counted once and every effect and sound source kept.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "actors/world_object_kinds.h"
#include "effects/actor_effects.h"
#include "effects/world_effects.h"
#include "../../tests/actors/world_player_fakes.h"  // the user's character a load makes
#include "actors/actor_neighbours.h"
#include "../../tests/effects/effect_probe.h"
#include "files/file_error.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsm_res.h"
#include "files/formats/rsw_res.h"
#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "models/rsm_writer.h"
#include "world/world.h"
#include "world/weather_ground_scene.h"
#include "files/formats/world_light.h"
#include "world/world_neighbours.h"

namespace {

struct NoLight : IWorldLight {
    void SetWorldLight(const float*, const float*) override {}
};

// Answers for actors with no camera, resources, replay or player position, and a clock that stands
// at 0, so that a run depends on its input bytes and not on the time.
struct Actors final : IActorNeighbours {
    uint32_t NowMs() override { return 0; }
    bool GetCameraLongitude(float& longitude) override { longitude = 0; return false; }
    CRes* GetRes(const std::string&) override { return nullptr; }
    bool GetReplayDelayFactor(float&) override { return false; }
    bool GetReplayTimeScale(float&) override { return false; }
    uint32_t HitClockMs() override { return NowMs(); }
    bool IsEffectOptionOn() override { return true; }
    std::string GetDefaultJobName() override { return "villager"; }
    void PlayWave(const std::string&, float, float, float, float, float, float) override {}
    bool GetPlayerPosition(float[3]) override { return false; }
    // The object passes to this call, which deletes it at once; the false says that it was not
    // added.
    bool AddWorldObject(CGameObject* object) override { delete object; return false; }
    int32_t GetPlayerId() override { return 1; }
    bool GetWorldActorPosition(int32_t, float[3]) override { return false; }
};

struct Owner final : IWorldOwner {
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        // Every message gets this same answer, whatever its number. The text is a literal, so the
        // pointer stays valid after the return, and it has to match the name GetRes compares with.
        return reinterpret_cast<intptr_t>("any.rsw");
    }
    void SetMapBounds(const int32_t[4]) override {}
    void CellToWorld(int32_t x, int32_t y, float& wx, float& wz) override { wx = float(x); wz = float(y); }
    void GetEntryCell(int32_t& x, int32_t& y) override { x = y = 0; }
};

// Hands out the world under test by name and fixed small resources for the rest, and counts the
// error messages a load shows. It outlives the single run, so world and errors are set again for
// each input.
struct Neighbours final : IWorldNeighbours {
    CRes* GetRes(const std::string& name) override
    {
        if (name == "any.rsw") return world;
        // Every other name: the grid, the ground or the model by extension.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".gat") == 0) return attr.get();
        // The size test comes first because a name of three characters would make size() - 4 wrap
        // around, and compare throws for a position past the end.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".gnd") == 0) return ground.get();
        return name.empty() ? nullptr : model.get();
    }
    void PurgeUnused() override {}
    void ErrorMsgBox(const std::string&) override { ++errors; }
    void SetDirectionalLight(const C3dVector&, const float[3], const float[3]) override {}
    void ShowLoadingProgress(int) override {}
    bool IsSoundOn() override { return true; }
    int32_t GetAccountId() override { return 1; }
    void ReleaseRes(const std::string&) override {}
    IGroundScene& GroundScene() override { return scene; }
    IWorldObjectKinds& ObjectKinds() override { return objectKinds; }
    IWorldEffects& Effects() override { return effects; }
    ActorWorldObjectKinds objectKinds;
    EffectMgrWorldEffects effects;

    // Not owned: it points at the file of the current run, while the three resources below belong
    // to this object.
    CRes* world = nullptr;
    std::unique_ptr<C3dAttr> attr = std::make_unique<C3dAttr>();
    std::unique_ptr<CGndRes> ground = std::make_unique<CGndRes>();
    std::unique_ptr<C3dModelRes> model = std::make_unique<C3dModelRes>();
    int errors = 0;
    bool userBlind = false;
    // Declared after userBlind, since members are initialised in order of declaration and the
    // scene is given that flag.
    CWeatherGroundScene scene{g_weatherMgr, userBlind};
};

// Built on the first call and kept until the process ends, so the grid, ground and model are
// written and read back only once, not for each input.
Neighbours& Shared()
{
    static Neighbours* neighbours = [] {
        auto* made = new Neighbours;
        maps::GatData grid;
        grid.width = grid.height = 1;
        // One cell for a grid of 1 x 1: the cell count has to equal width times height, here and
        // for the ground below.
        grid.cells.resize(1);
        std::vector<uint8_t> bytes = maps::WriteGat(grid);
        made->attr->ReadFrom(bytes.data(), bytes.size());
        maps::GndData ground;
        ground.width = ground.height = 1;
        ground.cells.resize(1);
        made->ground->ReadFrom(maps::WriteGnd(ground));
        models::RsmModel model;
        // The main node is given by name, so this has to equal the name of the only node.
        model.mainNode = "body";
        model.nodes.resize(1);
        model.nodes[0].name = "body";
        bytes = models::WriteRsm(model);
        made->model->ReadFrom(bytes.data(), bytes.size());
        return made;
    }();
    return *neighbours;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetFileErrorHandler([](const std::string&) {});
    // Static, as Install is given its address and the object has to outlast this call.
    static Actors actors;
    shell::Install<IActorNeighbours>(&actors);
    static WorldPlayerFakes playerFakes;
    static EffectProbeScope* effects = new EffectProbeScope();  // lives as long as the run
    (void)effects;
    static EffectMgrActorEffects actorEffects;
    shell::Install<IActorEffects>(&actorEffects);

    NoLight light;
    C3dWorldRes file(light);
    // Bytes the reader refuses end the run here, so the checks below only concern worlds that were
    // read.
    if (!file.ReadFrom(data, size)) return 0;
    Neighbours& neighbours = Shared();
    neighbours.world = &file;
    neighbours.errors = 0;
    Owner owner;
    // Declared after file and owner, so it is destroyed before them and its pointers to them hold
    // until then.
    CWorld world(neighbours);
    world.m_owner = &owner;
    world.Load();
    if (neighbours.errors > 1) __builtin_trap();
    // Exactly one of the two outcomes is allowed: one message and no player, or no message and a
    // player. A load that ends silently without a player traps too.
    if ((neighbours.errors == 1) != (world.m_player == nullptr)) __builtin_trap();
    // Only an upper limit can be checked at this point, because the loading thread may still be
    // adding models.
    if (world.m_models.size() > file.m_models.size()) __builtin_trap();
    // The far models come on the loading thread: once it has ended, what
    // the world made is what it placed.
    world.WaitForModelThread();
    if (size_t(world.m_placedModelCount) != world.m_models.size() || world.m_lazyModelCount != 0) __builtin_trap();
    // The effect manager's ids make no world object.
    size_t classicEffects = 0;
    // The negated answer counts as 0 or 1, so only effects whose kind the manager does not know
    // are added.
    for (const auto& effect : file.m_effects)
        classicEffects += !CEffectMgr::GetInstance()->HasEffectType(effect->m_kind);
    // The one extra object is the player. With three effects, one of them known to the manager,
    // and two sounds, the world must hold 2 + 2 + 1 = 5 objects. After a stopped load nothing is
    // compared.
    if (world.m_player && world.m_objects.size() != classicEffects + file.m_sounds.size() + 1)
        __builtin_trap();
    world.ProcessObjects();
    // Processing the objects must not leave a model waiting to be loaded.
    if (world.m_lazyModelCount != 0) __builtin_trap();
    world.Unload();
    return 0;
}
