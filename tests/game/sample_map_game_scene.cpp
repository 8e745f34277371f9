/*
 * Builds a game mode around the sample map's files and drives it by hand for tests. Construction
 * installs the global services, connects and creates the mode; Enter then loads the map, and only
 * after it do World and View have something to return. Packets come in through Receive or
 * PumpFrame, Step advances the logic once and Draw makes one picture. Parts holds the objects that
 * the mode refers to, so the destructor takes the mode down first and the services after it.
 */
#include "sample_map_game_scene.h"

#include <algorithm>
#include <map>

#include "../actors/fake_actor_neighbours.h"
#include "../actors/fake_npc_neighbours.h"
#include "actors/world_object_kinds.h"
#include "effects/effect_mgr.h"
#include "effects/game_effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/world_effects.h"
#include "fake_actor_services.h"
#include "fake_game_chat.h"
#include "fake_name_services.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsw_res.h"
#include "files/formats/spr_res.h"
#include "game/game_actor_services.h"
#include "game/game_mode.h"
#include "game_recorders.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "render/renderer.h"
#include "fake_route_finder.h"
#include "replay/memory_replay.h"
#include "sample-world/sample_actor_sprites.h"
#include "sample-world/sample_map.h"
#include "scripted_game_input.h"
#include "session/session.h"
#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "world/camera/view.h"
#include "world/weather_ground_scene.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace gametest {

namespace {

// Takes the text by its length, so zero bytes inside binary sprite data are kept.
const std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// "data/sprite/a/b.spr" as the actors ask for it: "a\b.spr", the
// non-player folder in the letter case the actors use.
std::string SpriteResName(std::string path)
{
    // The 7 is the length of "sprite/", which the path must contain. "data/sprite/npc/a.spr"
    // becomes "npc/a.spr", then "npc\a.spr", and at last "NPC\a.spr".
    path = path.substr(path.find("sprite/") + 7);
    std::replace(path.begin(), path.end(), '/', '\\');
    // rfind from position 0 matches only at the start, so a folder called npc deeper in the path
    // keeps its case.
    if (path.rfind("npc\\", 0) == 0) path.replace(0, 3, "NPC");
    return path;
}

// The map's files by the names the world asks for.
class SampleWorldNeighbours final : public IWorldNeighbours {
public:
    // Reads every map file up front. One that fails to parse gets no entry, so the world later
    // receives null for it and the failure shows up in Enter.
    explicit SampleWorldNeighbours(CWeatherMgr& light)
    {
        for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles()) {
            // Drops the archive folder up to the first backslash. A name without one stays whole,
            // because npos + 1 wraps to 0.
            const std::string name = file.archiveName.substr(file.archiveName.find('\\') + 1);
            if (name.ends_with(".rsw")) {
                auto world = std::make_unique<C3dWorldRes>(light);
                if (world->ReadFrom(file.bytes.data(), file.bytes.size())) resources[name] = std::move(world);
            } else if (name.ends_with(".gat")) {
                auto grid = std::make_unique<C3dAttr>();
                if (grid->ReadFrom(file.bytes.data(), file.bytes.size())) resources[name] = std::move(grid);
            } else {
                // Whatever is neither .rsw nor .gat is read as ground, so a new kind of map file
                // needs its own branch above.
                auto ground = std::make_unique<CGndRes>();
                if (ground->ReadFrom(file.bytes)) resources[name] = std::move(ground);
            }
        }
    }
    // The map keeps ownership. Pointers handed out stay good for this object's life, since
    // PurgeUnused and ReleaseRes drop nothing.
    CRes* GetRes(const std::string& name) override
    {
        auto found = resources.find(name);
        return found == resources.end() ? nullptr : found->second.get();
    }
    void PurgeUnused() override {}
    // Collected instead of shown; Enter treats any entry as a failed load and reports the first.
    void ErrorMsgBox(const std::string& text) override { errors.push_back(text); }
    void SetDirectionalLight(const C3dVector&, const float[3], const float[3]) override {}
    void ShowLoadingProgress(int) override {}
    bool IsSoundOn() override { return false; }
    int32_t GetAccountId() override { return 0; }
    void ReleaseRes(const std::string&) override {}
    IGroundScene& GroundScene() override { return groundScene; }
    IWorldObjectKinds& ObjectKinds() override { return objectKinds; }
    IWorldEffects& Effects() override { return effects; }
    ActorWorldObjectKinds objectKinds;
    EffectMgrWorldEffects effects;

    std::map<std::string, std::unique_ptr<CRes>> resources;
    std::vector<std::string> errors;
    bool userBlind = false;
    // Must stay below userBlind, which has to be initialised before it is passed in here.
    CWeatherGroundScene groundScene{g_weatherMgr, userBlind};
};

