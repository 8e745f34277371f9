// The fight of the first hour as a player feels it: the sample map with 50
// actors in sight (Mossback Toads, every fifth one a lantern keeper) brought
// in by the game mode's appear packets, and 30 live effects of the fight,
// each launched the way the game launches a skill's effects and launched
// again as it ends: ten bolts (the classic spirit darts, each flying from one
// actor at another through LaunchEffectToTarget), ten hits (the classic hit
// flashes and sparks on the struck actors) and ten clips (the red potion's
// flash, which the effect manager plays over its drinker).
//
// BM_FirstHourFight steps every frame (effects, every world object, the
// camera, the effects that ended launched again), draws it (ground, sprites,
// shadows and the effects through the renderer's lists) and waits for the
// driver. BM_RawGLFirstHourFight captures one such frame, mid-fight, and
// every iteration uploads and draws its quads by hand with plain OpenGL
// calls (../world/raw_gl_frame.cpp), with the same wait.
//
// Both keep each frame's time and report the median and the 99th
// percentile in milliseconds; once the other has run in the same process,
// each also reports the client's figures over the plain drawing's
// (median_ratio, p99_ratio). On a busy machine, --benchmark_repetitions
// with --benchmark_enable_random_interleaving=true pairs each ratio with the
// latest run of the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../render/offscreen_window.h"
#include "../world/frame_capture.h"
#include "../world/raw_gl_frame.h"
#include "actors/actor_neighbours.h"
#include "actors/fake_actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "app/adapters/effects/client_prim_scene.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/effect_mgr.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"
#include "files/formats/ezeffect_res.h"
#include "files/formats/spr_res.h"
#include "game/game_launch_effect.h"
#include "game/game_mode.h"
#include "game/sample_map_game_scene.h"
#include "packets/appear_packets.h"
#include "render/device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "sample-world/sample_actor_sprites.h"
#include "sample-world/sample_fight_effects.h"
#include "sample-world/sample_potion_clip.h"
#include "sample_map_bench.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kActors = 50;
constexpr uint32_t kFirstActorId = 170000;
// The user's character stands in the middle of the 24 x 16 cells; the
// actors stand on every other cell around it, ten to a row.
constexpr int32_t kPlayerX = 12, kPlayerY = 8;
constexpr int32_t kFirstX = 3, kFirstY = 3, kColumns = 10;

// The fight's effects: ten of each kind, each with actors of its own so
// that an owner holds one effect of the bench at a time.
constexpr int kEffectsPerKind = 10;
constexpr int kBoltEffect = 15;   // spirit darts, as many as the level
constexpr int kBoltLevel = 3;
constexpr int kHitEffects[] = {0, 1, 2, 3, 4, 5};  // sparks, lens ring, flashes, crosses
constexpr int kClipEffect = 204;  // the red potion's flash
// Frames stepped before a frame is timed or captured: the first bolts are
// in flight and the clips half played.
constexpr int kWarmUpFrames = 24;

// The bolt's picture: the sample world's spark.
void AddBoltSprite(FakeActorNeighbours& actors)
{
    const sprites::SprFile file = sampleworld::SparkSprite();
    const sprites::ActData act = sampleworld::SparkAct();
    const std::string base = qvn::SpriteBase("particle1");
    const std::vector<uint8_t> bytes = sprites::WriteSpr(file);
    auto spr = std::make_unique<CSprRes>();
    if (spr->LoadFromMemory(bytes.data(), bytes.size(), (base + ".spr").c_str()))
        actors.resources[base + ".spr"] = std::move(spr);
    actors.AddAct(base + ".act", act);
}

// The red potion's clip of the sample world, by the name the effect asks.
void AddPotionClip(FakeActorNeighbours& actors)
{
    const std::vector<uint8_t> bytes = sampleworld::PotionFlashClip();
    const std::string name = sampleworld::PotionFlashClipName();
    auto clip = std::make_unique<CEZeffectRes>();
    if (clip->ReadFrom(bytes.data(), bytes.size(), name.c_str())) actors.resources[name] = std::move(clip);
}

// The actors' neighbours as the client answers them for effects: the
// objects they launch join the scene's world, which steps, draws and ends
// them; positions are the world's. The rest is the fakes' (the sample
// world's sprites and clips by name, a still clock, the effect option on).
class FightActorNeighbours final : public IActorNeighbours {
public:
    explicit FightActorNeighbours(FakeActorNeighbours& fakes) : m_fakes(fakes) {}
    CWorld* world = nullptr;

