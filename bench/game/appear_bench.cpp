// Actors coming into sight on the sample map by appear packets through
// the game mode's pump, as the zone server brings a crowd: half the sample
// world's monster, half its non-player character, spread over the cells
// around the user's character, each under its own id.
//
// BM_AppearActors/N brings N actors into a freshly entered map; the cost
// per actor (ns_per_actor) should not grow with N. BM_RawAppearActors/N is
// the plain hand-written baseline for the ratio: the same ids filed into a
// std::unordered_map of plain records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/fake_actor_neighbours.h"
#include "actors/world_player_fakes.h"
#include "game/sample_map_game_scene.h"
#include "packets/appear_packets.h"
#include "sample-world/sample_actor_sprites.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace {

constexpr int32_t kPlayerX = 12, kPlayerY = 8;
constexpr int32_t kFirstX = 4, kColumns = 17, kFirstY = 3, kRows = 11;
constexpr uint32_t kFirstId = 110000;

packets::AppearArgs ArgsOf(int i)
{
    packets::AppearArgs args;
    args.id = kFirstId + uint32_t(i);
    args.job = i % 2 ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
    args.x = kFirstX + i % kColumns;
    args.y = kFirstY + (i / kColumns) % kRows;
    args.dir = i % 8;
    args.objectType = i % 2 ? 6 : 5;
    return args;
}

// The time of each iteration divided by `count`, in nanoseconds.
benchmark::Counter PerItemNs(int64_t count)
{
    return benchmark::Counter(double(count) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AppearActors(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<std::vector<uint8_t>> appear;
    appear.reserve(size_t(count));
    for (int i = 0; i < count; ++i) appear.push_back(packets::Appear(0x0078, ArgsOf(i)));

    FakeActorNeighbours actors;
    WorldPlayerFakes playerFakes;
    playerFakes.player.cellX = kPlayerX;
    playerFakes.player.cellY = kPlayerY;
    gametest::AddSampleActorSprites(actors);
    CWeatherMgr light;
    std::unique_ptr<gametest::SampleMapGameScene> scene;
    size_t inSight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene = std::make_unique<gametest::SampleMapGameScene>(light);
        std::string error;
        if (!scene->Enter(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        for (const std::vector<uint8_t>& packet : appear) scene->Receive(packet);
        inSight = scene->World().m_actors.size();
    }
    if (inSight != size_t(count) && !state.error_occurred())
        state.SkipWithError(("only " + std::to_string(inSight) + " actors came into sight").c_str());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_actor"] = PerItemNs(count);
}
BENCHMARK(BM_AppearActors)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// What the client keeps of an actor that came into sight, as plain values.
struct PlainActor {
    uint32_t id = 0;
    int32_t job = 0, cellX = 0, cellY = 0, dir = 0, objectType = 0;
};

void BM_RawAppearActors(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<packets::AppearArgs> appear;
    appear.reserve(size_t(count));
    for (int i = 0; i < count; ++i) appear.push_back(ArgsOf(i));
    for (auto _ : state) {
        std::unordered_map<uint32_t, PlainActor> inSight;
        for (const packets::AppearArgs& a : appear) {
            auto [at, added] = inSight.try_emplace(a.id);
            at->second = PlainActor{a.id, a.job, a.x, a.y, a.dir, a.objectType};
            benchmark::DoNotOptimize(added);
        }
        benchmark::DoNotOptimize(inSight.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_actor"] = PerItemNs(count);
}
BENCHMARK(BM_RawAppearActors)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