// The map's world, camera and steps as the client runs them; sprites draw
// through the camera while it stands.
class SampleGameMap final : public game::IGameMap {
public:
    SampleGameMap(SampleWorldNeighbours& neighbours, ClientSpriteDrawNeighbours& sprites)
        : m_neighbours(neighbours), m_sprites(sprites) {}
    std::unique_ptr<CWorld> MakeWorld(IWorldOwner& owner) override
    {
        auto world = std::make_unique<CWorld>(m_neighbours);
        world->m_owner = &owner;
        return world;
    }
    std::unique_ptr<CView> MakeView(CWorld& world, IViewNeighbours& neighbours) override
    {
        auto view = std::make_unique<CView>(neighbours);
        view->m_world = &world;
        // The sprite drawing gets a plain pointer while the caller owns the camera, so it has to
        // be cleared before the camera is destroyed.
        m_sprites.SetView(view.get());
        return view;
    }
    void Load(CWorld& world) override { world.Load(); }
    // The models load on another thread; waiting for it here keeps the first picture from
    // depending on timing.
    void FinishLoading(CWorld& world) override { world.WaitForModelThread(); }
    void ProcessWorld(CWorld& world) override { world.ProcessObjects(); }
    void UpdateWater(CWorld&) override {}
    void ResetCamera(CView& view) override { view.ResetCamera(); }
    void UpdateCamera(CView& view) override { view.OnUpdate(); }
    void RenderView(CView& view) override { view.Render(); }

private:
    SampleWorldNeighbours& m_neighbours;
    ClientSpriteDrawNeighbours& m_sprites;
};

} // namespace

void AddSampleActorSprites(FakeActorNeighbours& resources)
{
    AddSampleSprites(resources, sampleworld::SampleActorSprites());
}

void AddSampleSprites(FakeActorNeighbours& resources, const std::vector<sampleworld::SampleFile>& files)
{
    // Files with other extensions, and those that fail to read, are passed over silently; a name
    // already present gets the newer resource.
    for (const sampleworld::SampleFile& file : files) {
        const std::vector<uint8_t> bytes = Bytes(file.bytes);
        const std::string name = SpriteResName(file.path);
        if (name.ends_with(".act")) {
            auto act = std::make_unique<CActRes>(resources.images);
            if (act->ReadFrom(bytes.data(), bytes.size(), name)) resources.resources[name] = std::move(act);
        } else if (name.ends_with(".spr")) {
            auto spr = std::make_unique<CSprRes>();
            if (spr->LoadFromMemory(bytes.data(), bytes.size(), name.c_str()))
                resources.resources[name] = std::move(spr);
        }
    }
}

// The order of members matters: steps comes before its recorders, draw and worldNeighbours before
// map, sockets and clock before connection, because each later one is built from the earlier.
struct SampleMapGameScene::Parts {
    // With loopback the connection uses the system's sockets and clock, and the members sockets
    // and clock stay out of its way. The mode is given the manual clock in both cases.
    Parts(CWeatherMgr& light, bool loopback)
        : worldNeighbours(light), connection(loopback ? platform::SystemSockets() : sockets,
                                             loopback ? platform::SystemClock() : clock) {}

    FakeNpcNeighbours npc;
    FakeActorServiceNeighbours actorServices;
    ClientSpriteDrawNeighbours draw;
    SampleWorldNeighbours worldNeighbours;
    Steps steps;
    RecordingFrame frame{steps};
    SampleGameMap map{worldNeighbours, draw};
    RecordingWindows windows{steps};
    RecordingClient client;
    FakeNameServices names;
    RecordingSupport support;
    ScriptedGameInput input;
    FakeGameChat chat;
    platform::FakeSockets sockets;
    platform::ManualClock clock{100000};
    CQvnConnection connection;
    // A pointer, because the mode is made only after the connection has been set up, and must be
    // destroyed before the members it refers to.
    std::unique_ptr<CGameMode> mode;
    // True only when this scene created the instance, so one that the caller already had survives
    // the scene.
    bool ownsEffects = false;
    bool ownsPools = false;
    GameEffectScene effectScene;  // the game mode's, as the client's
};