    uint32_t NowMs() override { return m_fakes.NowMs(); }
    bool GetCameraLongitude(float& longitude) override { return m_fakes.GetCameraLongitude(longitude); }
    CRes* GetRes(const std::string& name) override { return m_fakes.GetRes(name); }
    bool GetReplayDelayFactor(float& factor) override { return m_fakes.GetReplayDelayFactor(factor); }
    bool GetReplayTimeScale(float& scale) override { return m_fakes.GetReplayTimeScale(scale); }
    uint32_t HitClockMs() override { return NowMs(); }
    bool IsEffectOptionOn() override { return true; }
    std::string GetDefaultJobName() override { return m_fakes.GetDefaultJobName(); }
    void PlayWave(const std::string&, float, float, float, float, float, float) override {}
    bool GetPlayerPosition(float position[3]) override
    {
        if (!world || !world->m_player) return false;
        std::copy(world->m_player->m_position, world->m_player->m_position + 3, position);
        return true;
    }
    bool AddWorldObject(CGameObject* object) override
    {
        if (!world) {
            delete object;
            return false;
        }
        world->m_objects.push_back(object);
        return true;
    }
    int32_t GetPlayerId() override { return g_session.m_aid; }
    bool GetWorldActorPosition(int32_t id, float position[3]) override
    {
        const CAbleToMakeEffect* actor = world ? world->GetGameActorById(id) : nullptr;
        if (!actor) return false;
        std::copy(actor->m_position, actor->m_position + 3, position);
        return true;
    }

private:
    FakeActorNeighbours& m_fakes;
};

// The classic effects' game: a tick a frame, the scene's world, the
// textures of the texture cache, no sound.
class FightEffectGame final : public IClassicEffectGame {
public:
    CWorld* world = nullptr;

    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject* object) override
    {
        if (!world) return false;
        world->m_objects.push_back(object);
        return true;
    }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return uint32_t(g_session.m_aid); }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string& name) override
    {
        CTexture* texture = g_texMgr->GetTexture(name.c_str(), false);
        return texture ? texture : &g_defaultTexture;
    }
    C3dVector PlayerPosition() override
    {
        if (!world || !world->m_player) return {};
        const float* at = world->m_player->m_position;
        return {at[0], at[1], at[2]};
    }
    std::string HitWaveName(int) override { return {}; }
    std::string WorldName() override { return {}; }
};

// One of the fight's live effects and the actors it belongs to.
struct FightEffect {
    enum class Kind { Bolt, Hit, Clip } kind;
    int effectId;
    CGameActor* source;  // its owner
    CGameActor* target;  // a bolt's goal
};

struct FightSetup : gamebench::SampleMapBench {
    FightActorNeighbours fightActors{actors};
    FightEffectGame effectGame;
    ClientPrimRenderer primRenderer;
    ClientPrimScene primScene;
    std::vector<FightEffect> effects;
    long launches = 0;