SampleMapGameScene::SampleMapGameScene(CWeatherMgr& light, uint16_t serverPort)
    : m_parts(std::make_unique<Parts>(light, serverPort != 0))
{
    Parts& p = *m_parts;
    p.ownsEffects = CEffectMgr::CreateInstance();
    p.ownsPools = CEffectMemoryMgr::CreateInstance();
    // Installed before its mode exists; the last line of this constructor hands it over.
    shell::Install<IEffectScene>(&p.effectScene);
    shell::Install<game::IActorServiceNeighbours>(&p.actorServices);
    shell::Install<IReplayRecorder>(&MemoryReplay::Instance());
    shell::Install<game::IRouteFinder>(&gametest::g_routeFinder);
    shell::Install<ISpriteDrawNeighbours>(&p.draw);
    p.npc.jobNames = {{sampleworld::kSampleMonsterJob, sampleworld::kSampleMonsterName},
                      {sampleworld::kSampleNpcJob, sampleworld::kSampleNpcName}};
    // The session's own location radius: the sample data keeps none.
    p.npc.radii = {{sampleworld::kSampleMonsterJob, 1.0f}, {sampleworld::kSampleNpcJob, 1.0f}};
    // Not the first map of a character, tips shown, no replay, no companions.
    g_session.m_isGreetingPending = 0;
    g_session.m_accountAcceptedTime = p.clock.NowMs();
    g_session.m_isZoneEntered = 1;
    g_tipsShownThisRun = true;
    MemoryReplay::Instance().Clear();
    std::fill(std::begin(g_session.m_slotTable), std::end(g_session.m_slotTable), 1);
    g_session.m_petId = g_session.m_homunId = g_session.m_merId = -1;
    SERVER_ADDR addr{"127.0.0.1", serverPort != 0 ? serverPort : uint16_t(5121)};
    p.connection.Connect(&addr);
    // The fake sockets leave a connect pending until told otherwise. With a real server the member
    // sockets has no handle to complete.
    if (serverPort == 0) p.sockets.CompleteConnect(p.sockets.LastHandle());
    p.mode = std::make_unique<CGameMode>(
        game::GameNeighbours{p.frame, p.map, p.windows, p.client, p.names, p.support, p.input, p.chat}, p.connection,
        p.clock);
    p.effectScene.SetGameMode(p.mode.get());
}

SampleMapGameScene::~SampleMapGameScene()
{
    Parts& p = *m_parts;
    p.draw.SetView(nullptr);  // the camera goes with the map
    // There is no world to leave if Enter was not called. OnExit and the mode's destruction come
    // before the services are uninstalled, so both can still use them.
    if (p.mode && p.mode->World()) p.mode->OnExit();
    p.mode.reset();
    shell::Install<ISpriteDrawNeighbours>(nullptr);
    shell::Install<game::IActorServiceNeighbours>(nullptr);
    shell::Install<IReplayRecorder>(nullptr);
    shell::Install<game::IRouteFinder>(nullptr);
    MemoryReplay::Instance().Clear();
    if (p.ownsEffects) CEffectMgr::DestroyInstance();
    if (p.ownsPools) CEffectMemoryMgr::DestroyInstance();
    // Removed last, so that the effects destroyed with the manager still find their scene.
    shell::Install<IEffectScene>(nullptr);
}

// Loading runs to its end inside OnInit. The recorded errors are checked first, then the ground
// and the player, since a load can fall short without a message.
bool SampleMapGameScene::Enter(std::string* error)
{
    Parts& p = *m_parts;
    const std::string world = std::string(sampleworld::kSampleMapName) + ".rsw";
    p.mode->OnInit(world.c_str());
    if (!p.worldNeighbours.errors.empty() || !World().m_ground || !World().m_player) {
        if (error) *error = p.worldNeighbours.errors.empty() ? "the sample map did not load" : p.worldNeighbours.errors[0];
        return false;
    }
    // Drops what loading recorded, so the recorders start empty for the entered map.
    p.steps.clear();
    return true;
}

// For a scene built without a server port: the bytes go to the fake socket that the constructor
// connected. The steps are cleared so that they don't pile up over many packets.
void SampleMapGameScene::Receive(const std::vector<uint8_t>& bytes)
{
    Parts& p = *m_parts;
    p.sockets.Deliver(p.sockets.LastHandle(), bytes);
    p.mode->PumpPackets();
    p.steps.clear();
}

void SampleMapGameScene::PumpFrame()
{
    m_parts->mode->PumpPackets();
    m_parts->steps.clear();
}

void SampleMapGameScene::Step()
{
    // Effects go first and the camera last, after the objects have had their step.
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->Process();
    World().ProcessObjects();
    View().OnUpdate();
}

bool SampleMapGameScene::Draw(CRenderer& renderer)
{
    // The frame count advances by hand before the picture is built; Render then fills the lists
    // that DrawScene draws.
    ++renderer.m_frameCount;
    renderer.Clear(true);
    View().Render();
    return renderer.DrawScene();
}

CGameMode& SampleMapGameScene::Mode() { return *m_parts->mode; }
// World and View dereference what the mode holds, so they may be called only after Enter.
CWorld& SampleMapGameScene::World() { return *m_parts->mode->World(); }
CView& SampleMapGameScene::View() { return *m_parts->mode->View(); }

} // namespace gametest