    bool Open(benchmark::State& state, bool capture)
    {
        g_session.m_isEffectOn = 1;
        if (!SampleMapBench::Open(state, kWidth, kHeight, capture, kPlayerX, kPlayerY)) return false;
        // As the client: effects that ended in a frame go once it is drawn.
        renderer->m_deleteQueuedEffects = [] {
            if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->DeletePendingEffects();
        };
        AddBoltSprite(actors);
        AddPotionClip(actors);
        fightActors.world = effectGame.world = &scene->World();
        shell::Install<IActorNeighbours>(&fightActors);
        shell::Install<IClassicEffectGame>(&effectGame);
        shell::Install<IPrimRenderer>(&primRenderer);
        shell::Install<IPrimScene>(&primScene);
        AppearActors();
        if (!PairActors()) {
            state.SkipWithError("the actors did not come into sight");
            return false;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        if (const int live = LiveEffects(); live != int(effects.size())) {
            state.SkipWithError((std::to_string(live) + " of the fight's effects live").c_str());
            return false;
        }
        return true;
    }

    // Toads and lantern keepers come into sight, a packet each, on every other
    // cell in rows around the user's character.
    void AppearActors()
    {
        for (int i = 0; i < kActors; ++i) {
            packets::AppearArgs args;
            args.id = kFirstActorId + uint32_t(i);
            const bool keeper = i % 5 == 4;
            args.job = keeper ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
            args.objectType = keeper ? 6 : 5;
            args.x = kFirstX + 2 * (i % kColumns);
            args.y = kFirstY + 2 * (i / kColumns);
            args.dir = i % 8;
            scene->Receive(packets::ActorStanding(args));
        }
    }

    CGameActor* Actor(int i)
    {
        return dynamic_cast<CGameActor*>(scene->World().GetGameActorById(int32_t(kFirstActorId) + i));
    }

    // Bolts fly from the first ten actors at the next ten, which take the
    // hits; the ten after those drink.
    bool PairActors()
    {
        for (int i = 0; i < kEffectsPerKind; ++i) {
            CGameActor *caster = Actor(i), *struck = Actor(kEffectsPerKind + i), *drinker = Actor(2 * kEffectsPerKind + i);
            if (!caster || !struck || !drinker) return false;
            effects.push_back({FightEffect::Kind::Bolt, kBoltEffect, caster, struck});
            effects.push_back({FightEffect::Kind::Hit, kHitEffects[i % std::size(kHitEffects)], struck, nullptr});
            effects.push_back({FightEffect::Kind::Clip, kClipEffect, drinker, nullptr});
        }
        return true;
    }

    static bool IsLive(const FightEffect& e)
    {
        if (e.kind == FightEffect::Kind::Clip) {
            const CEffectMgr* manager = CEffectMgr::GetInstance();
            return manager && manager->HasOwnerEffect(int(e.source->m_id), e.effectId);
        }
        return e.source->FindEffect(e.effectId) != nullptr;
    }

    int LiveEffects() const
    {
        int live = 0;
        for (const FightEffect& e : effects) live += IsLive(e);
        return live;
    }

    // As the skill packets do: a bolt at its target with the skill's
    // level, a hit on the struck actor, the clip on its owner.
    void Launch(const FightEffect& e)
    {
        ++launches;
        if (e.kind == FightEffect::Kind::Bolt) LaunchEffectToTarget(e.effectId, e.source, e.target, kBoltLevel);
        else e.source->LaunchEffect(e.effectId, 0, 0, 0, 0);
    }

    void Frame()
    {
        actors.requested.clear();  // the fake's record of names asked for would grow every frame
        scene->Step();
        for (const FightEffect& e : effects)
            if (!IsLive(e)) Launch(e);
        scene->Draw(*renderer);
        g_3dDevice->Gpu()->Finish();
    }

    void Label(benchmark::State& state) const
    {
        state.SetLabel(std::to_string(scene->World().m_actors.size()) + " actors, " +
                       std::to_string(LiveEffects()) + " live effects");
    }

    ~FightSetup()
    {
        scene.reset();  // the world ends its effects while their neighbours stand
        // The clip holds textures of the texture cache, which goes with the
        // render system.
        actors.resources.erase(sampleworld::PotionFlashClipName());
        shell::Install<IPrimScene>(nullptr);
        shell::Install<IPrimRenderer>(nullptr);
        shell::Install<IClassicEffectGame>(&actors.classicEffects);
        shell::Install<IActorNeighbours>(&actors);
    }
};

// The figures of whichever of the two ran first in this process.
std::optional<gamebench::FrameTimes::Figures> g_client, g_plainGl;

void ReportRatios(benchmark::State& state)
{
    if (!g_client || !g_plainGl || g_plainGl->median <= 0 || g_plainGl->p99 <= 0) return;
    state.counters["median_ratio"] = g_client->median / g_plainGl->median;
    state.counters["p99_ratio"] = g_client->p99 / g_plainGl->p99;
}

void BM_FirstHourFight(benchmark::State& state)
{
    FightSetup setup;
    if (!setup.Open(state, false)) return;
    const long launchesBefore = setup.launches;
    gamebench::FrameTimes times;
    for (auto _ : state) {
        times.Start();
        setup.Frame();
        times.Stop();
    }
    g_client = times.Report(state);
    state.counters["launches_per_frame"] =
        benchmark::Counter(double(setup.launches - launchesBefore) / double(std::max<int64_t>(1, state.iterations())));
    ReportRatios(state);
    setup.Label(state);
}
BENCHMARK(BM_FirstHourFight)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(3.0));

void BM_RawGLFirstHourFight(benchmark::State& state)
{
    FightSetup setup;
    if (!setup.Open(state, true)) return;
    setup.gpu->StartCapture();
    setup.Frame();
    setup.gpu->StopCapture();
    const worldbench::CapturedFrame& frame = setup.gpu->Frame();
    std::string error;
    worldbench::CheckedReplay replay =
        worldbench::ReplayCapturedFrame(*setup.gpu, *setup.window.window, kWidth, kHeight, &error);
    if (!replay.raw) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["differing_pixels"] = double(replay.differingPixels);
    gamebench::FrameTimes times;
    for (auto _ : state) {
        times.Start();
        replay.raw->Draw();
        times.Stop();
    }
    g_plainGl = times.Report(state);
    state.counters["triangles"] = double(frame.vertices.size() / 3);
    state.counters["renderer_draws"] = double(frame.draws);  // the GPU calls of the client's frame
    state.counters["state_runs"] = double(frame.runs.size());  // the hand-drawn frame's draws
    ReportRatios(state);
    setup.Label(state);
    replay.raw.reset();
}
BENCHMARK(BM_RawGLFirstHourFight)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(3.0));

} // namespace
